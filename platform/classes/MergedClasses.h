// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesStore.h"
#include "DesktopClasses.h"

#include <memory>
#include <optional>
#include <string>

namespace virlo {

// The file classes the program works with: its own writable store laid over the desktop's
// associations. A key exists when the store has it, or the desktop has it and the store does not
// hide it; where the store has a key, the key's default value is the store's (even when the store's
// key has none), so the user's own association always beats the desktop's. Subkeys are the union of
// both. Changes go to the store only: the desktop's files are never written.
class MergedClasses : public ClassesView {
public:
    // What removing a key did.
    enum class Removal {
        Removed, // the store's own key is gone; the desktop had no such key
        Hidden,  // the desktop has the key: the store's own key (if any) is gone and the
                 // desktop's is hidden from now on
        Missing, // there was no such key
        Failed,  // the store could not be written
    };

    MergedClasses(ClassesStore store, std::unique_ptr<ClassesView> desktop);
    // The store over the desktop read from `dirs`, which RefreshDesktop can read again.
    MergedClasses(ClassesStore store, XdgDirectories dirs);

    // The user's store (ClassesStore::DefaultPath) over the desktop of the environment.
    static MergedClasses ForUser();

    bool HasKey(const std::string& path) const override;
    std::optional<std::string> DefaultValue(const std::string& path) const override;
    std::vector<std::string> Subkeys(const std::string& path) const override;

    // Makes the key exist: a desktop key the user had removed (hidden) comes back as the desktop
    // has it; a key that exists already stays as it is; anything else is created in the store.
    // False when the store could not be written or the path is the root.
    bool CreateKey(const std::string& path);
    // Sets the key's default value in the store (creating the key there). False when the store
    // could not be written.
    bool SetDefaultValue(const std::string& path, const std::string& value);
    // Several default values in one rewrite of the store: all of them or none.
    bool SetDefaultValues(const std::vector<std::pair<std::string, std::string>>& values);
    // Removes the key with every key below it, as far as this program can: see Removal.
    Removal RemoveKey(const std::string& path);
    // Whether the desktop's associations have the key (shown or hidden), so that removing it can
    // only hide it.
    bool IsDesktopKey(const std::string& path) const { return desktop_->HasKey(path); }

    ClassesStore& Store() { return store_; }
    const ClassesStore& Store() const { return store_; }

    // Reads the desktop's associations again when a mimeapps.list or a desktop entry changed since
    // they were read (see DesktopSourcesStamp), so that what the user set in another program
    // counts without a restart. True when they were read again; always false for classes made
    // over a given desktop view.
    bool RefreshDesktop();

private:
    ClassesStore store_;
    std::unique_ptr<ClassesView> desktop_;
    std::optional<XdgDirectories> dirs_; // where the desktop was read from
    std::string desktopStamp_;           // and what the sources looked like then
};

} // namespace virlo
