// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetachedProcessStarter.h"
#include "FormatFloppyForm.h"
#include "RecordingStarter.h"
#include "ScratchMount.h"
#include "Settings.h"
#include "TempDir.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace virlo;

namespace {

// Sets or clears $TERMINAL for the life of the object.
class TerminalVariable {
public:
    // An empty value removes the variable rather than setting it empty, so the default-terminal
    // cases see no TERMINAL at all.
    explicit TerminalVariable(const std::string& value)
    {
        if (value.empty())
            unsetenv("TERMINAL");
        else
            setenv("TERMINAL", value.c_str(), 1);
    }
    // Always unsets on destruction; whatever value was there before the test is not restored.
    ~TerminalVariable() { unsetenv("TERMINAL"); }
};

// Reads the whole file as bytes; a missing file gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls every 20 ms for up to 30 seconds; the final call to done decides the result, so success at
// the deadline still counts.
bool WaitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(20);
    return done();
}

} // namespace

// The terminal program is $TERMINAL when set, otherwise x-terminal-emulator; the command follows
// "-e" as separate words with no shell, and "-c" appears only when quick format is off.
TEST(FormatFloppy, CommandLinesInATerminalWithoutAShell)
{
    if (!test::HasProgram("mkfs.fat"))
        GTEST_SKIP() << "dosfstools is not installed";
    Settings settings;
    struct Case {
        int drive;
        bool quick;
        const char* terminal;
        std::string program;
        std::vector<std::string> arguments;
    };
    // Drive A maps to "/dev/fd0" and drive B to "/dev/fd1" when the settings name no devices.
    const std::vector<Case> cases = {
        {FormatFloppyForm::kDriveA, true, "", "x-terminal-emulator", {"-e", "mkfs.fat", "/dev/fd0"}},
        {FormatFloppyForm::kDriveB, false, "", "x-terminal-emulator", {"-e", "mkfs.fat", "-c", "/dev/fd1"}},
        {FormatFloppyForm::kDriveA, false, "xfce4-terminal", "xfce4-terminal", {"-e", "mkfs.fat", "-c", "/dev/fd0"}},
    };
    for (const Case& c : cases) {
        TerminalVariable terminal(c.terminal);
        test::RecordingStarter starter;
        FormatFloppyForm form;
        form.drive = c.drive;
        form.quickFormat = c.quick;
        form.FormatNow(settings, starter, "/home/ann");
        ASSERT_EQ(starter.starts.size(), 1u);
        EXPECT_EQ(starter.starts[0].program, c.program);
        EXPECT_EQ(starter.starts[0].arguments, c.arguments);
        EXPECT_EQ(starter.starts[0].workingDirectory, "/home/ann");
    }
    // FLOPPYA and FLOPPYB name the devices.
    settings.floppyB = "/dev/sdz";
    FormatFloppyForm form;
    form.drive = FormatFloppyForm::kDriveB;
    EXPECT_EQ(form.Device(settings), "/dev/sdz");
}

// The fake terminal writes its arguments to "<script>.args", then shift drops "-e" and exec runs
// the rest, so mkfs.fat really formats the image.
TEST(FormatFloppy, ARealFormatOfAnImageThroughARealTerminalStart)
{
    if (!test::HasProgram("mkfs.fat"))
        GTEST_SKIP() << "dosfstools is not installed";
    test::TempDir dir;
    // A terminal that notes the words it was given, one a line, and runs the command after "-e".
    const std::string terminal = dir.MakeFileWith("terminal", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                                                              "shift\nexec \"$@\"\n");
    ::chmod(terminal.c_str(), 0755);
    const std::string image = dir.MakeFile("floppy.img", 1474560);
    Settings settings;
    settings.floppyA = image;

    TerminalVariable variable(terminal);
    DetachedProcessStarter starter;
    FormatFloppyForm form; // drive A, quick format
    form.FormatNow(settings, starter, dir.Path());

    // Offset 54 is where a FAT12/16 boot sector holds its file system type text; the image is
    // reread on every poll until it appears.
    ASSERT_TRUE(WaitFor([&] { return ReadAll(image).substr(54, 5) == "FAT12"; })) << "the image was not formatted";
    // No "-c" because quick format is the default, and the device is the image named by floppyA.
    EXPECT_EQ(ReadAll(terminal + ".args"), "-e\nmkfs.fat\n" + image + "\n");
    const std::string boot = ReadAll(image);
    // Bytes 510 and 511 are the boot sector signature, 0x55 then 0xAA.
    EXPECT_EQ(uint8_t(boot[510]), 0x55);
    EXPECT_EQ(uint8_t(boot[511]), 0xAA);
}
