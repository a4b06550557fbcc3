// SPDX-License-Identifier: GPL-3.0-or-later
#include "DetachedProcessStarter.h"
#include "ProgramFile.h"
#include "TempDir.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace virlo;
using namespace virlo::test;

namespace {

struct ProcessStarterTest : ::testing::Test {
    TempDir dir;
    DetachedProcessStarter starter;

    std::string Executable(const std::string& relative, const std::string& contents) const
    {
        const std::string path = dir.MakeFileWith(relative, contents);
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // The file's contents once the started program has renamed it into place (ten seconds at most).
    static std::string WaitFor(const std::string& path)
    {
        // Polls 500 rounds of 20 ms, about ten seconds; a file that never appears reads as an
        // empty string.
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Fields 4 and 6 of /proc/PID/stat: the parent and the session.
std::pair<long, long> ParentAndSession(const std::string& stat)
{
    // The command name in field 2 is in parentheses and may hold blanks or parentheses, so parsing
    // starts two characters after the last ')', at the state field; parent, group and session
    // follow in order.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    long parent = 0, group = 0, session = 0;
    fields >> state >> parent >> group >> session;
    return {parent, session};
}

} // namespace

TEST_F(ProcessStarterTest, StartsDetachedWithExactBytesInTheWorkingDirectory)
{
    const std::string out = dir / "out";
    // The script saves its /proc stat, then writes its $0, its working directory and each
    // argument, each ended by NUL, moving the file into place only when complete; the \xff byte
    // makes the program path itself not valid UTF-8.
    const std::string program = Executable(
        "bin/prog\xff",
        "#!/bin/sh\ncat /proc/$$/stat > '" + out + ".stat'\n"
        "{ printf '%s\\0' \"$0\" \"$PWD\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '" + out + ".tmp'\n"
        "mv '" + out + ".tmp' '" + out + "'\n");
    const std::string work = dir.MakeDir("work \xe9");
    // An empty argument, one with a blank, one with a newline, a command substitution and a
    // leading dash must all arrive as separate, unchanged arguments.
    const std::vector<std::string> arguments = {"caf\xe9.txt", "", "two words", "line\nbreak", "$(id)", "-x"};

    ASSERT_TRUE(starter.StartDetached(program, arguments, work));
    std::string expected = program + '\0' + work + '\0';
    for (const std::string& a : arguments)
        expected += a + '\0';
    EXPECT_EQ(WaitFor(out), expected);

    // Its own session, and not a child of this process, which has no child left to reap.
    const auto [parent, session] = ParentAndSession(WaitFor(out + ".stat"));
    EXPECT_NE(parent, ::getpid());
    EXPECT_NE(session, ::getsid(0));
    // waitpid on any child giving -1 with ECHILD means this process has no children at all, so
    // nothing started here is left waiting to be reaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcessStarterTest, OnlyProgramFilesRunAndNothingFallsBackToTheShell)
{
    const std::string pwned = dir / "pwned";
    const std::string script = ": > '" + pwned + "'\n"; // a shell builtin: no $PATH needed
    const std::string data = Executable("bin/data", script); // execute bit, but no "#!": a document
    const std::string readable = dir.MakeFileWith("bin/plain", "#!/bin/sh\n" + script);
    const std::string good = Executable("bin/tool", "#!/bin/sh\n" + script);

    // data has the execute bit but no #!, and readable has #! but no execute bit; neither counts
    // as a program file.
    EXPECT_FALSE(IsProgramFile(data));
    EXPECT_FALSE(IsProgramFile(readable));
    EXPECT_TRUE(IsProgramFile(good));
    EXPECT_TRUE(IsProgramFile("/bin/sh"));
    EXPECT_FALSE(starter.StartDetached(data, {}, ""));
    EXPECT_FALSE(starter.StartDetached(readable, {}, ""));
    // Starting also fails for a missing file, a working directory that does not exist, and a
    // directory given as the program.
    EXPECT_FALSE(starter.StartDetached(dir / "bin/missing", {}, ""));
    EXPECT_FALSE(starter.StartDetached(good, {}, dir / "no such directory"));
    EXPECT_FALSE(starter.StartDetached(dir.MakeDir("bin/folder"), {}, ""));

    // A bare name is looked up on $PATH, where a data file with an execute bit is no program
    // either.
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    // FindProgram finds data on $PATH by name, yet starting it still fails; plain, lacking its
    // execute bit, is not found at all.
    EXPECT_EQ(FindProgram("data"), data);
    EXPECT_EQ(FindProgram("plain"), std::nullopt);
    EXPECT_FALSE(starter.StartDetached("data", {}, ""));
    // Gives any wrongly started process time to write pwned before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(pwned));

    EXPECT_TRUE(starter.StartDetached("tool", {}, ""));
    ::setenv("PATH", savedPath.c_str(), 1);
    // PATH is back to its old value by now, so pwned appearing within ten seconds shows that tool,
    // found on the test PATH, really ran.
    for (int i = 0; i < 500 && !std::filesystem::exists(pwned); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(pwned));
}
