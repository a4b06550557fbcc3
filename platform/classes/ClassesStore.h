// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassesView.h"
#include "FileSnapshot.h"

#include <map>

namespace virlo {

// The program's own writable file classes: keys and their default values in a small text file
// (one "[key\path]" section per key, its default value on a "@=" line). Every call sees the file as
// it is now, as another instance may have changed it (it is parsed again only when it changed), and
// every change rewrites it atomically. A missing file is an empty store.
//
// The store also remembers which keys of the layer below it (the desktop's associations) the user
// removed: such a key is "hidden" ("[-key\path]" sections), with everything below it. The store
// cannot delete the desktop's keys; MergedClasses leaves hidden ones out of the merged view.
class ClassesStore : public ClassesView {
public:
    explicit ClassesStore(std::string filePath);

    // $VIRLO_CLASSES when set, else $XDG_CONFIG_HOME/virlo/classes.ini (~/.config/virlo/...).
    static std::string DefaultPath();
    const std::string& FilePath() const { return file_.Path(); }

    // Whether the file can be read: true when it is missing (an empty store) or a readable regular
    // file; false for anything else (a directory, a file without read permission).
    bool IsReadable() const;

    bool HasKey(const std::string& path) const override;
    std::optional<std::string> DefaultValue(const std::string& path) const override;
    std::vector<std::string> Subkeys(const std::string& path) const override;

    // Whether the key exists, its default value and whether the lower layer's key at the path is
    // hidden (its path or the path of a key above it was hidden by DeleteAndHide), from one look
    // at the file. The root always exists, without a value, and is never hidden.
    struct Lookup {
        bool exists = false;
        std::optional<std::string> value; // nothing when the key is missing or has none
        bool hidden = false;
    };
    Lookup Find(const std::string& path) const;

    // Creates the key and every missing key above it. False for the root or when the file could
    // not be written.
    bool CreateKey(const std::string& path);
    // Creates the key as above and sets its default value (a line break is kept, escaped).
    bool SetDefaultValue(const std::string& path, const std::string& value);
    // Sets several default values as above in one rewrite: all of them are written or none.
    bool SetDefaultValues(const std::vector<std::pair<std::string, std::string>>& values);
    // Deletes the key with every key below it. False when there was no such key or the file
    // could not be written.
    bool DeleteKey(const std::string& path);

    // Whether exactly `path` was hidden, so that Unhide shows it again.
    bool IsHiddenItself(const std::string& path) const;
    // Erases from `names` (names of subkeys of `parent`) those whose keys are hidden (see
    // Lookup), all judged by one look at the file.
    void EraseHidden(const std::string& parent, std::vector<std::string>& names) const;
    // Deletes the store's own key at `path` with every key below it, if there is one, and hides
    // the lower layer's keys at and below `path`, in one rewrite. False for the root or when the
    // file could not be written.
    bool DeleteAndHide(const std::string& path);
    // Shows the lower layer's key at `path` again (only a hiding of exactly this path is undone).
    // False when it was not hidden or the file could not be written.
    bool Unhide(const std::string& path);

private:
    struct Key {
        std::string path; // as created
        std::optional<std::string> value;
    };
    struct Contents {
        std::map<std::string, Key> keys;           // by folded path, so lookups ignore case
        std::map<std::string, std::string> hidden; // folded path -> path as hidden
    };

    // The file as it is now, parsed.
    const Contents& Current() const;
    static Contents Parse(const std::string& text);
    bool Save(const Contents& contents);
    static void AddWithParents(Contents& contents, const std::string& path);
    static void EraseWithSubkeys(Contents& contents, const std::string& folded);

    mutable FileSnapshot file_;
    mutable Contents contents_;
};

} // namespace virlo
