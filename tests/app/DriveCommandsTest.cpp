// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "DriveDialog.h"
#include "DisconnectDialog.h"
#include "FakeMountSource.h"
#include "FakeNetwork.h"
#include "NetworkDialogs.h"
#include "ScratchMount.h"
#include "ViewFixture.h"
#include "WavePlayer.h"

#include <QListWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

using namespace virlo;

namespace {

// The view with its sound effects on (SDL's dummy driver plays them), so the completion sound can be
// seen to start.
class DriveCommandsTest : public test::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        profile->WriteInt("SOUND", "SOUNDON", 1);
    }

    // Runs a command whose modal drive dialog gets `act` applied to it once it shows.
    void WithDriveDialog(int command, const std::function<void(DriveDialog&)>& act)
    {
        bool seen = false;
        // The timer polls every 20 ms from inside the dialog's own event loop, because OnCommand
        // does not return while the modal drive dialog is up; `seen` makes `act` run once only,
        // even when the dialog is still the active modal widget on the next tick.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<DriveDialog*>(QApplication::activeModalWidget()); dialog && !seen) {
                seen = true;
                act(*dialog);
            }
        });
        watcher.start(20);
        // When this returns, the dialog has closed, either through `act` or through what the
        // command did after it.
        view->OnCommand(command);
        EXPECT_TRUE(seen) << "no drive dialog came up";
    }

    // Double-clicks the dialog's line of `root`, as a person choosing it would.
    static void DoubleClick(DriveDialog& dialog, const std::string& root)
    {
        // The list's rows are taken to be in the same order as Entries(), so the row index found
        // here is also the QListWidget row to click.
        const std::vector<DriveListEntry>& entries = dialog.Drives().Entries();
        for (size_t row = 0; row < entries.size(); ++row) {
            if (entries[row].rootPath != root)
                continue;
            QListWidget* list = dialog.List();
            // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on
            // that row and not on another row or on empty space.
            list->scrollToItem(list->item(int(row)));
            const QPoint centre = list->visualItemRect(list->item(int(row))).center();
            // A single click goes before the double click, giving the same press sequence a real
            // double-click produces.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
            return;
        }
        // With no matching root, the failure is recorded and the dialog rejected, so that the
        // running command can still return.
        ADD_FAILURE() << root << " is not in the drive list";
        dialog.reject();
    }

    // Counts the directory reads from now on (every node read asks for the sort order).
    void CountReads()
    {
        // The counting source hands back the view's real sort order, so directory listings come
        // out as before and only the number of requests changes.
        doc->Tree().SetSortOrderSource([this] {
            ++reads;
            return view->GetSettings().fileSortOrder;
        });
    }

    std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        for (FileEntry& entry : doc->Tree().Root()->entries)
            names.emplace_back(entry.Name());
        return names;
    }

    // Home() moves the real camera, so the position it gives is read and the earlier camera is
    // written back through the GetCamera() reference; the view ends where it started.
    Camera AtHome()
    {
        const Camera now = view->GetCamera();
        view->Home();
        const Camera home = view->GetCamera();
        view->GetCamera() = now;
        return home;
    }

    // The number of sort-order requests, and so of node reads, since CountReads() was called.
    int reads = 0;
};

// The fields are compared exactly, with no tolerance, so both cameras must come from the same
// computation.
bool SameCamera(const Camera& a, const Camera& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.heading == b.heading;
}

} // namespace

TEST_F(DriveCommandsTest, SelectDriveShowsTheChosenFileSystemAndTheSameDriveAgainReadsNothing)
{
    // ScratchMount mounts a tmpfs, which needs root.
    if (!test::IsRoot())
        GTEST_SKIP() << "mounting needs root";
    test::TempDir place;
    test::ScratchMount ram(test::ScratchMount::Kind::Tmpfs, place.MakeDir("ram"), {}, 4);
    ASSERT_TRUE(ram.Mounted()) << ram.Error();
    place.MakeFile("ram/notes.txt", 5);
    place.MakeDir("ram/photos");

    CVirloView& v = Show();
    // The camera moves and enters first, so the checks below show that choosing a drive resets the
    // current directory and the camera.
    v.OnCommand(Cmd::Right);
    v.OnCommand(Cmd::In);
    WithDriveDialog(Cmd::SelectDrive, [&](DriveDialog& d) { DoubleClick(d, place / "ram"); });
    EXPECT_EQ(doc->RootPath(), place / "ram");
    EXPECT_EQ(RootNames(), (std::vector<std::string> {"notes.txt", "photos"}));
    // Only the root node has been read; entering "photos" is not done for the new drive.
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(v.CurrentDirectory(), nullptr);
    EXPECT_EQ(v.GetScene().Size(), 2u); // the root box and the box of "photos"
    EXPECT_TRUE(SameCamera(v.GetCamera(), AtHome()));
    EXPECT_TRUE(v.Effects().IsPlaying()); // the completion sound

    // The sound is stopped here, so IsPlaying() below can only be true if choosing the same drive
    // started it again.
    v.StopSoundEffect();
    v.OnCommand(Cmd::Right);
    const Camera moved = v.GetCamera();
    // Counting starts after the camera move, so the reads counted belong only to the second
    // selection.
    CountReads();
    WithDriveDialog(Cmd::SelectDrive, [&](DriveDialog& d) { DoubleClick(d, place / "ram"); });
    // Choosing the drive already shown reads nothing, keeps the moved camera and plays no sound.
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(SameCamera(v.GetCamera(), moved));
    EXPECT_FALSE(v.Effects().IsPlaying());

    // A rejected dialog changes neither the tree nor the root.
    WithDriveDialog(Cmd::SelectDrive, [](DriveDialog& d) { d.reject(); });
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(doc->RootPath(), place / "ram");
}

TEST_F(DriveCommandsTest, AVolumeIsMountedWhenChosenAndAFailedMountChangesNothing)
{
    test::FakeMountSource mounts;
    // The one record is an unmounted device whose root path is the device path, so DoubleClick
    // finds it by "/dev/sdc1".
    mounts.records = {test::FakeMountSource::Unmounted("/dev/sdc1", "Stick", "/dev/sdc1")};
    test::TempDir stick;
    stick.MakeFile("song.mid", 3);
    CVirloView& v = Show();
    v.SetMountSource(mounts);
    const std::string before = doc->RootPath();

    // The first try fails: the outcome carries no mount point and the message the prompter is
    // expected to show word for word.
    mounts.outcome = {false, {}, "Error mounting /dev/sdc1: wrong fs type"};
    WithDriveDialog(Cmd::SelectDrive, [](DriveDialog& d) { DoubleClick(d, "/dev/sdc1"); });
    // The mount was tried exactly once, for that device.
    EXPECT_EQ(mounts.mounted, std::vector<std::string> {"/dev/sdc1"});
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Error mounting /dev/sdc1: wrong fs type");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Stop);
    // After the failure the root and the sound are as before.
    EXPECT_EQ(doc->RootPath(), before);
    EXPECT_FALSE(v.Effects().IsPlaying());

    // The second try succeeds with the temporary directory as mount point, so the view shows its
    // one file.
    mounts.outcome = {true, stick.Path(), {}};
    WithDriveDialog(Cmd::SelectDrive, [](DriveDialog& d) { DoubleClick(d, "/dev/sdc1"); });
    EXPECT_EQ(doc->RootPath(), stick.Path());
    EXPECT_EQ(RootNames(), std::vector<std::string> {"song.mid"});
    EXPECT_TRUE(v.Effects().IsPlaying());
}

TEST_F(DriveCommandsTest, RefreshAndClearFileDetailsPlayTheCompletionSoundOnlyWhenSoundsAreOn)
{
    CVirloView& v = Show();
    for (int command : {Cmd::Refresh, Cmd::ClearFileDetails}) {
        // The setting is changed on the view itself, not through the profile, and the sound is
        // stopped before each command so each check sees only that command's sound.
        v.GetSettings().soundOn = 1;
        v.StopSoundEffect();
        v.OnCommand(command);
        // Streaming `command` names the failing command in the message.
        EXPECT_TRUE(v.Effects().IsPlaying()) << command;
        v.StopSoundEffect();
        v.GetSettings().soundOn = 0;
        v.OnCommand(command);
        EXPECT_FALSE(v.Effects().IsPlaying()) << command;
    }
}

TEST_F(DriveCommandsTest, RefreshReadsTheTreeAgainDownToTheRootAndGoesHome)
{
    CVirloView& v = Show();
    // The tree is opened down to "sub", which is made current and selected, so the refresh has
    // state to undo.
    doc->Tree().OpenEntry(doc->Tree().EntryAtPath(tree / "sub"));
    v.SetCurrentDirectory(doc->Tree().EntryAtPath(tree / "sub"));
    v.LayOutAgain();
    v.Selection().SelectPath(tree / "sub");
    // The file is made after the tree was read, so finding it afterwards shows the refresh read
    // the directory again.
    tree.MakeFile("new.txt", 1);
    v.OnCommand(Cmd::Right);
    v.OnCommand(Cmd::Refresh);
    // The refresh leaves only the root node, no current directory, an empty selection and the
    // camera at home.
    EXPECT_EQ(doc->Tree().NodeCount(), 1u);
    EXPECT_EQ(v.CurrentDirectory(), nullptr);
    EXPECT_EQ(v.Selection().Summary(), std::make_pair(0, 0));
    EXPECT_TRUE(SameCamera(v.GetCamera(), AtHome()));
    EXPECT_NE(doc->Tree().EntryAtPath(tree / "new.txt"), nullptr);

    // Clear File Details: the drawers go, the selection empties, the tree keeps its length.
    doc->Tree().OpenEntry(doc->Tree().EntryAtPath(tree / "sub"));
    // The same state is built again, this time with drawers shown and one file selected both in
    // the tree and in the view's selection.
    v.SetCurrentDirectory(doc->Tree().EntryAtPath(tree / "sub"));
    v.LayOutAgain();
    v.BuildDrawers();
    doc->Tree().SetSelectedByPath(tree / "sub/a.txt", true);
    v.Selection().paths = {tree / "sub/a.txt"};
    v.OnCommand(Cmd::ClearFileDetails);
    EXPECT_FALSE(v.GetScene().DrawersShown());
    // The two nodes, root and "sub", stay; only the drawers and the selection go.
    EXPECT_EQ(doc->Tree().NodeCount(), 2u);
    EXPECT_TRUE(v.Selection().paths.empty());
    EXPECT_FALSE(doc->Tree().EntryAtPath(tree / "sub/a.txt")->selected);
}

TEST_F(DriveCommandsTest, ConnectLeadsToSelectDriveAndDisconnectAlwaysDoes)
{
    test::TempDir place;
    place.MakeFile("music/song.mid", 3);
    test::FakeNetwork network;
    // The top level of the fake network, keyed by the empty path, lists one share.
    network.contents[""] = {{"smb://nas/music", NetDisplay::Share}};
    // Shares mount under the temporary directory, so the mounted share's files are those written
    // under "music".
    network.mountRoot = place.Path();
    CVirloView& v = Show();
    v.SetNetworkProvider(network);
    {
        // Each watcher answers its dialog type when it shows and counts how often it did; the
        // connect dialog picks the share and presses OK.
        test::ModalWatcher<NetworkConnectionsDialog> connect([](NetworkConnectionsDialog& d) {
            d.List()->setCurrentRow(test::RowOf(d, "smb://nas/music"));
            test::ButtonOf(d, "OK")->click();
        });
        test::ModalWatcher<DriveDialog> choose([&](DriveDialog& d) { DoubleClick(d, place / "music"); });
        v.OnCommand(Cmd::ConnectNetworkDrive);
        // Both dialogs came up once each, the drive dialog after the connect dialog.
        EXPECT_EQ(connect.seen, 1);
        EXPECT_EQ(choose.seen, 1);
    }
    // The profile keeps the connected share under the NETWORK section's "D" key.
    EXPECT_EQ(profile->ReadString("NETWORK", "D", ""), "smb://nas/music");
    EXPECT_EQ(doc->RootPath(), place / "music");
    EXPECT_EQ(RootNames(), std::vector<std::string> {"song.mid"});
    {
        // Cancel in the connection dialog: no drive dialog.
        test::ModalWatcher<NetworkConnectionsDialog> cancel([](NetworkConnectionsDialog& d) { d.reject(); });
        // This watcher's count shows whether a drive dialog came up after the cancel.
        test::ModalWatcher<DriveDialog> unexpected([](DriveDialog& d) { d.reject(); });
        v.OnCommand(Cmd::ConnectNetworkDrive);
        EXPECT_EQ(cancel.seen, 1);
        EXPECT_EQ(unexpected.seen, 0);
    }
    // The first pass cancels the disconnect dialog, the second confirms it.
    for (bool disconnect : {false, true}) {
        test::ModalWatcher<DisconnectDialog> ending([disconnect, &place](DisconnectDialog& d) {
            if (!disconnect) {
                d.reject();
                return;
            }
            test::ButtonOf(d, "OK")->click();
            // The directory goes the way the mount point of an unmounted share does, so the root
            // can no longer be shown.
            std::filesystem::remove_all(place / "music"); // as the unmounted share's path goes
        });
        test::ModalWatcher<DriveDialog> after([](DriveDialog& d) { d.reject(); });
        v.OnCommand(Cmd::DisconnectNetworkDrive);
        EXPECT_EQ(ending.seen, 1);
        EXPECT_EQ(after.seen, 1); // whatever happened in the disconnect dialog
        // The fake's mount list empties only when the disconnect was confirmed.
        EXPECT_EQ(network.mounted.empty(), disconnect);
        // Cancel in the drive dialog keeps the share on show while it is there; once it is gone,
        // the file system the program started on is shown.
        EXPECT_EQ(doc->RootPath(), disconnect ? MountPointOf(std::filesystem::current_path().string()) : place / "music");
    }
}
