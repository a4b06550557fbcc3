// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"
#include "DetachedProcessStarter.h"
#include "DesktopClasses.h"
#include "FakeDesktop.h"
#include "LaunchTexts.h"
#include "Launcher.h"
#include "MergedClasses.h"
#include "RecordingStarter.h"
#include "ScriptedPrompter.h"

#include <QDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace virlo;
using namespace virlo::test;

namespace {

struct LauncherTest : ::testing::Test {
    FakeDesktop desktop;
    TempDir dir;
    MergedClasses classes{ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs())};
    RecordingStarter starter;
    ScriptedPrompter prompter;
    Launcher launcher{classes, starter};
    const std::string home = QDir::homePath().toStdString();

    std::string Executable(const std::string& relative, const std::string& contents)
    {
        const std::string path = dir.MakeFileWith(relative, contents);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    void Associate(const std::string& extension, const std::string& command)
    {
        ASSERT_TRUE(classes.Store().SetDefaultValue(extension, "testtype"));
        ASSERT_TRUE(classes.Store().SetDefaultValue("testtype\\shell\\open\\command", command));
    }
};

} // namespace

TEST_F(LauncherTest, ProgramsStartThemselvesFromTheHomeDirectory)
{
    const std::string script = Executable("bin/tool", "#!/bin/sh\necho\n");
    const std::string elf = Executable("bin/native.txt", std::string("\x7f" "ELF\x02\x01", 6));
    for (const std::string& program : {script, elf}) {
        starter.starts.clear();
        EXPECT_EQ(launcher.LaunchFile(program), LaunchResult::Started);
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, program);
        EXPECT_TRUE(starter.starts[0].arguments.empty());
        EXPECT_EQ(starter.starts[0].workingDirectory, home);
    }
}

TEST_F(LauncherTest, DocumentsOpenInTheirProgramAsOneArgument)
{
    Associate(".zzdoc", "/usr/bin/viewer %1");
    const char* names[] = {"plain.zzdoc", "with spaces.zzdoc", "quo\"te's.zzdoc", "semi;colon.zzdoc",
                           "$(touch pwned).zzdoc", "-rf.zzdoc", "back`tick`.zzdoc"};
    for (const char* name : names) {
        starter.starts.clear();
        const std::string file = dir.MakeFile(std::string("docs/") + name);
        EXPECT_EQ(launcher.LaunchFile(file), LaunchResult::Started) << name;
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, "/usr/bin/viewer");
        EXPECT_EQ(starter.starts[0].arguments, std::vector<std::string>{file});
        EXPECT_EQ(starter.starts[0].workingDirectory, home);
    }
}

TEST_F(LauncherTest, ADataFileWithAnExecuteBitIsADocument)
{
    const std::string data = Executable("docs/photo.zzdoc", "not a program");
    EXPECT_EQ(launcher.LaunchFile(data), LaunchResult::NoAssociation);
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_FALSE(launcher.LaunchFileOrExplain(data, prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "You will need to make an assoication between a program and this file type to lauch the program.  "
              "Use the File/Associations menu item.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].buttons, Prompter::Buttons::Ok);
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Information);

    Associate(".zzdoc", "/usr/bin/viewer %1");
    EXPECT_EQ(launcher.LaunchFile(data), LaunchResult::Started);
    EXPECT_EQ(starter.starts.at(0).arguments, std::vector<std::string>{data});
}

TEST_F(LauncherTest, ProgramOfACommand)
{
    const std::string spaced = Executable("My Apps/the viewer", "#!/bin/sh\n");
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/viewer %1", "/usr/bin/viewer"},
        {"viewer", "viewer"},
        {"\"/opt/My App/run\" %1", "/opt/My App/run"},
        {spaced + " %1", spaced},                              // unquoted, but the file is there
        {"/no such/program %1", "/no"},                       // nothing there: up to the first blank
        {"  /usr/bin/viewer -x %1", "/usr/bin/viewer"},
    };
    for (const auto& [command, program] : cases)
        EXPECT_EQ(Launcher::ProgramOfCommand(command), program) << command;
}

TEST_F(LauncherTest, DesktopAssociationWithABlankInTheProgramPath)
{
    const std::string program = Executable("My Editor/edit", "#!/bin/sh\n");
    desktop.AddApplication("editor.desktop", "\"" + program + "\" %F", "text/plain;", "accessories-text-editor");
    MergedClasses fresh(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
    Launcher withDesktop(fresh, starter);
    const std::string file = dir.MakeFile("docs/notes.final.TXT");

    EXPECT_EQ(withDesktop.FileTypeName(file), "text/plain");
    EXPECT_EQ(withDesktop.LaunchFile(file), LaunchResult::Started);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].program, program);
    EXPECT_EQ(starter.starts[0].arguments, std::vector<std::string>{file});
    EXPECT_EQ(withDesktop.FileIconName(file), "accessories-text-editor");
}

TEST_F(LauncherTest, TypeKeysAndIcons)
{
    const std::pair<std::string, std::string> keys[] = {
        {"/d/report.final.pdf", ".pdf"}, {"/d/README", ""}, {"/d/.profile", ""}, {"/d/trailing.", ""},
        {"/d/a.TXT", ".TXT"},
    };
    for (const auto& [path, key] : keys)
        EXPECT_EQ(Launcher::TypeKeyOf(path), key) << path;

    Associate(".zzdoc", "/usr/bin/viewer %1");
    EXPECT_EQ(launcher.FileIconName(dir.MakeFile("a.zzdoc")), "viewer"); // the program's own icon
    EXPECT_EQ(launcher.FileIconName(dir / "tool.ico"), dir / "tool.ico");
    EXPECT_EQ(launcher.FileIconName(Executable("bin/tool", "#!/bin/sh\n")), "tool");
    EXPECT_EQ(launcher.FileIconName(dir.MakeFile("a.zzunknown")), "");
}

TEST_F(LauncherTest, AFailedStartIsReportedNotTakenForSuccess)
{
    Associate(".zzdoc", "/usr/bin/viewer %1");
    starter.succeed = false;
    EXPECT_FALSE(launcher.LaunchFileOrExplain(dir.MakeFile("a.zzdoc"), prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "VIRLO could not start the program /usr/bin/viewer.");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
}

TEST_F(LauncherTest, ARealStartPassesTheNameUntouched)
{
    const std::string out = dir / "out";
    const std::string viewer = Executable("bin/viewer", "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$PWD\" > '" + out
                                                             + ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n");
    Associate(".zzdoc", viewer + " %1");
    const std::string file = dir.MakeFile("docs/$(touch pwned); -x 'q\" `id`.zzdoc");
    DetachedProcessStarter real;
    Launcher launcher(classes, real);
    ASSERT_EQ(launcher.LaunchFile(file), LaunchResult::Started);

    // The started program runs on its own; wait for what it wrote (the test's own time limit
    // ends a hang).
    while (!std::filesystem::exists(out))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::string seen;
    std::getline(in, seen);
    EXPECT_EQ(seen, "1|" + file + "|" + home);
    EXPECT_FALSE(std::filesystem::exists(home + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "docs/pwned"));
}
