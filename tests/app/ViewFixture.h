// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "KeyState.h"
#include "Profile.h"
#include "Projector.h"
#include "SceneCanvas.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace virlo::test {

// A real view on a small tree in a temporary directory, with its own profile and no sound.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.MakeFile("one.txt", 10);
        tree.MakeFile("sub/a.txt", 1);
        tree.MakeFile("sub/b.txt", 2);
        tree.MakeDir("other");
        profile = std::make_unique<Profile>(config / "VIRLO.INI");
        profile->WriteInt("SOUND", "SOUNDON", 0);
        profile->WriteInt("SOUND", "MUSIC", 0);
        profile->WriteInt("SIZES", "ANIMATION", 0);
    }

    CVirloView& Show()
    {
        doc = std::make_unique<CVirloDoc>(tree.Path());
        view = std::make_unique<CVirloView>(*doc, *profile, prompter, keys, false, [](int) {});
        view->resize(640, 480);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return *view;
    }

    // The first object of the scene with this name; nullptr when there is none.
    SceneObject* Named(const std::string& name)
    {
        const Scene& scene = view->GetScene();
        for (size_t i = 0; i < scene.Size(); ++i)
            if (scene.At(i).name == name)
                return &scene.At(i);
        return nullptr;
    }

    // Every object of the scene stands for the root or for a live entry of the tree.
    void ExpectEveryObjectInTheTree()
    {
        std::set<const FileEntry*> live;
        const DriveTree& t = doc->Tree();
        for (size_t i = 0; i < t.NodeCount(); ++i)
            for (FileEntry& e : t.Node(i)->entries)
                live.insert(&e);
        for (const auto& o : view->GetScene().Objects())
            EXPECT_TRUE(!o.entry || live.count(o.entry)) << o.name << " points at a freed entry";
    }

    // The middle of the named object's front face on the canvas.
    QPoint At(const std::string& name)
    {
        SceneObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        SceneCanvas* canvas = view->Canvas();
        return o ? FrontOf(view->GetCamera(), *o, canvas->width(), canvas->height()) : QPoint();
    }

    void Click(const std::string& name, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(view->Canvas(), Qt::LeftButton, m, At(name));
    }

    // Opens "sub" and travels to it at once, so its drawers stand in front of the camera.
    void OpenSubDrawers()
    {
        Click("sub");
        QTest::mouseDClick(view->Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
        ASSERT_TRUE(view->GetScene().DrawersShown());
    }

    TempDir tree, config;
    std::unique_ptr<Profile> profile;
    ScriptedPrompter prompter;
    KeyState keys;
    std::unique_ptr<CVirloDoc> doc;
    std::unique_ptr<CVirloView> view;
};

} // namespace virlo::test
