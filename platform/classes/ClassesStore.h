// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesView.h"

#include <map>

namespace virlo {

// The program's own writable file classes: keys and their default values in a small text file
// (one "[key\path]" section per key, its default value on a "@=" line). Every call reads the file
// afresh, as another instance may have changed it, and every change rewrites it atomically.
// A missing file is an empty store.
class ClassesStore : public ClassesView {
public:
    explicit ClassesStore(std::string filePath);

    // $VIRLO_CLASSES when set, else $XDG_CONFIG_HOME/virlo/classes.ini (~/.config/virlo/...).
    static std::string DefaultPath();
    const std::string& FilePath() const { return filePath_; }

    bool HasKey(const std::string& path) const override;
    std::optional<std::string> DefaultValue(const std::string& path) const override;
    std::vector<std::string> Subkeys(const std::string& path) const override;

    // Creates the key and every missing key above it. False for the root or when the file could
    // not be written.
    bool CreateKey(const std::string& path);
    // Creates the key as above and sets its default value (a line break is kept, escaped).
    bool SetDefaultValue(const std::string& path, const std::string& value);
    // Deletes the key with every key below it. False when there was no such key or the file
    // could not be written.
    bool DeleteKey(const std::string& path);

private:
    struct Key {
        std::string path; // as created
        std::optional<std::string> value;
    };
    // Keyed by the folded path, so lookups ignore case.
    using Keys = std::map<std::string, Key>;

    Keys Load() const;
    bool Save(const Keys& keys) const;
    static void AddWithParents(Keys& keys, const std::string& path);
    static std::string FoldedPath(const std::string& path);

    std::string filePath_;
};

} // namespace virlo
