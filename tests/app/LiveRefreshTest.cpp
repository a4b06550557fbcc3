// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "DirectoryWatcher.h"
#include "DisplayDetailDialog.h"
#include "LiveRefresh.h"
#include "ModalDialogs.h"
#include "SettingsCommands.h"
#include "Travel.h"
#include "ViewFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace virlo;
namespace fs = std::filesystem;

namespace {

class LiveRefreshTest : public test::ViewFixture {
protected:
    // Waits up to `ms` for `shown`; returns how long it took (or -1 when it never came).
    qint64 MillisecondsUntil(const std::function<bool()>& shown, int ms = 1000)
    {
        // qWaitFor keeps processing events while polling, so refreshes delivered through the event
        // loop can happen meanwhile.
        QElapsedTimer clock;
        clock.start();
        return QTest::qWaitFor(shown, ms) ? clock.elapsed() : -1;
    }

    size_t DrawerCount()
    {
        size_t drawers = 0;
        for (const auto& o : view->GetScene().Objects())
            drawers += o.kind == FileDrawer || o.kind == DetailedFileDrawer;
        return drawers;
    }

    void ExpectCameraAt(const Camera& c)
    {
        // EXPECT_FLOAT_EQ allows only a few units in the last place, so the camera must not move
        // at all.
        EXPECT_FLOAT_EQ(view->GetCamera().x, c.x);
        EXPECT_FLOAT_EQ(view->GetCamera().y, c.y);
        EXPECT_FLOAT_EQ(view->GetCamera().z, c.z);
        EXPECT_FLOAT_EQ(view->GetCamera().heading, c.heading);
    }
};

} // namespace

TEST(DirectoryWatcher, ReportsWhatChangesInWatchedDirectoriesAndFollowsThemAway)
{
    test::TempDir dir;
    dir.MakeDir("sub");
    int calls = 0;
    // The callback only counts notifications; the changes themselves are collected with
    // TakeChanges().
    DirectoryWatcher watcher([&] { ++calls; });
    // A trailing slash is dropped: "sub/" is watched as "sub".
    watcher.WatchOnly({dir.Path(), dir / "sub/"});
    EXPECT_EQ(watcher.Watched(), (std::vector<std::string> {dir.Path(), dir / "sub"}));
    // Listing a directory reports no change.
    QDir(QString::fromStdString(dir.Path())).entryList(); // reading changes nothing
    EXPECT_TRUE(watcher.TakeChanges().Empty());

    dir.MakeFile("sub/new.txt", 5);
    // The notification arrives through the event loop, which qWaitFor runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 1000)); // told through the event loop
    DirectoryChanges changes = watcher.TakeChanges();
    EXPECT_EQ(changes.directories, (std::set<std::string> {dir / "sub"}));
    // TakeChanges() empties what it returns, so a second call right away is empty.
    EXPECT_TRUE(watcher.TakeChanges().Empty()); // taken once

    fs::rename(dir / "sub", dir / "moved");
    // The changes are taken straight after the rename with no wait, and hold the rename as one
    // pair and the parent as a changed directory.
    changes = watcher.TakeChanges();
    ASSERT_EQ(changes.renames.size(), 1u);
    EXPECT_EQ(changes.renames[0].from, dir / "sub");
    EXPECT_EQ(changes.renames[0].to, dir / "moved");
    EXPECT_TRUE(changes.directories.contains(dir.Path()));

    // Removed and made again under the same name: the new directory is watched when asked for.
    watcher.WatchOnly({dir.Path(), dir / "moved"});
    fs::remove_all(dir / "moved");
    EXPECT_TRUE(watcher.TakeChanges().directories.contains(dir / "moved"));
    // Removing a watched directory reports it and drops it from the watched list.
    EXPECT_EQ(watcher.Watched(), std::vector<std::string> {dir.Path()});
    dir.MakeDir("moved");
    watcher.TakeChanges();
    // A directory made again under the same name is watched only after WatchOnly() names it again.
    watcher.WatchOnly({dir.Path(), dir / "moved"});
    dir.MakeFile("moved/again.txt");
    EXPECT_TRUE(watcher.TakeChanges().directories.contains(dir / "moved"));

    // A missing path cannot be watched and is left out.
    watcher.WatchOnly({dir / "missing"}); // what cannot be watched is left out
    EXPECT_TRUE(watcher.Watched().empty());
}

TEST_F(LiveRefreshTest, FilesMadeRemovedAndRenamedOutsideShowWithinASecondKeepingCameraAndDrawers)
{
    Show();
    OpenSubDrawers();
    Click("a.txt"); // selected
    ASSERT_EQ(view->Selection().paths, std::vector<std::string> {tree / "sub/a.txt"});
    const Camera camera = view->GetCamera();
    // The box's height before the change, to show it grows with a new file.
    const float boxHeight = Named("sub")->height;

    tree.MakeFile("sub/new.txt", 3);
    const qint64 appeared = MillisecondsUntil([&] { return Named("new.txt") != nullptr; });
    EXPECT_GE(appeared, 0);
    EXPECT_LT(appeared, 1000);
    EXPECT_GT(Named("sub")->height, boxHeight); // the box counts the new file
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_EQ(view->CurrentDirectory(), Named("sub")->entry);
    EXPECT_TRUE(Named("a.txt")->entry->selected);
    ExpectCameraAt(camera);

    fs::rename(tree / "sub/b.txt", tree / "sub/c.txt");
    EXPECT_GE(MillisecondsUntil([&] { return Named("c.txt") && !Named("b.txt"); }), 0);
    fs::remove(tree / "sub/a.txt");
    EXPECT_GE(MillisecondsUntil([&] { return !Named("a.txt"); }), 0);
    EXPECT_TRUE(view->Selection().paths.empty()); // what went left the selection
    ExpectCameraAt(camera);
    EXPECT_TRUE(view->GetScene().DrawersShown());
    ExpectEveryObjectInTheTree();
    // Three refreshes: one for each of the three changes, made one after another.
    EXPECT_EQ(view->Refresher().RefreshCount(), 3);
}

TEST_F(LiveRefreshTest, TheOpenedDirectoryIsFollowedWhenRenamedAndLeftWhenRemoved)
{
    tree.MakeFile("sub/deeper/x.txt");
    Show();
    OpenSubDrawers();
    const Camera camera = view->GetCamera();

    fs::rename(tree / "sub", tree / "renamed");
    ASSERT_GE(MillisecondsUntil([&] { return Named("renamed") != nullptr; }), 0);
    // Root and the renamed directory: the opened node follows the rename.
    EXPECT_EQ(doc->Tree().NodeCount(), 2u);
    EXPECT_EQ(view->CurrentDirectory(), Named("renamed")->entry);
    EXPECT_TRUE(view->GetScene().DrawersShown());
    EXPECT_NE(Named("a.txt"), nullptr);
    EXPECT_NE(Named("deeper"), nullptr);
    ExpectCameraAt(camera);

    fs::remove_all(tree / "renamed");
    ASSERT_GE(MillisecondsUntil([&] { return Named("renamed") == nullptr; }), 0);
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(view->CurrentDirectory(), nullptr);
    EXPECT_FALSE(view->GetScene().DrawersShown()); // the drawers went with their directory
    // The camera stays where it was even when the opened directory disappears.
    ExpectCameraAt(camera);
    ExpectEveryObjectInTheTree();
}

TEST_F(LiveRefreshTest, ABurstFromAnotherProgramCoalescesIntoAFewRefreshes)
{
    Show();
    OpenSubDrawers();
    constexpr int kFiles = 3000;
    std::atomic<bool> done {false};
    QElapsedTimer clock;
    std::atomic<qint64> burstEnd {0};
    clock.start();
    // Another program, not this one's event loop, writes the files over about a second.
    std::thread writer([&] {
        for (int i = 0; i < kFiles; ++i) {
            tree.MakeFile("sub/burst" + std::to_string(i), 1);
            if (i % 10 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        burstEnd = clock.elapsed();
        done = true;
    });
    // The two files "sub" already held plus every burst file must appear as drawers, within 20 s.
    const bool complete = QTest::qWaitFor([&] { return done && DrawerCount() == kFiles + 2; }, 20000);
    writer.join();
    ASSERT_TRUE(complete);
    // The last refresh came within a second of the burst's end.
    EXPECT_LT(clock.elapsed() - burstEnd, 1000);
    // The whole burst is shown in at most five refreshes.
    EXPECT_LE(view->Refresher().RefreshCount(), 5);
    EXPECT_GE(view->Refresher().RefreshCount(), 1);
}

TEST_F(LiveRefreshTest, AFlightIsNeverInterrupted)
{
    profile->WriteInt("SIZES", "ANIMATION", 1); // one second
    Show();
    Click("sub");
    QTest::mouseDClick(view->Canvas(), Qt::LeftButton, Qt::NoModifier, At("sub"));
    ASSERT_TRUE(view->Traveller().IsFlying());
    tree.MakeFile("sub/during.txt");
    // Half-way through the one-second flight, the change made during it has not started a refresh.
    QTest::qWait(500);
    EXPECT_TRUE(view->Traveller().IsFlying());
    EXPECT_EQ(view->Refresher().RefreshCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->Traveller().IsFlying(); }, 3000));
    const Camera arrived = view->GetCamera();
    // Once the flight has ended the change is shown, and the camera stays where the flight left
    // it.
    EXPECT_GE(MillisecondsUntil([&] { return Named("during.txt") != nullptr; }), 0);
    ExpectCameraAt(arrived);
}

TEST_F(LiveRefreshTest, OffNothingHappensAndTheDisplayDetailBoxTurnsItOn)
{
    profile->WriteInt("OPTIONS", "LIVEREFRESH", 0);
    Show();
    OpenSubDrawers();
    EXPECT_FALSE(view->Refresher().Enabled());
    tree.MakeFile("sub/unseen.txt");
    // Nothing appears within 800 ms while live refresh is off.
    QTest::qWait(800);
    EXPECT_EQ(Named("unseen.txt"), nullptr);
    EXPECT_EQ(view->Refresher().RefreshCount(), 0);

    // The Display Detail dialog ticks the live-refresh box and applies it, which writes the
    // profile and turns the refresher on.
    SettingsCommands commands(*view, *profile);
    test::WhenModalShows<DisplayDetailDialog>([](DisplayDetailDialog& dialog) {
        test::Click(dialog, QStringLiteral("Show changes made by other programs at once"));
        test::Click(dialog, QStringLiteral("Apply"));
    });
    commands.OnCommand(Cmd::DisplayDetail);
    EXPECT_EQ(view->GetSettings().liveRefresh, 1);
    EXPECT_EQ(profile->ReadInt("OPTIONS", "LIVEREFRESH", -1), 1);
    EXPECT_TRUE(view->Refresher().Enabled());
    tree.MakeFile("sub/seen.txt");
    EXPECT_GE(MillisecondsUntil([&] { return Named("seen.txt") != nullptr; }), 0);
    // The file made while refresh was off shows too, since the directory is read again as a whole.
    EXPECT_NE(Named("unseen.txt"), nullptr); // the directory was read again as a whole
}
