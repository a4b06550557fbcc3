// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesStore.h"
#include "DesktopClasses.h"
#include "FakeDesktop.h"
#include "MergedClasses.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace virlo::test {

// The classes of the association editor: a store file in a temporary directory over a small fake
// desktop, where a viewer opens plain text (".txt" is the desktop's, typed "text/plain").
class ClassesFixture : public ::testing::Test {
protected:
    ClassesFixture()
    {
        desktopEntry = desktop.AddApplication("viewer.desktop", "/usr/bin/viewer %f", "text/plain;");
        desktop.SetDefault("text/plain", "viewer.desktop;");
        classes = std::make_unique<MergedClasses>(ClassesStore(storeFile),
                                                  std::make_unique<DesktopClasses>(desktop.Dirs()));
        plainTextEntry = *classes->DefaultValue("text/plain") + " (/usr/bin/viewer %f)";
    }

    // The entry text of the desktop's plain-text program.
    const std::string& PlainTextEntry() const { return plainTextEntry; }

    FakeDesktop desktop;
    std::string desktopEntry;
    TempDir dir;
    const std::string storeFile = dir / "config/virlo/classes.ini";
    std::unique_ptr<MergedClasses> classes;
    std::string plainTextEntry;
    ScriptedPrompter prompter;
};

} // namespace virlo::test
