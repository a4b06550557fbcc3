// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// The results a connection attempt ends with: the network provider's own numbers, which the
// connection dialog's messages are keyed by.
namespace NetResult {
inline constexpr int Success = 0;
inline constexpr int AccessDenied = 5;
inline constexpr int BadDeviceType = 66;
inline constexpr int BadNetName = 67;
inline constexpr int AlreadyAssigned = 85;
inline constexpr int InvalidPassword = 86;
inline constexpr int BadDevice = 1200;
inline constexpr int CannotOpenProfile = 1205;
inline constexpr int BadProfile = 1206;
inline constexpr int ExtendedError = 1208;
} // namespace NetResult

// How a network resource is shown: its kind in the network's hierarchy.
namespace NetDisplay {
inline constexpr int Generic = 0;
inline constexpr int Domain = 1; // a workgroup or domain
inline constexpr int Server = 2;
inline constexpr int Share = 3;
} // namespace NetDisplay

// One resource a listing found: its address ("smb://server/share") and kind.
struct NetworkItem {
    std::string uri;
    int displayType = NetDisplay::Generic;
};

// A connection's mount as the desktop sees it.
struct NetworkMount {
    std::string localPath; // where its files can be read ($XDG_RUNTIME_DIR/gvfs/…)
    std::string name;      // the desktop's name for it ("share on server")
};

// The outcome of a connection attempt: a NetResult, and for ExtendedError the provider's own text
// and name.
struct ConnectOutcome {
    int result = NetResult::Success;
    std::string message;
    std::string provider;
};

// The desktop's network layer: browsing, connecting a share, finding and ending connections. The
// program uses GioNetwork (GIO/GVfs); tests may hand in a fake.
class NetworkProvider {
public:
    using Listed = std::function<void(std::vector<NetworkItem> items)>;

    virtual ~NetworkProvider() = default;

    // Whether the network layer runs at all (false without a session bus or without GVfs).
    virtual bool Available() = 0;
    // Lists the top level (`container` empty: the workgroups, and the servers the desktop found on
    // its own) or the contents of a workgroup (its servers) or of a server (its shares).
    // `containerType` is the container's NetDisplay kind. `done` is called exactly once, later, from
    // the event loop, with what was found; a container that does not answer within the provider's
    // time limit gives what it had by then.
    virtual void List(const std::string& container, int containerType, Listed done) = 0;
    // Stops every listing still running; their `done` still comes, with what they had.
    virtual void CancelListings() = 0;
    // Mounts a share: anonymously when `password` is null (a server that wants a password gives
    // InvalidPassword), else as the user with that password (a refused password gives
    // InvalidPassword again). Waits while events keep being dispatched, within a time limit.
    virtual ConnectOutcome Connect(const std::string& uri, const std::string* password) = 0;
    // The mount of exactly this share; none when it is not mounted.
    virtual std::optional<NetworkMount> FindMount(const std::string& uri) = 0;
    // Unmounts the share; "" when it went (or was not mounted), else the reason it could not.
    virtual std::string Unmount(const std::string& uri) = 0;
};

} // namespace virlo
