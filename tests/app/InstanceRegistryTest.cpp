// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstanceRegistry.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace virlo;

namespace {

// Registries only see registries made with the same title.
const QString kTitle = QStringLiteral("VIRLO - 3D File Manager - Untitled");

// Counts the sockets in `directory`; an unreadable or missing directory gives 0 through the error
// code.
size_t SocketsIn(const std::string& directory)
{
    std::error_code error;
    size_t n = 0;
    for (const auto& item : std::filesystem::directory_iterator(directory, error))
        n += item.is_socket() ? 1 : 0;
    return n;
}

} // namespace

TEST(InstanceRegistry, AThirdInstanceSeesTheSecondAfterTheFirstQuit)
{
    test::TempDir dir;
    const std::string sockets = dir / "run";
    auto a = std::make_unique<InstanceRegistry>(kTitle, sockets);
    EXPECT_FALSE(a->AnotherInstanceRunning()); // the first of all
    ASSERT_TRUE(a->Register());
    // A registry does not count its own socket.
    EXPECT_FALSE(a->AnotherInstanceRunning()); // it does not count itself

    InstanceRegistry b(kTitle, sockets);
    EXPECT_TRUE(b.AnotherInstanceRunning());
    ASSERT_TRUE(b.Register());

    // Destroying the first registry removes its socket, leaving only the second's.
    a.reset(); // the first quits
    EXPECT_EQ(SocketsIn(sockets), 1u);
    InstanceRegistry c(kTitle, sockets);
    EXPECT_TRUE(c.AnotherInstanceRunning());
    ASSERT_TRUE(c.Register());
    InstanceRegistry d(kTitle, sockets);
    EXPECT_TRUE(d.AnotherInstanceRunning());

    // A registry under another title sees no instance in the same directory.
    InstanceRegistry otherProgram(QStringLiteral("Another Program"), sockets);
    EXPECT_FALSE(otherProgram.AnotherInstanceRunning());
}

TEST(InstanceRegistry, ASocketLeftByAKilledInstanceIsNoInstanceAndIsRemoved)
{
    test::TempDir dir;
    const std::string sockets = dir / "run";
    // The child registers and leaves with _exit, so no destructor runs and its socket stays
    // behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Registers and dies at once, the way a killed instance leaves its socket behind.
        InstanceRegistry dying(kTitle, sockets);
        ::_exit(dying.Register() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(SocketsIn(sockets), 1u);

    // The next registry finds the leftover socket, does not count it as an instance and deletes
    // it.
    InstanceRegistry next(kTitle, sockets);
    EXPECT_FALSE(next.AnotherInstanceRunning());
    EXPECT_EQ(SocketsIn(sockets), 0u);
}

TEST(InstanceRegistry, ADirectoryOthersMayEnterIsNotUsed)
{
    test::TempDir dir;
    const std::string sockets = dir.MakeDir("shared");
    // A directory any user may write in is refused, and no socket is made in it.
    ASSERT_EQ(::chmod(sockets.c_str(), 0777), 0);
    InstanceRegistry a(kTitle, sockets);
    EXPECT_FALSE(a.Register());
    EXPECT_EQ(SocketsIn(sockets), 0u);

    // A link in its place is refused too, wherever it points.
    const std::string mine = dir.MakeDir("mine");
    ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
    // A link standing where the socket directory should be is refused too, even when it points to
    // a mode-0700 directory.
    std::filesystem::create_directory_symlink(mine, dir / "link");
    InstanceRegistry b(kTitle, dir / "link");
    EXPECT_FALSE(b.Register());
    EXPECT_EQ(SocketsIn(mine), 0u);
}
