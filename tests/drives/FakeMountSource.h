// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MountSource.h"

#include <string>
#include <vector>

namespace virlo::test {

// Hands out the records a test made up and records which volumes were mounted; a mount answers
// `outcome`.
class FakeMountSource : public MountSource {
public:
    std::vector<MountRecord> records;
    MountOutcome outcome;
    std::vector<std::string> mounted;

    std::vector<MountRecord> Mounts() override { return records; }
    MountOutcome MountVolume(const std::string& volumeKey) override
    {
        mounted.push_back(volumeKey);
        return outcome;
    }

    static MountRecord Mounted(std::string mountPoint, std::string fsType, std::string device = "/dev/sda1")
    {
        MountRecord r;
        r.mountPoint = std::move(mountPoint);
        r.fsType = std::move(fsType);
        r.device = std::move(device);
        return r;
    }
    static MountRecord Unmounted(std::string device, std::string name, std::string key)
    {
        MountRecord r;
        r.kind = MountRecord::Kind::UnmountedVolume;
        r.device = std::move(device);
        r.name = std::move(name);
        r.volumeKey = std::move(key);
        return r;
    }
};

} // namespace virlo::test
