// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetResourceEntry.h"
#include "NetworkProvider.h"

#include <functional>
#include <memory>
#include <vector>

namespace virlo {

// EnumerateNetwork, asynchronously: the whole network as a list in which every container comes
// after its contents (a domain after its servers, a server after its shares), so a list that adds
// the entries from the last to the first shows each container above its contents. The top level
// is what the provider finds (workgroups, servers it discovered) followed by the addresses the user
// typed (servers, or shares where an address names one). Every container is listed as soon as it
// is known, each with the provider's time limit; Entries() grows as results arrive and the change
// callback says so. A server that never answers leaves its container without contents, nothing more.
class NetworkEnumeration {
public:
    explicit NetworkEnumeration(NetworkProvider& provider);
    // Stops the listings still running; results that arrive later are dropped.
    ~NetworkEnumeration();
    NetworkEnumeration(const NetworkEnumeration&) = delete;
    NetworkEnumeration& operator=(const NetworkEnumeration&) = delete;

    // Starts the enumeration with the typed addresses; false (nothing started, no entries) when
    // the provider's network layer does not run at all.
    bool Start(const std::vector<std::string>& typedAddresses);
    // Adds one typed address to the top level (once: an address already there is left alone) and
    // lists it when it is a server.
    void AddTyped(const std::string& uri);
    // Called after every change of Entries().
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // The list as it stands: every container after its contents, siblings in the order found.
    std::vector<NetResourceEntry> Entries() const;
    // Containers still being listed.
    int Pending() const { return pending_; }

private:
    struct Node {
        NetResourceEntry entry;
        std::vector<std::unique_ptr<Node>> children;
    };
    // Appends the items under `parent` and lists every new container among them.
    void Add(Node& parent, const std::vector<NetworkItem>& items);
    void ListContents(Node& container);
    bool Known(const std::string& uri) const;
    static void AppendInOrder(const Node& node, std::vector<NetResourceEntry>& list);
    void Changed();

    NetworkProvider& provider_;
    Node found_; // the provider's top level
    Node typed_; // the typed addresses, after it
    int pending_ = 0;
    std::function<void()> onChange_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // gone with this object: late results see it
};

} // namespace virlo
