// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"
#include "LaunchForm.h"
#include "LaunchList.h"
#include "Launcher.h"
#include "Profile.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace virlo;
using namespace virlo::test;

namespace {

// The message each list action shows when no row is selected.
constexpr const char* kSelectFile = "You need to select a file from the list before any action can take place.";

// The launcher starts programs through a RecordingStarter, so tests see what would run and nothing
// is executed.
struct LaunchListTest : ::testing::Test {
    TempDir dir;
    ClassesStore classes{dir / "classes.ini"};
    RecordingStarter starter;
    Launcher launcher{classes, starter};
    ScriptedPrompter prompter;

    // Writes a shell script under bin/ and makes it executable (mode 0755), so the launcher can
    // start it.
    std::string Program(const std::string& name)
    {
        const std::string path = dir.MakeFileWith("bin/" + name, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
};

} // namespace

// Each case shows how the LAUNCH_LIST keys map to the list, and the exact file text after one
// edit.
TEST_F(LaunchListTest, TheProfilesEdgeCases)
{
    // Each case: the section as the file holds it, what the user does, and the section afterwards.
    struct Case {
        const char* what;
        std::string section;
        std::function<void(LaunchForm&)> action;
        std::vector<std::string> listedBefore;
        std::string sectionAfter;
        std::vector<std::string> listedAfter;
    } const cases[] = {
        {"keys after a gap are ignored; Add fills the gap, which brings the later key back",
         "PROGRAM0=/bin/one\nPROGRAM1=/bin/two\nPROGRAM3=/bin/four\n",
         [](LaunchForm& form) { form.AddProgram("/bin/new"); },
         {"/bin/one", "/bin/two"},
         "PROGRAM0=/bin/one\nPROGRAM1=/bin/two\nPROGRAM3=/bin/four\nPROGRAM2=/bin/new\n",
         {"/bin/one", "/bin/two", "/bin/new", "/bin/four"}},
        {"removing the middle of three closes the gap",
         "PROGRAM0=/bin/one\nPROGRAM1=/bin/two\nPROGRAM2=/bin/three\n",
         [](LaunchForm& form) { form.RemoveProgram(1); },
         {"/bin/one", "/bin/two", "/bin/three"},
         "PROGRAM0=/bin/one\nPROGRAM1=/bin/three\n",
         {"/bin/one", "/bin/three"}},
        {"a value of two characters under PROGRAM0 hides the whole list; Add writes over it",
         "PROGRAM0=ab\nPROGRAM1=/bin/two\n",
         [](LaunchForm& form) { form.AddProgram("/bin/new"); },
         {},
         "PROGRAM0=/bin/new\nPROGRAM1=/bin/two\n",
         {"/bin/new", "/bin/two"}},
        {"the same program twice: removing either removes the first key that holds it",
         "PROGRAM0=/bin/same\nPROGRAM1=/bin/two\nPROGRAM2=/bin/same\n",
         [](LaunchForm& form) { form.RemoveProgram(2); },
         {"/bin/same", "/bin/two", "/bin/same"},
         "PROGRAM0=/bin/two\nPROGRAM1=/bin/same\n",
         {"/bin/two", "/bin/same"}},
        {"paths that differ in case are two programs",
         "PROGRAM0=/bin/Tool\nPROGRAM1=/bin/tool\n",
         [](LaunchForm& form) { form.RemoveProgram(1); },
         {"/bin/Tool", "/bin/tool"},
         "PROGRAM0=/bin/Tool\n",
         {"/bin/Tool"}},
        {"removing the last program leaves an empty section",
         "PROGRAM0=/bin/one\n",
         [](LaunchForm& form) { form.RemoveProgram(0); },
         {"/bin/one"},
         "",
         {}},
    };
    for (const Case& c : cases) {
        // The same file is rewritten for each case, and a [OPTIONS] section comes first, so the
        // check shows that edits touch only LAUNCH_LIST.
        const std::string ini = dir.MakeFileWith("VIRLO.INI", "[OPTIONS]\nHIDDEN=1\n[LAUNCH_LIST]\n" + c.section);
        Profile profile(ini);
        LaunchForm form(profile, launcher, prompter);
        EXPECT_EQ(form.List().Programs(), c.listedBefore) << c.what;
        c.action(form);
        EXPECT_EQ(FileText(ini), "[OPTIONS]\nHIDDEN=1\n[LAUNCH_LIST]\n" + c.sectionAfter) << c.what;
        EXPECT_EQ(form.List().Programs(), c.listedAfter) << c.what;
        // The prompter is shared by all cases, so this also shows that no earlier case left a
        // message.
        EXPECT_TRUE(prompter.shown.empty()) << c.what;
    }
}

TEST_F(LaunchListTest, AnEmptyListLaunchesAndRemovesNothing)
{
    // The profile file does not exist yet; the list is simply empty.
    Profile profile(dir / "VIRLO.INI");
    LaunchForm form(profile, launcher, prompter);
    EXPECT_EQ(form.List().Count(), 0);
    EXPECT_FALSE(form.Launch(-1));
    form.RemoveProgram(-1);
    // A double-click with no row fails without a message, so only the two calls above each add the
    // selection message.
    EXPECT_FALSE(form.LaunchOnDoubleClick(-1)); // silently: nothing to launch
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{kSelectFile, kSelectFile}));
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::Ok);
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information);
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(LaunchListTest, AnEntryChangedMeanwhileIsReportedAndNothingChanges)
{
    const std::string ini = dir.MakeFileWith("VIRLO.INI", "[LAUNCH_LIST]\nPROGRAM0=/bin/one\nPROGRAM1=/bin/two\n");
    Profile profile(ini);
    LaunchForm form(profile, launcher, prompter);
    // Another instance takes the program out while the dialog shows it.
    Profile(ini).WriteString("LAUNCH_LIST", "PROGRAM1", "/bin/other");
    const std::string before = FileText(ini);
    // The value under PROGRAM1 no longer matches the form's row, so nothing is deleted.
    form.RemoveProgram(1);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"VIRLO was not able to delete this entry from your "
                                                         "VIRLO.INI file, possibly because that file has been "
                                                         "damaged."});
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(FileText(ini), before);
    // The form keeps its list and does not read the file again.
    EXPECT_EQ(form.List().Programs(), (std::vector<std::string>{"/bin/one", "/bin/two"}));
}

TEST_F(LaunchListTest, LaunchingStartsTheProgramAndReportsOneThatIsGone)
{
    // "gone" is a path that is never created.
    const std::string tool = Program("tool"), gone = dir / "bin/removed";
    const std::string ini = dir.MakeFileWith("VIRLO.INI", "[LAUNCH_LIST]\nPROGRAM0=" + tool + "\nPROGRAM1=" + gone + "\n");
    Profile profile(ini);
    LaunchForm form(profile, launcher, prompter);

    EXPECT_TRUE(form.Launch(0));
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, tool);
    EXPECT_TRUE(starter.starts[0].arguments.empty());
    // No arguments, and the program starts in the user's home directory.
    EXPECT_EQ(starter.starts[0].workingDirectory, QDir::homePath().toStdString());
    EXPECT_TRUE(form.LaunchOnDoubleClick(0));
    EXPECT_EQ(starter.starts.size(), 2u);
    EXPECT_TRUE(prompter.shown.empty());

    // Launch returns true for a program that could not start, so the dialog still closes; no start
    // is recorded and the message names the path.
    EXPECT_TRUE(form.Launch(1)); // the dialog closes all the same
    EXPECT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"VIRLO could not start the program " + gone + "."});
}
