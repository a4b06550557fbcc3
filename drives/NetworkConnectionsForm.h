// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetResourceEntry.h"
#include "NetworkConnections.h"
#include "NetworkEnumeration.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

class Prompter;

// The logic of the "Network Connections" dialog: the enumerated network, the free drive letters,
// the address field, and what "OK" does (connect the chosen share under the chosen letter, asking
// for a password once when the server wants one) with every message of the connection results.
class NetworkConnectionsForm {
public:
    // Asks for the password of a connection ("Enter Password"); nullopt when the user cancelled.
    using PasswordAsker = std::function<std::optional<std::string>(const std::string& remoteName)>;

    NetworkConnectionsForm(NetworkConnections& connections, NetworkProvider& provider, Prompter& prompter);

    // Opening: starts enumerating the network with the typed addresses; when the network layer does
    // not run, says so (the dialog stays open with an empty list). Takes the free letters.
    void Open();
    NetworkEnumeration& Enumeration() { return enumeration_; }
    // "D:" to "Z:" where no connection of ours is live, as found on opening.
    const std::vector<std::string>& FreeLetters() const { return freeLetters_; }

    // The address field: a server or share the user typed joins the list (and is kept for next
    // time). False, with a message, when the text is no address.
    bool AddAddress(const std::string& typed);

    // "OK" or a double-click with the list's chosen entry (none: nullptr) and the letter box's
    // text. True when the connection was made (the dialog closes); false when the dialog stays
    // open, after a message or after the password dialog was cancelled.
    bool Ok(const NetResourceEntry* chosen, const std::string& localName, const PasswordAsker& askPassword);

private:
    // Shows the message of a connection result other than success.
    void Report(const ConnectOutcome& outcome);

    NetworkConnections& connections_;
    Prompter& prompter_;
    NetworkEnumeration enumeration_;
    std::vector<std::string> freeLetters_;
};

} // namespace virlo
