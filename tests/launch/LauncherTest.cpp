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
#include <iterator>
#include <sys/stat.h>
#include <thread>

using namespace virlo;
using namespace virlo::test;

namespace {

// The contents of `path` once a started program has written it (it renames its output into place),
// or nothing after ten seconds.
std::optional<std::string> WaitForFile(const std::string& path)
{
    // Polls every 20 ms for at most 500 rounds, about ten seconds; if the file never appears the
    // stream fails to open and nullopt is returned, which fails the comparison.
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fake application: writes the arguments it was given, each ended by a NUL byte, to `out`.
std::string ArgumentWriter(const std::string& out)
{
    // Arguments go to out.tmp and are then moved to out, so out only appears once complete and is
    // never read half written; each argument ends in a NUL byte, so empty arguments and ones
    // holding newlines stay distinct.
    return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + out + ".tmp'\nmv '" + out + ".tmp' '"
           + out + "'\n";
}

// Builds the expected output of ArgumentWriter: {"a", "b"} gives "a\0b\0", and an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& arguments)
{
    std::string joined;
    for (const std::string& a : arguments)
        joined += a + '\0';
    return joined;
}

struct LauncherTest : ::testing::Test {
    FakeDesktop desktop;
    TempDir dir;
    // Associations come from both the test's classes.ini and the fake desktop's application
    // entries; the launcher reads them and hands every start to the recording starter.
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
        // The extension is tied to the class testtype, whose shell\open\command value is the
        // command to run; later calls for the same extension are expected to replace the command.
        ASSERT_TRUE(classes.Store().SetDefaultValue(extension, "testtype"));
        ASSERT_TRUE(classes.Store().SetDefaultValue("testtype\\shell\\open\\command", command));
    }
};

} // namespace

TEST_F(LauncherTest, ProgramsStartThemselvesFromTheHomeDirectory)
{
    const std::string script = Executable("bin/tool", "#!/bin/sh\necho\n");
    // A native binary header rather than a #! line, under a .txt name, so the extension cannot be
    // what makes it a program.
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
    // Each name holds characters a shell treats specially, or starts with a dash; every one must
    // still reach the viewer as a single, unchanged argument.
    const char* names[] = {"plain.zzdoc", "with spaces.zzdoc", "quo\"te's.zzdoc", "semi;colon.zzdoc",
                           "$(touch pwned).zzdoc", "-rf.zzdoc", "back`tick`.zzdoc"};
    for (const char* name : names) {
        starter.starts.clear();
        const std::string file = dir.MakeFile(std::string("docs/") + name);
        EXPECT_EQ(launcher.LaunchFile(file), LaunchResult::Started) << name;
        ASSERT_EQ(starter.starts.size(), 1u);
        // The program is the first word of the command, and %1 becomes the document path.
        EXPECT_EQ(starter.starts[0].program, "/usr/bin/viewer");
        EXPECT_EQ(starter.starts[0].arguments, std::vector<std::string>{file});
        EXPECT_EQ(starter.starts[0].workingDirectory, home);
    }
}

TEST_F(LauncherTest, ADataFileWithAnExecuteBitIsADocument)
{
    // Execute bits but text content: the file is treated as a document, so with no association for
    // .zzdoc it gets NoAssociation and nothing starts.
    const std::string data = Executable("docs/photo.zzdoc", "not a program");
    EXPECT_EQ(launcher.LaunchFile(data), LaunchResult::NoAssociation);
    EXPECT_TRUE(starter.starts.empty());
    // LaunchFileOrExplain turns NoAssociation into one information message with an OK button and
    // returns false.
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
    // A quoted program loses its quotes and leading blanks are skipped; the other rules are noted
    // on the cases.
    for (const auto& [command, program] : cases)
        EXPECT_EQ(Launcher::ProgramOfCommand(command), program) << command;
}

TEST_F(LauncherTest, DesktopAssociationWithABlankInTheProgramPath)
{
    const std::string program = Executable("My Editor/edit", "#!/bin/sh\n");
    // The entry quotes a program path that contains a blank, passes the files with %F and claims
    // text/plain.
    desktop.AddApplication("editor.desktop", "\"" + program + "\" %F", "text/plain;", "accessories-text-editor");
    MergedClasses fresh(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
    Launcher withDesktop(fresh, starter);
    const std::string file = dir.MakeFile("docs/notes.final.TXT");

    // With no classes.ini entry for .TXT, type name, program and icon all come from the desktop
    // entry, and the quoted path is started whole.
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
    // Only the part after the last dot counts and its case is kept; a name with no dot, only a
    // leading dot or a trailing dot has no type key.
    for (const auto& [path, key] : keys)
        EXPECT_EQ(Launcher::TypeKeyOf(path), key) << path;

    Associate(".zzdoc", "/usr/bin/viewer %1");
    EXPECT_EQ(launcher.FileIconName(dir.MakeFile("a.zzdoc")), "viewer"); // the program's own icon
    // A .ico path is its own icon though this one is never created; an executable is named by its
    // base name; an unassociated document gets an empty string.
    EXPECT_EQ(launcher.FileIconName(dir / "tool.ico"), dir / "tool.ico");
    EXPECT_EQ(launcher.FileIconName(Executable("bin/tool", "#!/bin/sh\n")), "tool");
    EXPECT_EQ(launcher.FileIconName(dir.MakeFile("a.zzunknown")), "");
}

TEST_F(LauncherTest, AFailedStartIsReportedNotTakenForSuccess)
{
    Associate(".zzdoc", "/usr/bin/viewer %1");
    // The recording starter reports failure, so the launcher must return false and show the
    // exclamation message naming the program it tried.
    starter.succeed = false;
    EXPECT_FALSE(launcher.LaunchFileOrExplain(dir.MakeFile("a.zzdoc"), prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "VIRLO could not start the program /usr/bin/viewer.");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
}

TEST_F(LauncherTest, AFileThatIsGoneCannotBeStarted)
{
    Associate(".zzdoc", "/usr/bin/viewer %1");
    // A missing program and a missing document both name the missing path itself in the message,
    // not the associated viewer, and the starter is never called.
    for (const std::string& gone : {dir / "bin/removed-program", dir / "docs/removed.zzdoc"}) {
        prompter.shown.clear();
        EXPECT_FALSE(launcher.LaunchFileOrExplain(gone, prompter));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "VIRLO could not start the program " + gone + ".");
    }
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(LauncherTest, ARealStartPassesTheNameUntouched)
{
    const std::string out = dir / "out";
    // The script writes its argument count, first argument and working directory to out.tmp, then
    // moves it into place.
    const std::string viewer = Executable("bin/viewer", "#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$PWD\" > '" + out
                                                             + ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n");
    Associate(".zzdoc", viewer + " %1");
    // The name mixes command substitution, a semicolon, a dash word, both kinds of quote and
    // backticks; the real starter must hand it over as one argument, shown by the count 1 below
    // and by no pwned file appearing.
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

TEST_F(LauncherTest, DesktopEntriesGetTheDocumentAsAnArgumentAndNeverRunIt)
{
    const std::string out = dir / "argv";
    const std::string app = Executable("bin/fake app", ArgumentWriter(out));
    const std::string quotedApp = "\"" + app + "\"";
    // A document that would leave a file behind if it were ever run (by the kernel or a shell).
    const std::string pwned = dir / "pwned";
    const std::string doc = Executable("docs/$(touch pwned); 'it''s' \"a\" doc.txt", "touch '" + pwned + "'\n");
    struct Case {
        std::string exec;
        std::vector<std::string> arguments; // what the fake application receives after its name
    };
    // %f, %u, %F and %U give the document as one argument, also inside --open=; no field code
    // appends it; %i gives --icon and the icon name, %c gives fake.desktop, %k the entry's path;
    // %d disappears and %% becomes one %; leading sh, sh -c and env words run as written, with the
    // document after them.
    const Case cases[] = {
        {quotedApp + " %f", {doc}},
        {quotedApp + " --open=%u", {"--open=" + doc}},
        {quotedApp + " %F", {doc}},
        {quotedApp + " %U", {doc}},
        {quotedApp, {doc}},
        {quotedApp + " %i %c %k %f", {"--icon", "fake-icon", "fake.desktop", desktop.root / "system/applications/fake.desktop", doc}},
        {quotedApp + " %d %% %f", {"%", doc}},
        {"/bin/sh " + quotedApp + " -x %f", {"-x", doc}},
        {"sh -c '\"" + app + "\" \"$@\"' sh %f", {doc}},
        {"sh -c '\"" + app + "\" \"$0\"'", {doc}},
        {"env FAKE=1 " + quotedApp + " %f", {doc}},
        {quotedApp + " run --branch=stable --arch=x86_64 --command=gedit --file-forwarding org.gnome.gedit @@ %F @@",
         {"run", "--branch=stable", "--arch=x86_64", "--command=gedit", "--file-forwarding", "org.gnome.gedit", "@@", doc, "@@"}},
    };
    DetachedProcessStarter real;
    for (const Case& c : cases) {
        std::filesystem::remove(out);
        // The same entry file is rewritten for each case, and fresh classes and a launcher are
        // built after it so that this case's Exec line is the one in use.
        desktop.AddApplication("fake.desktop", c.exec, "text/plain;", "fake-icon");
        MergedClasses fresh(ClassesStore(dir / "classes.ini"), std::make_unique<DesktopClasses>(desktop.Dirs()));
        Launcher launcher(fresh, real);
        ASSERT_EQ(launcher.LaunchFile(doc), LaunchResult::Started) << c.exec;
        EXPECT_EQ(WaitForFile(out), Joined(c.arguments)) << c.exec;
    }
    // No pwned file in the temp directory or home shows the document was never executed in any
    // case.
    EXPECT_FALSE(std::filesystem::exists(pwned));
    EXPECT_FALSE(std::filesystem::exists(home + "/pwned"));
}

TEST_F(LauncherTest, AnInvalidOpenCommandIsNoAssociation)
{
    // Rejected commands: an unknown field code, an unclosed quote, %F inside an argument, and a
    // command that is only a placeholder; each gives NoAssociation and starts nothing.
    for (const char* command : {"/usr/bin/viewer %z", "\"/usr/bin/viewer %1", "/usr/bin/viewer --all=%F", "%1"}) {
        Associate(".zzdoc", command);
        EXPECT_EQ(launcher.LaunchFile(dir.MakeFile("a.zzdoc")), LaunchResult::NoAssociation) << command;
    }
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(LauncherTest, NamesThatAreNotUtf8ArriveByteForByte)
{
    const std::string out = dir / "argv";
    const std::string viewer = Executable("bin/view\xff", ArgumentWriter(out));
    // Both the program path and an extra argument hold bytes that are not valid UTF-8, and both
    // must reach the script unchanged.
    Associate(".zzdoc", viewer + " --from=caf\xe9 %1");
    const std::string doc = dir.MakeFile("docs/caf\xe9 \xff.zzdoc");
    DetachedProcessStarter real;
    Launcher launcher(classes, real);
    ASSERT_EQ(launcher.LaunchFile(doc), LaunchResult::Started);
    EXPECT_EQ(WaitForFile(out), Joined({"--from=caf\xe9", doc}));

    // A program whose own name is not UTF-8 starts when opened.
    std::filesystem::remove(out);
    const std::string program = Executable("bin/prog\xff", ArgumentWriter(out));
    ASSERT_EQ(launcher.LaunchFile(program), LaunchResult::Started);
    // An empty file: the program ran and was given no arguments.
    EXPECT_EQ(WaitForFile(out), "");
}
