// SPDX-License-Identifier: GPL-3.0-or-later
#include "GioNetwork.h"

#include "GioAsync.h"
#include "GioListing.h"
#include "GioMountOperation.h"

#include <algorithm>
#include <memory>

namespace virlo {

namespace {

// The user a password is given for: the one the address names, else the local user.
std::string UserFor(const std::string& uri)
{
    GUri* parsed = g_uri_parse(uri.c_str(), G_URI_FLAGS_NONE, nullptr);
    const char* user = parsed ? g_uri_get_user(parsed) : nullptr;
    std::string name = user && *user ? user : g_get_user_name();
    if (parsed)
        g_uri_unref(parsed);
    return name;
}

ConnectOutcome OutcomeOf(GError* error, bool refused)
{
    GErrorPtr owned(error);
    if (refused)
        return {NetResult::InvalidPassword, {}, {}};
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_PERMISSION_DENIED: return {NetResult::AccessDenied, {}, {}};
        case G_IO_ERROR_NOT_FOUND:
        case G_IO_ERROR_HOST_NOT_FOUND: return {NetResult::BadNetName, {}, {}};
        case G_IO_ERROR_ALREADY_MOUNTED: return {NetResult::AlreadyAssigned, {}, {}};
        default: break;
        }
    }
    return {NetResult::ExtendedError, error->message, GioNetwork::kProviderName};
}

// The mount of exactly this share, not of a server or a share above it; none when it is not
// mounted.
GObjectPtr<GMount> MountOf(const std::string& uri)
{
    GObjectPtr<GFile> file(g_file_new_for_uri(uri.c_str()));
    GObjectPtr<GMount> mount(g_file_find_enclosing_mount(file.get(), nullptr, nullptr));
    if (!mount)
        return nullptr;
    GObjectPtr<GFile> root(g_mount_get_root(mount.get()));
    if (WithoutTrailingSlash(TakeString(g_file_get_uri(root.get()))) != WithoutTrailingSlash(uri))
        return nullptr;
    return mount;
}

} // namespace

struct GioNetwork::Listings {
    std::vector<GObjectPtr<GCancellable>> running;

    void Track(GObjectPtr<GCancellable> listing)
    {
        // Listings that finished hold no reference of their own any more.
        std::erase_if(running, [](const GObjectPtr<GCancellable>& c) { return G_OBJECT(c.get())->ref_count == 1; });
        running.push_back(std::move(listing));
    }
};

GioNetwork::GioNetwork(int listTimeoutMs, int connectTimeoutMs)
    : listTimeoutMs_(listTimeoutMs), connectTimeoutMs_(connectTimeoutMs), listings_(std::make_unique<Listings>())
{
}

GioNetwork::~GioNetwork()
{
    CancelListings();
}

bool GioNetwork::Available()
{
    const gchar* const* schemes = g_vfs_get_supported_uri_schemes(g_vfs_get_default());
    for (; schemes && *schemes; ++schemes)
        if (g_str_equal(*schemes, "smb"))
            return true;
    return false;
}

void GioNetwork::List(const std::string& container, int containerType, Listed done)
{
    if (!container.empty()) {
        listings_->Track(GioListing::Start(container, containerType, listTimeoutMs_, std::move(done)));
        return;
    }
    // The top level: the workgroups and the servers DNS-SD found, handed on together. DNS-SD is
    // asked directly rather than through network:///, which also mounts the default workgroup: GVfs
    // browses every server in one process, and a workgroup switches that process's Samba client to
    // SMB1 for good, so servers that speak SMB2 and newer only could no longer be listed.
    struct Top {
        int pending = 2;
        std::vector<NetworkItem> items;
        Listed done;
    };
    auto top = std::make_shared<Top>();
    top->done = std::move(done);
    const auto collect = [top](std::vector<NetworkItem> items) {
        top->items.insert(top->items.end(), items.begin(), items.end());
        if (--top->pending == 0)
            top->done(std::move(top->items));
    };
    listings_->Track(GioListing::Start("smb://", NetDisplay::Generic, listTimeoutMs_, collect));
    listings_->Track(GioListing::Start("dns-sd://local/", NetDisplay::Generic, listTimeoutMs_, collect));
}

void GioNetwork::CancelListings()
{
    for (const GObjectPtr<GCancellable>& listing : listings_->running)
        g_cancellable_cancel(listing.get());
    listings_->running.clear();
}

ConnectOutcome GioNetwork::Connect(const std::string& uri, const std::string* password)
{
    GObjectPtr<GFile> share(g_file_new_for_uri(uri.c_str()));
    GioMountOperation answers(GioMountOperation::Purpose::Connect, password, UserFor(uri));
    GioAsync call(connectTimeoutMs_);
    g_file_mount_enclosing_volume(share.get(), G_MOUNT_MOUNT_NONE, answers.Get(), call.Cancellable(),
                                  GioAsync::Callback, call.Token());
    GAsyncResult* result = call.Wait();
    if (!result)
        return {NetResult::ExtendedError, call.TimeoutMessage(), kProviderName};
    GError* error = nullptr;
    if (!g_file_mount_enclosing_volume_finish(share.get(), result, &error))
        return OutcomeOf(error, answers.Refused());
    const std::optional<NetworkMount> mount = FindMount(uri);
    if (!mount || mount->localPath.empty()) {
        // Without gvfsd-fuse nothing could read the share's files: no use keeping it.
        Unmount(uri);
        return {NetResult::ExtendedError, "The share " + uri + " has no local path (gvfsd-fuse is not running).",
                kProviderName};
    }
    return {};
}

std::optional<NetworkMount> GioNetwork::FindMount(const std::string& uri)
{
    GObjectPtr<GMount> mount = MountOf(uri);
    if (!mount)
        return std::nullopt;
    GObjectPtr<GFile> root(g_mount_get_root(mount.get()));
    return NetworkMount {TakeString(g_file_get_path(root.get())), TakeString(g_mount_get_name(mount.get()))};
}

std::string GioNetwork::Unmount(const std::string& uri)
{
    GObjectPtr<GMount> mount = MountOf(uri);
    if (!mount)
        return {};
    GioAsync call(connectTimeoutMs_);
    g_mount_unmount_with_operation(mount.get(), G_MOUNT_UNMOUNT_NONE, nullptr, call.Cancellable(),
                                   GioAsync::Callback, call.Token());
    GAsyncResult* result = call.Wait();
    if (!result)
        return call.TimeoutMessage();
    GError* error = nullptr;
    if (!g_mount_unmount_with_operation_finish(mount.get(), result, &error))
        return GioAsync::Message(error);
    return {};
}

} // namespace virlo
