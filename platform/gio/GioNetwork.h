// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

#include <memory>

namespace virlo {

// The network through GIO and GVfs, the desktop's own network layer: "smb://" lists the workgroups,
// "smb://WORKGROUP" its servers, "smb://SERVER" its shares, "dns-sd://local/" the Windows file
// servers DNS-SD found. A connection is a GVfs mount of the share; its files are read through
// gvfsd-fuse's local path. GIO errors become results: permission denied 5, not found and unknown
// host 67, already mounted 85, a password wanted or refused 86, anything else 1208 with GIO's own
// message (provider "Network"). Use it on the thread that runs GLib's default main context.
class GioNetwork : public NetworkProvider {
public:
    explicit GioNetwork(int listTimeoutMs = kListTimeoutMs, int connectTimeoutMs = kConnectTimeoutMs);
    ~GioNetwork() override;

    bool Available() override;
    void List(const std::string& container, int containerType, Listed done) override;
    void CancelListings() override;
    ConnectOutcome Connect(const std::string& uri, const std::string* password) override;
    std::optional<NetworkMount> FindMount(const std::string& uri) override;
    std::string Unmount(const std::string& uri) override;

    static constexpr int kListTimeoutMs = 10000;
    static constexpr int kConnectTimeoutMs = 30000;
    static constexpr const char* kProviderName = "Network";

private:
    struct Listings; // GLib's types stay out of this header, which Qt code includes

    int listTimeoutMs_;
    int connectTimeoutMs_;
    std::unique_ptr<Listings> listings_; // the listings that may still run
};

} // namespace virlo
