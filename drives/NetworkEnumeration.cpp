// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkEnumeration.h"

namespace virlo {

namespace {

// "smb://server/share" names a share; "smb://server" a server.
NetworkItem TypedItem(const std::string& uri)
{
    const size_t start = uri.find("://");
    const size_t slash = start == std::string::npos ? std::string::npos : uri.find('/', start + 3);
    return {uri, slash == std::string::npos ? NetDisplay::Server : NetDisplay::Share};
}

} // namespace

NetworkEnumeration::NetworkEnumeration(NetworkProvider& provider) : provider_(provider) {}

NetworkEnumeration::~NetworkEnumeration()
{
    // CancelListings is called only while listings are outstanding. Callbacks that come later find
    // alive_ gone.
    if (pending_ > 0)
        provider_.CancelListings();
}

bool NetworkEnumeration::Start(const std::vector<std::string>& typedAddresses)
{
    // Nothing is requested and pending_ stays 0, so Pending() reports nothing in progress.
    if (!provider_.Available())
        return false;
    // The top-level listing counts as pending until its callback runs.
    ++pending_;
    // The callback holds only a weak copy. Once this object is destroyed, alive_ is released and a
    // late callback returns before touching the object.
    const std::weak_ptr<bool> alive = alive_;
    // An empty name with Generic asks the provider for its top level.
    provider_.List({}, NetDisplay::Generic, [this, alive](std::vector<NetworkItem> items) {
        if (alive.expired())
            return;
        --pending_;
        Add(found_, items);
        Changed();
    });
    // Typed addresses go in right away. Provider results that arrive later skip any uri already
    // known this way.
    for (const std::string& address : typedAddresses)
        AddTyped(address);
    return true;
}

void NetworkEnumeration::AddTyped(const std::string& uri)
{
    // Known looks through both trees, so an address that was found or typed anywhere is never
    // added a second time.
    if (Known(uri))
        return;
    Add(typed_, {TypedItem(uri)});
    Changed();
}

bool NetworkEnumeration::Known(const std::string& uri) const
{
    for (const NetResourceEntry& entry : Entries())
        if (entry.remoteName == uri)
            return true;
    return false;
}

void NetworkEnumeration::Add(Node& parent, const std::vector<NetworkItem>& items)
{
    for (const NetworkItem& item : items) {
        // A server the user typed may also be found on the network: it is listed once.
        if (&parent == &found_ && Known(item.uri))
            continue;
        // Each node lives on the heap, so its address stays fixed while the parent's vector grows.
        // ListContents relies on that.
        auto node = std::make_unique<Node>();
        node->entry = NetResourceEntry::Of(item);
        Node& added = *node;
        parent.children.push_back(std::move(node));
        // Every container, meaning anything other than a share, is listed as soon as it is added,
        // so the tree grows one level per answer.
        if (added.entry.IsContainer())
            ListContents(added);
    }
}

void NetworkEnumeration::ListContents(Node& container)
{
    ++pending_;
    const std::weak_ptr<bool> alive = alive_;
    Node* node = &container; // nodes never move: the tree holds them by pointer
    provider_.List(container.entry.remoteName, static_cast<int>(container.entry.displayType),
                   [this, alive, node](std::vector<NetworkItem> items) {
                       if (alive.expired())
                           return;
                       // pending_ goes down before Add, which raises it again for each new
                       // container. Pending() therefore counts only listings still outstanding.
                       --pending_;
                       Add(*node, items);
                       Changed();
                   });
}

void NetworkEnumeration::AppendInOrder(const Node& node, std::vector<NetResourceEntry>& list)
{
    for (const auto& child : node.children) {
        AppendInOrder(*child, list); // a container's contents first,
        list.push_back(child->entry); // then the container itself
    }
}

std::vector<NetResourceEntry> NetworkEnumeration::Entries() const
{
    std::vector<NetResourceEntry> list;
    // Found entries come before typed ones. E.g. a server S with shares A and B gives A, B, S.
    AppendInOrder(found_, list);
    AppendInOrder(typed_, list);
    return list;
}

void NetworkEnumeration::Changed()
{
    // With no callback set, a change is simply not reported.
    if (onChange_)
        onChange_();
}

} // namespace virlo
