// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveList.h"
#include "FakeMountSource.h"
#include "FakeNetwork.h"
#include "NetworkConnectionsForm.h"
#include "NetworkTexts.h"
#include "Profile.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace virlo;
using test::FakeNetwork;

namespace {

// The remote names of the entries, in list order.
std::vector<std::string> Names(const std::vector<NetResourceEntry>& entries)
{
    std::vector<std::string> names;
    for (const NetResourceEntry& e : entries)
        names.push_back(e.remoteName);
    return names;
}

// A domain with two servers of one share each.
void TwoServerDomain(FakeNetwork& network)
{
    // Listings are keyed by container; "" is the top level the enumeration asks for first.
    network.contents[""] = {{"smb://WORKGROUP", NetDisplay::Domain}};
    network.contents["smb://WORKGROUP"] = {{"smb://one", NetDisplay::Server}, {"smb://two", NetDisplay::Server}};
    network.contents["smb://one"] = {{"smb://one/music", NetDisplay::Share}};
    network.contents["smb://two"] = {{"smb://two/photos", NetDisplay::Share}};
}

// The profile is created in SetUp from a path inside dir.
class NetworkLogic : public ::testing::Test {
protected:
    void SetUp() override { profile = std::make_unique<Profile>(dir / "VIRLO.INI"); }

    // Reads the INI file as it is on disk, to check what was written there.
    std::string IniText()
    {
        std::ifstream in(dir / "VIRLO.INI");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::TempDir dir;
    std::unique_ptr<Profile> profile;
    FakeNetwork network;
    test::ScriptedPrompter prompter;
};

} // namespace

TEST_F(NetworkLogic, EveryContainerComesAfterItsContents)
{
    TwoServerDomain(network);
    NetworkEnumeration enumeration(network);
    // Nothing is deferred, so every listing is answered inside Start and none is left pending.
    ASSERT_TRUE(enumeration.Start({}));
    EXPECT_EQ(Names(enumeration.Entries()),
              (std::vector<std::string> {"smb://one/music", "smb://one", "smb://two/photos", "smb://two",
                                         "smb://WORKGROUP"}));
    const std::vector<NetResourceEntry> entries = enumeration.Entries();
    EXPECT_EQ(entries[0].displayType, unsigned(NetDisplay::Share));
    EXPECT_TRUE(entries[0].IsConnectable());
    EXPECT_FALSE(entries[0].IsContainer());
    EXPECT_TRUE(entries[4].IsContainer());
    // Even a domain entry carries the disk resource type.
    EXPECT_EQ(entries[4].resourceType, NetResourceEntry::kResourceDisk);
    EXPECT_EQ(enumeration.Pending(), 0);
}

TEST_F(NetworkLogic, ResultsArriveOneContainerAtATimeAndLateOnesAreDropped)
{
    TwoServerDomain(network);
    network.deferred = true;
    int changes = 0;
    {
        NetworkEnumeration enumeration(network);
        enumeration.SetOnChange([&] { ++changes; });
        // Two listings wait: the top level and the typed server's.
        ASSERT_TRUE(enumeration.Start({"smb://typed"}));
        // The typed server is there at once, listed like any other.
        EXPECT_EQ(Names(enumeration.Entries()), std::vector<std::string> {"smb://typed"});
        EXPECT_EQ(enumeration.Pending(), 2);
        // Deliver also answers the listings for the domain and the servers requested while it
        // runs: 6 entries, the typed server plus the five from the domain.
        network.Deliver();
        EXPECT_EQ(enumeration.Entries().size(), 6u);
        EXPECT_EQ(enumeration.Pending(), 0);
        EXPECT_GE(changes, 4);

        // A server typed after the enumeration is complete starts a fresh listing that stays
        // waiting.
        network.contents["smb://slow"] = {{"smb://slow/x", NetDisplay::Share}};
        enumeration.AddTyped("smb://slow");
        EXPECT_EQ(network.Waiting(), 1u);
    }
    EXPECT_EQ(network.cancelled, 1); // the enumeration went with a listing still out
    network.Deliver(); // and its result finds nobody: nothing happens
}

// A server both typed and found keeps the place where it was typed, a repeated AddTyped adds
// nothing, and a typed address with a share part is listed as a share.
TEST_F(NetworkLogic, TypedAddressesAreListedOnceServersWithTheirShares)
{
    network.contents[""] = {{"smb://found", NetDisplay::Server}, {"smb://typed", NetDisplay::Server}};
    network.contents["smb://typed"] = {{"smb://typed/docs", NetDisplay::Share}};
    NetworkEnumeration enumeration(network);
    // Deferral is switched on after construction but before Start, which is early enough to hold
    // back every listing.
    network.deferred = true;
    ASSERT_TRUE(enumeration.Start({"smb://typed", "smb://other/share"}));
    enumeration.AddTyped("smb://typed");
    network.Deliver();
    // The typed server found again on the network stays where it was typed.
    EXPECT_EQ(Names(enumeration.Entries()), (std::vector<std::string> {"smb://found", "smb://typed/docs",
                                                                       "smb://typed", "smb://other/share"}));
    EXPECT_EQ(enumeration.Entries()[3].displayType, unsigned(NetDisplay::Share));
}

TEST_F(NetworkLogic, WithoutANetworkLayerNothingStarts)
{
    // Without a network layer, Start fails before asking for any listing, even a typed address is
    // not shown.
    network.available = false;
    NetworkEnumeration enumeration(network);
    EXPECT_FALSE(enumeration.Start({"smb://typed"}));
    EXPECT_TRUE(enumeration.Entries().empty());
    EXPECT_TRUE(network.listed.empty());
}

TEST(NetworkAddress, WhatAPersonTypesBecomesAnAddress)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"nas", "smb://nas"},
        {"  nas.local  ", "smb://nas.local"},
        {"smb://nas/", "smb://nas"},
        {"smb://127.0.0.1:4445", "smb://127.0.0.1:4445"},
        {"smb://nas/music/", "smb://nas/music"},
        {"\\\\nas\\music", "smb://nas/music"},
        {"//nas/music", "smb://nas/music"},
        {"", std::nullopt},
        {"smb://", std::nullopt},
        {"sftp://host", std::nullopt},
        {"two words", std::nullopt},
    };
    for (const auto& [typed, address] : cases)
        EXPECT_EQ(NetworkConnections::NormalisedAddress(typed), address) << typed;
}

TEST_F(NetworkLogic, LettersConnectionsAndTheProfile)
{
    NetworkConnections connections(*profile, network);
    EXPECT_EQ(connections.FreeLetters().size(), 23u);
    EXPECT_EQ(connections.FreeLetters().front(), "D:");

    struct Case {
        const char* localName;
        const char* uri;
        int result;
    };
    // "Q" has no colon, C: is below D:, and "F:x" has extra text; a lower-case letter is accepted,
    // and a trailing "\" or "/" after the colon is accepted too.
    const std::vector<Case> cases = {
        {"Q", "smb://s/a", NetResult::BadDeviceType},
        {"C:", "smb://s/a", NetResult::BadDeviceType}, // the first letters are not ours
        {"F:x", "smb://s/a", NetResult::BadDeviceType},
        {"f:", "smb://s/a", NetResult::Success},
        {"F:", "smb://s/b", NetResult::AlreadyAssigned}, // the letter is taken
        {"G:\\", "smb://s/a", NetResult::AlreadyAssigned}, // the share is connected already
        {"G:/", "smb://s/b", NetResult::Success},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connections.Connect(c.uri, c.localName, nullptr).result, c.result) << c.localName << " " << c.uri;
    // Only the two successful connections reached the network; every refusal was decided locally.
    EXPECT_EQ(network.attempts.size(), 2u); // refusals never reach the network
    EXPECT_EQ(profile->ReadString("NETWORK", "F", ""), "smb://s/a");
    EXPECT_EQ(profile->ReadString("NETWORK", "G", ""), "smb://s/b");
    ASSERT_EQ(connections.Live().size(), 2u);
    EXPECT_EQ(connections.Live()[0].mount.localPath, "/fake/a");
    EXPECT_EQ(connections.FreeLetters().size(), 21u);

    // A share unmounted behind our back leaves its letter free.
    network.mounted.erase("smb://s/b");
    EXPECT_EQ(connections.FreeLetters().size(), 22u);

    // Success returns an empty string, and disconnecting unmounts the share and clears its profile
    // entry.
    EXPECT_EQ(connections.Disconnect('F'), "");
    EXPECT_FALSE(network.FindMount("smb://s/a"));
    EXPECT_EQ(profile->ReadString("NETWORK", "F", ""), "");
    EXPECT_EQ(connections.FreeLetters().size(), 23u);

    // Remembered addresses keep first-typed order; a repeat is not added again.
    connections.RememberTyped("smb://nas");
    connections.RememberTyped("smb://other");
    connections.RememberTyped("smb://nas");
    EXPECT_EQ(connections.TypedAddresses(), (std::vector<std::string> {"smb://nas", "smb://other"}));
}

TEST_F(NetworkLogic, OkAsksForAPasswordOnceAndReportsEveryResult)
{
    NetworkConnections connections(*profile, network);
    NetworkConnectionsForm form(connections, network, prompter);
    form.Open();
    const NetResourceEntry share = NetResourceEntry::Of({"smb://s/secret", NetDisplay::Share});
    const NetResourceEntry server = NetResourceEntry::Of({"smb://s", NetDisplay::Server});
    int asked = 0;
    std::optional<std::string> answer;
    const auto asker = [&](const std::string& name) {
        ++asked;
        EXPECT_EQ(name, "smb://s/secret");
        return answer;
    };
    const auto last = [&] { return prompter.shown.back(); };

    // A missing entry, a missing letter and a server (not connectable) are each refused with their
    // own message before any connection is tried.
    EXPECT_FALSE(form.Ok(nullptr, "D:", asker));
    EXPECT_EQ(last().text, NetTexts::SelectResource);
    EXPECT_EQ(last().icon, Prompter::Icon::Information);
    EXPECT_FALSE(form.Ok(&share, "", asker));
    EXPECT_EQ(last().text, "Select a free drive letter to assign to this network connection.");
    EXPECT_EQ(last().icon, Prompter::Icon::Exclamation);
    EXPECT_FALSE(form.Ok(&server, "D:", asker));
    EXPECT_EQ(last().text, NetTexts::BadNetName);

    // Cancel in the password dialog: no message, nothing connected.
    const size_t shown = prompter.shown.size();
    // The first attempt goes without a password; after InvalidPassword the asker is called, and
    // its empty answer means cancel: no message is shown.
    network.outcomes = {{NetResult::InvalidPassword, {}, {}}};
    EXPECT_FALSE(form.Ok(&share, "D:", asker));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(prompter.shown.size(), shown);

    // A refused password: the general message, and no third try.
    answer = "wrong";
    // Two refusals: one attempt without a password and one with "wrong", then it stops; asked is
    // cumulative, so it rises to 2.
    network.outcomes = {{NetResult::InvalidPassword, {}, {}}, {NetResult::InvalidPassword, {}, {}}};
    EXPECT_FALSE(form.Ok(&share, "D:", asker));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(last().text, NetTexts::General);
    EXPECT_EQ(last().caption, "Message");
    EXPECT_EQ(last().icon, Prompter::Icon::Stop);

    // The right one.
    answer = "hunter2";
    // Only one refusal is scripted, so the retry with the password meets an empty queue, which
    // FakeNetwork answers with success.
    network.outcomes = {{NetResult::InvalidPassword, {}, {}}};
    EXPECT_TRUE(form.Ok(&share, "D:", asker));
    ASSERT_GE(network.attempts.size(), 2u);
    EXPECT_EQ(network.attempts[network.attempts.size() - 2].password, std::nullopt); // first without one
    EXPECT_EQ(network.attempts.back().password, "hunter2");
    EXPECT_NE(IniText().find("D=smb://s/secret"), std::string::npos);
    EXPECT_EQ(IniText().find("hunter2"), std::string::npos); // the password went to the network only

    // Every result with its message, word for word.
    const std::vector<std::pair<int, const char*>> results = {
        {5, "The network would not allow this connection to be made - access denied."},
        {66, "The drive letter you have selected is invalid (bad device type.)  Select a name like F:"},
        {67, "The network does not recognize this connection string, possibly because this device just became "
             "inactive (bad net name.)"},
        {85, "This connection is already assigned - no reason to establish a second link."},
        {1200, "The network does not recognize this connection string, possibly because this device just became "
               "inactive (bad device.)"},
        {1205, "An error was detected in attempting to read your local profile file."},
        {1206, "An error was detected in reading your local profile file (bad profile.)"},
        {1231, "VIRLO was not able to make this network connection, either because the link is already in use, "
               "disabled, or access is denied."},
    };
    const NetResourceEntry other = NetResourceEntry::Of({"smb://s/other", NetDisplay::Share});
    // Each numeric result maps to its own fixed text, shown with the caption "Message" and the
    // Stop icon; a different share and letter are used, since D: is already taken.
    for (const auto& [result, text] : results) {
        network.outcomes = {{result, {}, {}}};
        EXPECT_FALSE(form.Ok(&other, "E:", asker));
        EXPECT_EQ(last().text, text) << result;
        EXPECT_EQ(last().caption, "Message");
        EXPECT_EQ(last().icon, Prompter::Icon::Stop);
    }
    // An extended error shows the provider's own text and caption instead of a fixed message.
    network.outcomes = {{NetResult::ExtendedError, "Failed to mount Windows share: Connection refused", "Network"}};
    EXPECT_FALSE(form.Ok(&other, "E:", asker));
    EXPECT_EQ(last().text, "Failed to mount Windows share: Connection refused");
    EXPECT_EQ(last().caption, "Network");
}

TEST_F(NetworkLogic, OpeningWithoutANetworkSaysSoAndOkAsksForAnEntry)
{
    network.available = false;
    NetworkConnections connections(*profile, network);
    NetworkConnectionsForm form(connections, network, prompter);
    form.Open();
    // Opening without a network shows exactly one Stop message and leaves the list empty, while
    // all 23 letters stay free.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "VIRLO was not able to make any network connections.  Make sure that your "
                                      "network interface card  is connected.");
    EXPECT_EQ(prompter.shown[0].caption, "Message");
    EXPECT_EQ(prompter.shown[0].icon, Prompter::Icon::Stop);
    EXPECT_TRUE(form.Enumeration().Entries().empty());
    EXPECT_EQ(form.FreeLetters().size(), 23u);
}

// The desktop record's mount point matches where FakeNetwork mounted the connected share, so the
// entry is labelled with the letter "E:" and the network mount's name "music on fake" instead of
// the desktop's "music on nas"; with the root, that makes two entries, the share last.
TEST_F(NetworkLogic, ConnectionsAreRemoteDrivesAfterTheMountsByTheirLetter)
{
    NetworkConnections connections(*profile, network);
    ASSERT_EQ(connections.Connect("smb://nas/music", "E:", nullptr).result, NetResult::Success);
    test::FakeMountSource mounts;
    mounts.records = {test::FakeMountSource::Mounted("/", "ext4", "/dev/vda")};
    MountRecord desktop; // the same share as the desktop's volume monitor sees it
    desktop.kind = MountRecord::Kind::DesktopMount;
    desktop.mountPoint = "/fake/music";
    desktop.fsType = "smb";
    desktop.name = "music on nas";
    mounts.records.push_back(desktop);
    DriveList drives(mounts, &connections);
    ASSERT_EQ(drives.Fill(), 2);
    const DriveListEntry& share = drives.Entries().back();
    EXPECT_EQ(share.driveType, kDriveRemote);
    EXPECT_EQ(share.rootPath, "/fake/music");
    EXPECT_EQ(share.label, "E: - music on fake [smb]");
}
