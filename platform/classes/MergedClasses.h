// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesStore.h"
#include "DesktopClasses.h"

#include <memory>

namespace virlo {

// The file classes the program works with: its own writable store laid over the desktop's
// associations. A key exists when either has it; where the store has a key, the key's default value
// is the store's (even when the store's key has none), so the user's own association always beats
// the desktop's. Subkeys are the union of both. Changes go to the store only.
class MergedClasses : public ClassesView {
public:
    MergedClasses(ClassesStore store, std::unique_ptr<ClassesView> desktop);

    // The user's store (ClassesStore::DefaultPath) over the desktop of the environment.
    static MergedClasses ForUser();

    bool HasKey(const std::string& path) const override;
    std::optional<std::string> DefaultValue(const std::string& path) const override;
    std::vector<std::string> Subkeys(const std::string& path) const override;

    ClassesStore& Store() { return store_; }

private:
    ClassesStore store_;
    std::unique_ptr<ClassesView> desktop_;
};

} // namespace virlo
