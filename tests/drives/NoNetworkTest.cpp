// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventWait.h"
#include "GioNetwork.h"
#include "NetworkDialogs.h"
#include "NetworkStack.h"
#include "NetworkTexts.h"
#include "Profile.h"
#include "ScratchMount.h"
#include "ScriptedPrompter.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace virlo;

// Without the desktop's network layer the dialog says so, lists nothing and does not hang. Each
// case must run in a process of its own (CTest runs every test so): GIO settles on its file system
// layer once per process.
namespace {

void ExpectTheNoNetworkMessageAndAnEmptyList()
{
    test::TempDir config;
    Profile profile(config / "VIRLO.INI");
    GioNetwork network(3000, 3000);
    NetworkConnections connections(profile, network);
    test::ScriptedPrompter prompter;
    QElapsedTimer clock;
    clock.start();
    NetworkConnectionsDialog dialog(connections, network, prompter);
    dialog.show();
    WaitWhileDispatching(200);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, NetTexts::NoNetwork);
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Stop);
    EXPECT_EQ(dialog.List()->count(), 0);
    test::ButtonOf(dialog, "OK")->click();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, NetTexts::SelectResource);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace

TEST(NoNetwork, WithoutASessionBus)
{
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + runtime / "no-bus-here").c_str(), 1);
    ExpectTheNoNetworkMessageAndAnEmptyList();
}

TEST(NoNetwork, WithASessionBusButNoGvfs)
{
    if (!test::HasProgram("dbus-daemon"))
        GTEST_SKIP() << "dbus-daemon is not installed";
    test::NetworkStack bus;
    ASSERT_TRUE(bus.StartBusWithoutGvfs()) << bus.Problem();
    ExpectTheNoNetworkMessageAndAnEmptyList();
}
