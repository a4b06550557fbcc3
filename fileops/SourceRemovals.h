// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DirectoryHandle.h"
#include "FileIdentity.h"

#include <map>
#include <string>
#include <vector>

namespace virlo {

class TransferReport;

// The sources of a move to another file system, removed only once their copies are on the disk.
// Copies are written without flushing each; Flush makes every target file system write out what it
// holds (one syncfs for the batch instead of two fsync calls per file), then removes each queued
// source that is still the version that was copied. A source that changed meanwhile, or that
// cannot be removed, is kept and reported; one that is already gone is passed over, and its copy
// stays. Source directories queued behind their files go after them (and stay when anything was
// kept in them). A batch is flushed when it grows large, when the owner asks, and at the latest
// when this object goes, so a move that ends in any way leaves every file in one place or both.
class SourceRemovals {
public:
    explicit SourceRemovals(TransferReport& report) : report_(report) {}
    ~SourceRemovals() { Flush(); }
    SourceRemovals(const SourceRemovals&) = delete;
    SourceRemovals& operator=(const SourceRemovals&) = delete;

    // Queues the source `name` of `dir`, copied as `copied` into the directory `target`; flushes
    // the batch when it has grown large.
    void AddFile(const DirectoryHandle& dir, const std::string& name, const FileVersion& copied,
                 const DirectoryHandle& target);
    // Removes the source directory `name` of `parent` once the files queued before it are gone: at
    // once when none are waiting.
    void AddDirectory(const DirectoryHandle& parent, const std::string& name);
    void Flush();

private:
    struct Removal {
        DirectoryHandle dir;
        std::string name;
        FileVersion copied;
        bool directory;
    };

    void Remove(const Removal& removal);
    int SyncTargets();

    TransferReport& report_;
    std::vector<Removal> pending_;
    std::map<dev_t, DirectoryHandle> targets_; // one open directory on each target file system
    size_t pendingFiles_ = 0;
    off_t pendingBytes_ = 0;
};

} // namespace virlo
