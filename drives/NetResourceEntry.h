// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

#include <string>

namespace virlo {

// One enumerated network resource, as the connection dialog lists it.
struct NetResourceEntry {
    static constexpr unsigned kResourceDisk = 1;
    static constexpr unsigned kUsageConnectable = 1;
    static constexpr unsigned kUsageContainer = 2;

    unsigned resourceType = kResourceDisk; // only disk resources are enumerated
    unsigned displayType = NetDisplay::Generic;
    unsigned usage = 0;
    std::string remoteName; // the address: "smb://WORKGROUP", "smb://server", "smb://server/share"

    bool IsContainer() const { return (usage & kUsageContainer) != 0; }
    bool IsConnectable() const { return (usage & kUsageConnectable) != 0; }

    // A share can be connected; everything above it holds further resources.
    static NetResourceEntry Of(const NetworkItem& item)
    {
        NetResourceEntry entry;
        entry.displayType = static_cast<unsigned>(item.displayType);
        entry.usage = item.displayType == NetDisplay::Share ? kUsageConnectable : kUsageContainer;
        entry.remoteName = item.uri;
        return entry;
    }
};

} // namespace virlo
