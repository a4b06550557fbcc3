// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

class DriveTree;
class FileEntry;
class Profile;
class SelectionSet;
struct Settings;

// The logic of the dialog "Currently Selected Files/Directories": list A shows the files of the
// opened directory with their selection marks, list B what the SelectionSet holds. Every action
// changes the set and the entries' `selected` marks together.
class SelectedItemsForm {
public:
    // One line of list B and the kind of icon it shows.
    struct Item {
        enum class Kind { Drive, Folder, File };
        std::string text;
        Kind kind;
    };

    SelectedItemsForm(Settings& settings, Profile& profile, SelectionSet& selection, DriveTree& tree);

    // List A: the entries of the opened directory without the directory bit, hidden ones only with
    // HIDDEN, system ones only with SYSTEM, sorted by the current FILESORTORDER.
    std::vector<FileEntry*> AllFiles() const;
    // List B, in the set's order: the selected directory or root alone, else every file path (a
    // path that names an existing directory shows as a folder).
    std::vector<Item> SelectedItems() const;

    // A click on `entry` of list A (`shown`, in list A's order) toggles its mark: marked, it is
    // added to the set; unmarked, its path leaves the set (unless the root is the selection). A
    // shift-click, whether it marked or cleared the entry, then also marks the entries between it
    // and the nearest marked entries of `shown` (SelectionSet::AddRange), when list A holds at
    // least three files; a selected directory or root gives way to them.
    void Click(FileEntry& entry, bool shift, const std::vector<FileEntry*>& shown);
    // "Deselect" (or the Delete key) with list B's row `chosen` (-1: none, nothing happens). A file
    // path leaves the set and its entry loses its mark; the selected directory or root leaves the
    // set, which is then empty.
    void Deselect(int chosen);
    // "Clear All": no marks, an empty set.
    void ClearAll();
    // "Select All": every file of the opened directory is marked; the set holds every one that
    // SYSTEM and HIDDEN allow.
    void SelectAll();

    int SortOrder() const;
    // A sort button: FILESORTORDER in the record and the profile; list A sorts by it from now on.
    // The opened directory itself is not read again.
    void SetSortOrder(int order);

private:
    Settings& settings_;
    Profile& profile_;
    SelectionSet& selection_;
    DriveTree& tree_;
};

} // namespace virlo
