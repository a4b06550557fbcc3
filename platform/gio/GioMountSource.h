// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BlockDevice.h"
#include "MountSource.h"

namespace virlo {

// The mount list as the desktop's GIO sees it: the kernel's mount table (g_unix_mounts_get), the
// volume monitor's mounts of the desktop's virtual file system (network shares, phones: those with
// a local FUSE path) and the volumes it offers unmounted (USB sticks and cards the desktop has not
// mounted, where udisks2 runs). Labels and the removable flag come from the block devices. Use it
// on the thread that runs GLib's default main context (the UI thread).
class GioMountSource : public MountSource {
public:
    explicit GioMountSource(BlockDevice devices = BlockDevice());

    std::vector<MountRecord> Mounts() override;
    // Mounts through the volume monitor (udisks2 asks for authorisation itself where it must). A
    // volume that is gone or cannot be mounted gives GIO's message; a mount that has not finished
    // after kMountTimeoutMs is cancelled.
    MountOutcome MountVolume(const std::string& volumeKey) override;

    static constexpr int kMountTimeoutMs = 120000;

private:
    std::vector<MountRecord> KernelMounts() const;
    void AddVolumeMonitorMounts(std::vector<MountRecord>& records) const;

    BlockDevice devices_;
};

} // namespace virlo
