// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

#include <optional>
#include <string>
#include <vector>

namespace virlo {

class Profile;

// The program's network connections: a drive letter, D: to Z:, naming a share, remembered in the
// profile's [NETWORK] section as "D=smb://server/share". A letter is free when it names no live
// connection (a share no longer mounted leaves its letter free). The section also keeps the
// addresses the user typed into the connection dialog (SERVER1, SERVER2, …). Passwords never come
// near the profile: they go to the provider's connect call only.
class NetworkConnections {
public:
    struct Connection {
        char letter = 'D';
        std::string uri;
        NetworkMount mount;
    };

    NetworkConnections(Profile& profile, NetworkProvider& provider) : profile_(profile), provider_(provider) {}

    // The live connections in letter order.
    std::vector<Connection> Live() const;
    // "D:" to "Z:" for the letters that name no live connection.
    std::vector<std::string> FreeLetters() const;

    // Connects `uri` under the drive letter `localName` ("F:" or "F:/", any case), with `password`
    // or, when it is null, without one. A name that is no letter from D: to Z: gives BadDeviceType;
    // a letter that names a live connection, or a share already connected under another letter,
    // gives AlreadyAssigned; otherwise the provider's outcome. On success the letter is remembered.
    ConnectOutcome Connect(const std::string& uri, const std::string& localName, const std::string* password);
    // Unmounts the connection of `letter` and forgets it; "" when it went, else the reason it could not
    // (the letter then stays).
    std::string Disconnect(char letter);

    // The addresses typed so far, in the order they were typed.
    std::vector<std::string> TypedAddresses() const;
    // Keeps an address (once).
    void RememberTyped(const std::string& uri);
    // What a person typed as an address: "server", "smb://server/", "\\server\share" or
    // "smb://server:445/share" give "smb://server", "smb://server/share", …; nullopt when it is no
    // address of a Windows file server.
    static std::optional<std::string> NormalisedAddress(const std::string& typed);

    static constexpr const char* kSection = "NETWORK";

private:
    // The letter of a drive name, upper-case; 0 when it is none from D to Z.
    static char LetterOf(const std::string& localName);

    Profile& profile_;
    NetworkProvider& provider_;
};

} // namespace virlo
