// SPDX-License-Identifier: GPL-3.0-or-later
#include "GioListing.h"

namespace virlo {

namespace {

// The attributes ItemOf reads from each child: mainly its display name and the target URI that
// GVfs gives.
constexpr const char* kAttributes = "standard::name,standard::display-name,standard::type,standard::target-uri";
// How many children each next_files request asks for; a request that returns none ends the
// listing.
constexpr int kBatch = 64;

std::string Scheme(const std::string& uri)
{
    const size_t colon = uri.find(':');
    return colon == std::string::npos ? std::string() : uri.substr(0, colon);
}

// "smb://host/…" has a host; "smb:///" (the network's own root) has none.
bool HasHost(const std::string& uri)
{
    const size_t start = uri.find("://");
    return start != std::string::npos && start + 3 < uri.size() && uri[start + 3] != '/';
}

} // namespace

std::string WithoutTrailingSlash(std::string uri)
{
    while (uri.size() > 1 && uri.back() == '/' && !uri.ends_with("://"))
        uri.pop_back();
    return uri;
}

GObjectPtr<GCancellable> GioListing::Start(const std::string& containerUri, int containerType, int timeoutMs,
                                           NetworkProvider::Listed done)
{
    auto* listing = new GioListing(containerUri, containerType, std::move(done));
    // The caller gets its own reference to the cancellable, valid after the listing deletes
    // itself. GioNetwork's Listings::Track takes a reference count of 1 to mean this listing has
    // finished.
    GObjectPtr<GCancellable> stop(G_CANCELLABLE(g_object_ref(listing->cancellable_.get())));
    // OnTimeout receives the raw object. Finish removes this source, so the timer never fires on a
    // deleted listing.
    listing->timer_ = g_timeout_add(guint(timeoutMs), OnTimeout, listing);
    listing->Enumerate();
    return stop;
}

GioListing::GioListing(const std::string& containerUri, int containerType, NetworkProvider::Listed done)
    : uri_(containerUri), type_(containerType), file_(g_file_new_for_uri(containerUri.c_str())),
      cancellable_(g_cancellable_new()), anonymous_(GioMountOperation::Purpose::Browse, nullptr, g_get_user_name()), done_(std::move(done))
{
}

std::optional<NetworkItem> GioListing::ItemOf(const std::string& containerUri, int containerType,
                                              GFileInfo* child)
{
    const std::string name = g_file_info_get_display_name(child);
    const char* target = g_file_info_get_attribute_string(child, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI);
    const std::string targetUri = target ? WithoutTrailingSlash(target) : std::string();
    if (containerType == NetDisplay::Server) {
        if (name.ends_with('$'))
            return std::nullopt; // administrative shares (IPC$, C$)
        // A share is the server's address and the share's name: the target GVfs gives names the
        // share well but drops the server's port.
        const std::string segment = targetUri.empty() ? TakeString(g_uri_escape_string(name.c_str(), nullptr, FALSE))
                                                      : targetUri.substr(targetUri.rfind('/') + 1);
        return NetworkItem {WithoutTrailingSlash(containerUri) + "/" + segment, NetDisplay::Share};
    }
    if (Scheme(containerUri) == "dns-sd") {
        // What the desktop found by DNS-SD: only Windows file servers are ours.
        if (Scheme(targetUri) != "smb" || !HasHost(targetUri))
            return std::nullopt;
        return NetworkItem {targetUri, NetDisplay::Server};
    }
    // The network's workgroups, or a workgroup's servers.
    const int kind = containerType == NetDisplay::Domain ? NetDisplay::Server : NetDisplay::Domain;
    if (!targetUri.empty() && HasHost(targetUri))
        return NetworkItem {targetUri, kind};
    return NetworkItem {"smb://" + TakeString(g_uri_escape_string(name.c_str(), nullptr, FALSE)), kind};
}

void GioListing::Enumerate()
{
    // callOut_ marks a GIO call as pending, so Finish leaves the object alive for the callback
    // that will still use it.
    callOut_ = true;
    g_file_enumerate_children_async(file_.get(), kAttributes, G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT,
                                    cancellable_.get(), OnEnumerated, this);
}

void GioListing::NextBatch()
{
    callOut_ = true;
    g_file_enumerator_next_files_async(enumerator_.get(), kBatch, G_PRIORITY_DEFAULT, cancellable_.get(), OnBatch,
                                       this);
}

bool GioListing::Returned()
{
    // Clears the pending mark. If Finish already ran, for example on timeout, the object was kept
    // only for this callback: it is deleted, and the caller must not touch it again.
    callOut_ = false;
    if (!finished_)
        return true;
    delete this;
    return false;
}

void GioListing::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (timer_)
        g_source_remove(timer_);
    timer_ = 0;
    // done_ and items_ move into locals before the possible delete, so `done` runs after the
    // object may already be gone. finished_ makes a second Finish a no-op.
    NetworkProvider::Listed done = std::move(done_);
    const std::vector<NetworkItem> items = std::move(items_);
    // With a call still out, deletion waits for its callback, through Returned.
    if (!callOut_)
        delete this;
    done(items);
}

void GioListing::OnEnumerated(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    // The finish call runs before Returned, so even after the listing has finished, the result is
    // consumed and any enumerator is released by its GObjectPtr.
    GObjectPtr<GFileEnumerator> enumerator(g_file_enumerate_children_finish(G_FILE(source), result, &error));
    GErrorPtr owned(error);
    auto* listing = static_cast<GioListing*>(self);
    if (!listing->Returned())
        return;
    // Mounting is tried once. If enumerating after the mount still reports NOT_MOUNTED, the
    // listing goes on to Finish.
    if (owned && g_error_matches(owned.get(), G_IO_ERROR, G_IO_ERROR_NOT_MOUNTED) && !listing->mountTried_) {
        listing->mountTried_ = true;
        listing->callOut_ = true;
        g_file_mount_enclosing_volume(listing->file_.get(), G_MOUNT_MOUNT_NONE, listing->anonymous_.Get(),
                                      listing->cancellable_.get(), OnMounted, listing);
        return;
    }
    // Any other error ends the listing with whatever items were gathered, which here is none.
    if (!enumerator) {
        listing->Finish();
        return;
    }
    listing->enumerator_ = std::move(enumerator);
    listing->NextBatch();
}

void GioListing::OnMounted(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    const bool mounted = g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
    GErrorPtr owned(error);
    auto* listing = static_cast<GioListing*>(self);
    if (!listing->Returned())
        return;
    // ALREADY_MOUNTED counts as success. With no error, g_error_matches is false, so only a failed
    // mount reaches Finish.
    if (mounted || g_error_matches(owned.get(), G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED))
        listing->Enumerate();
    else
        listing->Finish();
}

void GioListing::OnBatch(GObject* source, GAsyncResult* result, gpointer self)
{
    // Errors are not examined: a failed batch returns no list and ends the listing as if every
    // child had been read.
    GList* infos = g_file_enumerator_next_files_finish(G_FILE_ENUMERATOR(source), result, nullptr);
    auto* listing = static_cast<GioListing*>(self);
    if (!listing->Returned()) {
        g_list_free_full(infos, g_object_unref);
        return;
    }
    for (GList* i = infos; i; i = i->next)
        if (auto item = ItemOf(listing->uri_, listing->type_, G_FILE_INFO(i->data)))
            listing->items_.push_back(*item);
    g_list_free_full(infos, g_object_unref);
    if (infos)
        listing->NextBatch();
    else
        listing->Finish();
}

gboolean GioListing::OnTimeout(gpointer self)
{
    auto* listing = static_cast<GioListing*>(self);
    // timer_ is cleared first because returning G_SOURCE_REMOVE removes this source already, and
    // Finish must not remove it a second time.
    listing->timer_ = 0;
    // The call still out comes back cancelled later; the caller need not wait for it.
    g_cancellable_cancel(listing->cancellable_.get());
    listing->Finish();
    return G_SOURCE_REMOVE;
}

} // namespace virlo
