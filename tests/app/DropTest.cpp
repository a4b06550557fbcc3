// SPDX-License-Identifier: GPL-3.0-or-later
#include "Projector.h"
#include "SceneCanvas.h"
#include "ViewFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>

using namespace virlo;

namespace {

// Drops go to the view's canvas, as if from another program, with source files in a temporary
// directory of their own.
class DropTest : public test::ViewFixture {
protected:
    // Drops `files` (a uri-list, as other programs send it) at a pixel of the canvas.
    void Drop(const std::vector<std::string>& files, QPoint at)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& f : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(f));
        // Every drop also carries a non-file URL, next to the local files the checks look at.
        urls << QUrl(QStringLiteral("https://example.org/not-a-file.txt"));
        data.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->Canvas(), &enter);
        // The enter event must be accepted, or the drop below would not stand for a real drag; the
        // ASSERT returns from Drop only.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->Canvas(), &drop);
    }

    // The canvas pixel in front of the named scene object, as test::FrontOf computes it for the
    // current camera; an unknown name records a failure and gives (0, 0).
    QPoint At(const std::string& name)
    {
        for (const auto& o : view->GetScene().Objects())
            if (o.name == name)
                return test::FrontOf(view->GetCamera(), o, view->Canvas()->width(), view->Canvas()->height());
        ADD_FAILURE() << name;
        return {};
    }

    std::vector<std::string> Outside()
    {
        std::vector<std::string> files;
        // The files are written out of alphabetical order, each holding its own name.
        for (const char* name : {"c.txt", "a.txt", "b.txt"}) {
            std::ofstream(source / name) << name;
            files.push_back(source / name);
        }
        return files;
    }

    test::TempDir source;
};

} // namespace

// The files arrive in "other" and stay in the source, so a drop copies and does not move, and the
// selection stays empty.
TEST_F(DropTest, FilesDroppedOnABoxAreCopiedIntoItsDirectory)
{
    Show();
    Drop(Outside(), At("other"));
    for (const char* name : {"c.txt", "a.txt", "b.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(tree / (std::string("other/") + name))) << name;
        EXPECT_TRUE(std::filesystem::exists(source / name)) << name;
    }
    EXPECT_EQ(view->Selection().FileCount(), 0);
}

TEST_F(DropTest, FilesDroppedOnADrawerOrTheFloorAreNotCopied)
{
    Show();
    // Object 2 is the box of "sub", as the comment says; opening it and travelling there shows its
    // drawers.
    doc->Tree().OpenEntry(view->GetScene().Objects()[2].entry); // "sub"
    view->LayOutAgain();
    SceneObject* sub = nullptr;
    for (size_t i = 0; i < view->GetScene().Size(); ++i)
        if (view->GetScene().At(i).name == "sub")
            sub = &view->GetScene().At(i);
    view->TravelTo(*sub);
    ASSERT_TRUE(view->GetScene().DrawersShown());
    const std::vector<std::string> files = Outside();
    // One drop lands on a drawer, the next on the floor near the bottom-left corner; neither
    // copies anything.
    Drop(files, At("a.txt"));
    Drop(files, QPoint(5, view->Canvas()->height() - 5));
    EXPECT_FALSE(std::filesystem::exists(tree / "sub/c.txt"));
    EXPECT_FALSE(std::filesystem::exists(tree / "c.txt"));
}
