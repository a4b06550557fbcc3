// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisconnectDialog.h"
#include "DriveList.h"
#include "EventWait.h"
#include "GioMountSource.h"
#include "GioNetwork.h"
#include "NetworkDialogs.h"
#include "NetworkStack.h"
#include "NetworkTexts.h"
#include "PasswordDialog.h"
#include "Profile.h"
#include "ScriptedPrompter.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTcpServer>
#include <QTimer>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace virlo;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// content comparisons below then report as a mismatch.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Against a real Samba server through a private GVfs: started once for the suite, stopped after it.
class RealNetwork : public ::testing::Test {
protected:
    // Runs once for the suite, so every test shares one Samba port, bus and GVfs; when the
    // programs are missing, stack stays null and started stays false.
    static void SetUpTestSuite()
    {
        if (!test::NetworkStack::Installed())
            return;
        stack = new test::NetworkStack;
        started = stack->Start();
    }
    static void TearDownTestSuite()
    {
        delete stack;
        stack = nullptr;
    }

    // Installed() is checked again because SetUpTestSuite left stack null in that case, and
    // skipping here keeps the stack->Problem() below from being reached.
    void SetUp() override
    {
        if (!test::NetworkStack::Installed())
            GTEST_SKIP() << "Samba, GVfs or D-Bus is not installed, or the tests do not run as root";
        ASSERT_TRUE(started) << stack->Problem();
        // Each test gets a fresh TempDir and so an empty VIRLO.INI; profile must exist before
        // connections, which takes it by reference.
        profile = std::make_unique<Profile>(config / "VIRLO.INI");
        connections = std::make_unique<NetworkConnections>(*profile, network);
        guest = stack->Server() + "/guest";
        secret = stack->Server() + "/secret";
    }

    // GoogleTest still calls TearDown after a skipped or failed SetUp, hence the guard; both
    // shares are unmounted whether or not the test connected them.
    void TearDown() override
    {
        // The next test starts with nothing connected.
        if (stack && started)
            for (const std::string& share : {guest, secret})
                network.Unmount(share);
    }

    // The connection dialog with the test server typed in once before, waited for until the
    // server's shares are listed.
    std::unique_ptr<NetworkConnectionsDialog> OpenDialog()
    {
        // Remembered before the dialog is built so it lists the server as it opens; EXPECT rather
        // than ASSERT because this helper returns a value, so a timed-out listing still hands the
        // dialog back.
        connections->RememberTyped(stack->Server());
        auto dialog = std::make_unique<NetworkConnectionsDialog>(*connections, network, prompter);
        dialog->show();
        EXPECT_TRUE(WaitWhileDispatching(30000, [&] { return test::RowOf(*dialog, secret) >= 0; }))
            << "the shares were not listed";
        return dialog;
    }

    // Chooses a line and presses OK.
    static void ChooseAndOk(NetworkConnectionsDialog& dialog, const std::string& remoteName)
    {
        dialog.List()->setCurrentRow(test::RowOf(dialog, remoteName));
        test::ButtonOf(dialog, "OK")->click();
    }

    std::string IniText() { return ReadAll(config / "VIRLO.INI"); }

    // Shared by all tests of the suite and owned by SetUpTestSuite/TearDownTestSuite.
    static inline test::NetworkStack* stack = nullptr;
    static inline bool started = false;
    test::TempDir config;
    std::unique_ptr<Profile> profile;
    // The 3000 is the 3 s container limit that the silent-server test relies on.
    GioNetwork network {3000, 30000};
    std::unique_ptr<NetworkConnections> connections;
    test::ScriptedPrompter prompter;
    std::string guest, secret;
};

} // namespace

TEST_F(RealNetwork, AServerTypedIntoTheAddressFieldIsListedAboveItsShares)
{
    NetworkConnectionsDialog dialog(*connections, network, prompter);
    dialog.show();
    EXPECT_TRUE(prompter.shown.empty()); // the network layer runs
    // Typed with a trailing slash, yet SERVER1 is expected to hold Server() without it.
    dialog.Address()->setText(QString::fromStdString(stack->Server() + "/"));
    QTest::keyClick(dialog.Address(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Address()->text().isEmpty());
    EXPECT_EQ(profile->ReadString("NETWORK", "SERVER1", ""), stack->Server());
    // Shares arrive asynchronously, so the event loop keeps running until both rows appear.
    const bool ok = WaitWhileDispatching(30000, [&] {
        return test::RowOf(dialog, guest) >= 0 && test::RowOf(dialog, secret) >= 0;
    });
    ASSERT_TRUE(ok);
    const int server = test::RowOf(dialog, stack->Server());
    ASSERT_GE(server, 0);
    EXPECT_LT(server, test::RowOf(dialog, guest));
    EXPECT_LT(server, test::RowOf(dialog, secret));
    EXPECT_EQ(dialog.Shown()[server].displayType, unsigned(NetDisplay::Server));
    EXPECT_EQ(dialog.Shown()[test::RowOf(dialog, guest)].displayType, unsigned(NetDisplay::Share));
    // The row's indent level is carried in Qt::UserRole + 1; shares must sit deeper than their
    // server.
    const auto indent = [&](int row) { return dialog.List()->item(row)->data(Qt::UserRole + 1).toInt(); };
    EXPECT_GT(indent(test::RowOf(dialog, guest)), indent(server));
    // IPC$ is the server's own business.
    for (const NetResourceEntry& entry : dialog.Shown())
        EXPECT_EQ(entry.remoteName.find('$'), std::string::npos) << entry.remoteName;
}

TEST_F(RealNetwork, TheGuestShareBecomesDriveDOnceAndGoesAgainOnDisconnect)
{
    {
        auto dialog = OpenDialog();
        // D: is the lowest free letter while nothing is connected.
        ASSERT_EQ(dialog->Letters()->currentText(), QStringLiteral("D:"));
        ChooseAndOk(*dialog, guest);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The streamed message is only built when the expectation fails, that is when shown has an
        // entry.
        EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    }
    EXPECT_EQ(profile->ReadString("NETWORK", "D", ""), guest);

    // The connection is a remote drive of the drive list, and its files can be read there.
    GioMountSource mounts;
    DriveList drives(mounts, connections.get());
    drives.Fill();
    ASSERT_FALSE(drives.Entries().empty());
    // The network connection is expected as the last drive-list entry.
    const DriveListEntry& drive = drives.Entries().back();
    ASSERT_EQ(drive.label, "D: - guest on 127.0.0.1 [smb]");
    EXPECT_EQ(drive.driveType, kDriveRemote);
    // rfind with position 0 is a starts-with test: the root must lie inside the stack's private
    // GVfs FUSE mount.
    EXPECT_EQ(drive.rootPath.rfind(stack->RuntimeDirectory() + "/gvfs/", 0), 0u) << drive.rootPath;
    EXPECT_EQ(ReadAll(drive.rootPath + "/hello.txt"), "hello from the guest share\n");

    {
        auto dialog = OpenDialog();
        // With D: now in use, the default moves to the next letter; choosing the same share again
        // must be refused with AlreadyAssigned.
        EXPECT_EQ(dialog->Letters()->currentText(), QStringLiteral("E:")); // D: is taken now
        ChooseAndOk(*dialog, guest);
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, NetTexts::AlreadyAssigned);
    }

    DisconnectDialog disconnect(*connections, prompter);
    disconnect.show();
    ASSERT_EQ(disconnect.List()->count(), 1);
    EXPECT_TRUE(disconnect.List()->item(0)->text().startsWith(QStringLiteral("D:  guest on 127.0.0.1")));
    test::ButtonOf(disconnect, "OK")->click();
    EXPECT_EQ(disconnect.result(), QDialog::Accepted);
    // Disconnecting unmounts the share, frees D: and clears its profile entry.
    EXPECT_FALSE(network.FindMount(guest));
    EXPECT_EQ(connections->FreeLetters().front(), "D:");
    EXPECT_EQ(profile->ReadString("NETWORK", "D", ""), "");
}

TEST_F(RealNetwork, APasswordShareAsksOnceCancelKeepsTheDialogAndOnlyTheRightPasswordConnects)
{
    auto dialog = OpenDialog();
    std::string typed;
    bool cancel = true;
    // Answers every PasswordDialog that opens; cancel and typed are captured by reference, so
    // changing them between steps changes the next answer.
    test::ModalWatcher<PasswordDialog> answer([&](PasswordDialog& password) {
        if (cancel) {
            test::ButtonOf(password, "Cancel")->click();
            return;
        }
        QTest::keyClicks(password.PasswordField(), QString::fromStdString(typed));
        test::ButtonOf(password, "OK")->click();
    });

    ChooseAndOk(*dialog, secret); // anonymous is refused: the password dialog, cancelled
    EXPECT_EQ(answer.seen, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(prompter.shown.empty());

    cancel = false;
    typed = "not-the-password";
    ChooseAndOk(*dialog, secret);
    // seen goes from 1 to 2 only: a wrong password gives one prompt and then the General error,
    // with no second prompt.
    EXPECT_EQ(answer.seen, 2); // one retry, no more
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, NetTexts::General);
    EXPECT_TRUE(dialog->isVisible());

    typed = test::NetworkStack::kPassword;
    ChooseAndOk(*dialog, secret);
    EXPECT_EQ(answer.seen, 3);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::optional<NetworkMount> mount = network.FindMount(secret);
    ASSERT_TRUE(mount);
    EXPECT_EQ(ReadAll(mount->localPath + "/s.txt"), "behind a password\n");
    // Neither the right nor the wrong password may end up in the INI file.
    EXPECT_EQ(IniText().find(test::NetworkStack::kPassword), std::string::npos);
    EXPECT_EQ(IniText().find("not-the-password"), std::string::npos);
}

TEST_F(RealNetwork, WithEveryLetterTakenOkAsksForAFreeLetter)
{
    // D: is taken by a live connection; E: to Z: are taken by profile entries alone, so no letter
    // is left.
    ASSERT_EQ(connections->Connect(guest, "D:", nullptr).result, NetResult::Success);
    for (char letter = 'E'; letter <= 'Z'; ++letter)
        profile->WriteString("NETWORK", std::string(1, letter), guest); // each names the live connection
    EXPECT_TRUE(connections->FreeLetters().empty());
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->Letters()->count(), 0);
    ChooseAndOk(*dialog, secret);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Select a free drive letter to assign to this network connection.");
    // OK with an empty letter box must warn rather than connect.
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Exclamation);
}

TEST_F(RealNetwork, AServerThatNeverAnswersDoesNotHoldUpTheDialog)
{
    // Another host on the loopback network that takes connections and says nothing, ever (GVfs
    // would wait 20 s for it, and meanwhile for every other Windows server too).
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const std::string mute = "smb://127.0.0.2:" + std::to_string(silent.serverPort());
    connections->RememberTyped(mute);
    // The ticker only fires while the event loop runs, so its count shows whether the dialog kept
    // the window responsive.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    NetworkConnectionsDialog dialog(*connections, network, prompter);
    dialog.show();
    EXPECT_GE(test::RowOf(dialog, mute), 0); // listed at once, its shares still to come
    ASSERT_TRUE(WaitWhileDispatching(30000, [&] { return dialog.Form().Enumeration().Pending() == 0; }));
    // Given up after the time limit of a container (3 s here), the window working all along.
    EXPECT_LT(clock.elapsed(), 10000);
    // For example, 4000 ms elapsed allows 40 ticks and requires at least 20, half of them.
    EXPECT_GE(ticks, clock.elapsed() / 100 / 2);
    // Only the mute server's row: it offered no shares, and this test's fresh profile remembers no
    // other server.
    EXPECT_EQ(dialog.Shown().size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}
