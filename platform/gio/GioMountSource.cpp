// SPDX-License-Identifier: GPL-3.0-or-later
#include "GioMountSource.h"

#include "GioAsync.h"
#include "GioPtr.h"

#include <gio/gunixmounts.h>
#include <sys/stat.h>

namespace virlo {

namespace {

bool HasOption(const char* options, const std::string& option)
{
    // Null options count as an empty list.
    const std::string text = options ? options : "";
    size_t start = 0;
    // Each comma-separated field must equal the option, or begin with "option=". Example:
    // "uid=1000,x-gvfs-hide" matches "x-gvfs-hide" in the second field; "rw,x-foo=bar" matches
    // "x-foo".
    while (start <= text.size()) {
        // For the last field, find returns npos, and min turns it into the string's end.
        const size_t end = std::min(text.find(',', start), text.size());
        if (text.compare(start, end - start, option) == 0 || text.compare(start, option.size() + 1, option + "=") == 0)
            return true;
        // After the last field, start becomes size + 1 and the loop ends.
        start = end + 1;
    }
    return false;
}

// GIO's own rule: a mount inside a directory whose name begins with "." was put there to stay out
// of sight.
bool InDotDirectory(const std::string& mountPoint)
{
    // Any path component starting with ".", such as "/home/u/.cache/mnt", hides the mount.
    return mountPoint.find("/.") != std::string::npos;
}

bool IsNonDirectory(const std::string& path)
{
    struct stat st {};
    // A path that cannot be stat'ed gives false, so it is not marked as a non-directory.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The key a volume is found again by: its device, else its UUID, else its name.
std::string VolumeKey(GVolume* volume)
{
    // The first non-empty identifier wins, for example "/dev/sdb1". The name is used only when the
    // volume has neither a device nor a UUID.
    for (const char* kind : {G_VOLUME_IDENTIFIER_KIND_UNIX_DEVICE, G_VOLUME_IDENTIFIER_KIND_UUID})
        if (std::string id = TakeString(g_volume_get_identifier(volume, kind)); !id.empty())
            return id;
    return TakeString(g_volume_get_name(volume));
}

GObjectPtr<GVolume> FindVolume(GVolumeMonitor* monitor, const std::string& key)
{
    GList* volumes = g_volume_monitor_get_volumes(monitor);
    GVolume* found = nullptr;
    for (GList* v = volumes; v; v = v->next)
        if (!found && VolumeKey(G_VOLUME(v->data)) == key)
            found = G_VOLUME(g_object_ref(v->data));
    g_list_free_full(volumes, g_object_unref);
    return GObjectPtr<GVolume>(found);
}

} // namespace

GioMountSource::GioMountSource(BlockDevice devices) : devices_(std::move(devices)) {}

std::vector<MountRecord> GioMountSource::Mounts()
{
    // Kernel mounts come first so AddVolumeMonitorMounts can replace their names with the
    // desktop's.
    std::vector<MountRecord> records = KernelMounts();
    AddVolumeMonitorMounts(records);
    return records;
}

std::vector<MountRecord> GioMountSource::KernelMounts() const
{
    std::vector<MountRecord> records;
    GList* mounts = g_unix_mounts_get(nullptr);
    for (GList* m = mounts; m; m = m->next) {
        auto* entry = static_cast<GUnixMountEntry*>(m->data);
        MountRecord r;
        r.mountPoint = g_unix_mount_get_mount_path(entry);
        r.fsType = g_unix_mount_get_fs_type(entry);
        r.device = g_unix_mount_get_device_path(entry);
        r.name = TakeString(g_unix_mount_guess_name(entry));
        r.hiddenByDesktop = HasOption(g_unix_mount_get_options(entry), "x-gvfs-hide") || InDotDirectory(r.mountPoint);
        // Only file systems on block devices are looked at more closely: a network file system's
        // mount point could hang a stat while its server is away.
        if (r.device.rfind("/dev/", 0) == 0) {
            r.notDirectory = IsNonDirectory(r.mountPoint);
            // The removable flag comes from sysfs through BlockDevice; a volume label is looked up
            // only for devices that are not removable.
            r.removableDevice = devices_.IsRemovable(r.device);
            if (!r.removableDevice)
                r.volumeLabel = devices_.Label(r.device);
        }
        records.push_back(std::move(r));
    }
    // Each entry is freed with g_unix_mount_free through a cast to the list's destroy function
    // type.
    g_list_free_full(mounts, reinterpret_cast<GDestroyNotify>(g_unix_mount_free));
    return records;
}

void GioMountSource::AddVolumeMonitorMounts(std::vector<MountRecord>& records) const
{
    GObjectPtr<GVolumeMonitor> monitor(g_volume_monitor_get());
    GList* mounts = g_volume_monitor_get_mounts(monitor.get());
    for (GList* m = mounts; m; m = m->next) {
        GMount* mount = G_MOUNT(m->data);
        GObjectPtr<GFile> root(g_mount_get_root(mount));
        const std::string name = TakeString(g_mount_get_name(mount));
        const std::string path = TakeString(g_file_get_path(root.get()));
        // A native root is a kernel mount already in records. Matching Mounted records only take
        // the desktop's name, and no record is added.
        if (g_file_is_native(root.get())) {
            // A mount of the kernel's table: the desktop's name for it is the better fallback label.
            for (MountRecord& r : records)
                if (r.kind == MountRecord::Kind::Mounted && r.mountPoint == path)
                    r.name = name;
            continue;
        }
        // Mounts that are not native and have no local path are skipped.
        if (path.empty())
            continue; // no local path to show it by
        MountRecord r;
        r.kind = MountRecord::Kind::DesktopMount;
        r.mountPoint = path;
        r.uri = TakeString(g_file_get_uri(root.get()));
        r.fsType = TakeString(g_file_get_uri_scheme(root.get()));
        r.name = name;
        records.push_back(std::move(r));
    }
    g_list_free_full(mounts, g_object_unref);

    GList* volumes = g_volume_monitor_get_volumes(monitor.get());
    for (GList* v = volumes; v; v = v->next) {
        GVolume* volume = G_VOLUME(v->data);
        // The temporary GObjectPtr drops the mount reference at once. Volumes that are already
        // mounted, or that cannot be mounted, are skipped.
        if (GObjectPtr<GMount>(g_volume_get_mount(volume)) || !g_volume_can_mount(volume))
            continue;
        MountRecord r;
        r.kind = MountRecord::Kind::UnmountedVolume;
        r.device = TakeString(g_volume_get_identifier(volume, G_VOLUME_IDENTIFIER_KIND_UNIX_DEVICE));
        r.name = TakeString(g_volume_get_name(volume));
        // Every unmounted volume from the monitor is marked removable, without asking sysfs.
        r.removableDevice = true;
        // The key is what MountVolume receives back to find this volume again.
        r.volumeKey = VolumeKey(volume);
        records.push_back(std::move(r));
    }
    g_list_free_full(volumes, g_object_unref);
}

MountSource::MountOutcome GioMountSource::MountVolume(const std::string& volumeKey)
{
    GObjectPtr<GVolumeMonitor> monitor(g_volume_monitor_get());
    // The volume is looked up again by its key because the monitor's list may have changed since
    // Mounts ran.
    GObjectPtr<GVolume> volume = FindVolume(monitor.get(), volumeKey);
    if (!volume)
        return {false, {}, "The volume " + volumeKey + " is no longer there."};
    GioAsync call(kMountTimeoutMs);
    // No mount operation is passed, so GIO has nothing that answers questions for this mount.
    g_volume_mount(volume.get(), G_MOUNT_MOUNT_NONE, nullptr, call.Cancellable(), GioAsync::Callback, call.Token());
    // Blocks while dispatching GLib events for up to kMountTimeoutMs.
    GAsyncResult* result = call.Wait();
    if (!result)
        return {false, {}, call.TimeoutMessage()};
    GError* error = nullptr;
    if (!g_volume_mount_finish(volume.get(), result, &error))
        return {false, {}, GioAsync::Message(error)};
    // The path comes from the new mount's root; it is empty when there is no mount or the root has
    // no local path.
    GObjectPtr<GMount> mount(g_volume_get_mount(volume.get()));
    GObjectPtr<GFile> root(mount ? g_mount_get_root(mount.get()) : nullptr);
    const std::string path = root ? TakeString(g_file_get_path(root.get())) : std::string();
    if (path.empty())
        return {false, {}, "The volume " + volumeKey + " was mounted without a local path."};
    return {true, path, {}};
}

} // namespace virlo
