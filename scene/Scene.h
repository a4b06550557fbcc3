// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NameArena.h"
#include "SceneObject.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace virlo {

class DriveTree;
class FileEntry;
struct FileFilter;
struct Settings;

// The scene as a flat list of boxes: the root box, then one row of subdirectory boxes for every
// node of the opened chain, then (while the open directory's files are on show) its file drawers
// from the bottom one up and the parent link. The list holds references into the tree's entries,
// so every change of the tree must be followed by LayOutRows before the next draw.
class Scene {
public:
    static constexpr const char* kParentLinkName = "..(To Parent Directory)";
    static constexpr float kDrawerHeight = 0.15f;
    static constexpr float kDrawerDepth = 0.04f;

    // Rebuilds every row from the chain; leaves no drawers. `currentDirectory` is the directory
    // selected last, none for the root.
    void LayOutRows(const DriveTree& tree, const Settings& settings,
                    const FileEntry* currentDirectory);
    // Colours an object (and makes it a directory box) by its depth in the rows.
    static void SetBoxColors(SceneObject& object, const Settings& settings,
                             const FileEntry* currentDirectory, int depth);
    // Replaces the drawers by the visible files of the last node, stacked in front of the box at
    // (ox, oz) of width ow, with a parent link on top below the root. A last node without any
    // entry builds nothing and leaves DrawersShown as it was.
    void BuildFileDrawers(const DriveTree& tree, const Settings& settings, const FileFilter& filter,
                          float ox, float oz, float ow);
    // Removes the drawers and the parent link (the objects of kind 2 and above at the end).
    void RemoveFileDrawers();
    void RemoveAll();
    // Gives the directory box of `entry` the height of its current summary; false when the entry
    // has no box.
    bool UpdateBoxHeight(const FileEntry* entry, const Settings& settings);

    SceneObject* FindById(int32_t id) const;
    // With no entry the root box; otherwise the first object that stands for `entry`.
    SceneObject* FindByEntry(const FileEntry* entry) const;
    SceneObject* RootObject() const;
    // The first file object (from the front) named exactly `name`.
    SceneObject* FindFileByName(const std::string& name) const;
    // The last directory object (searching from the back) named exactly `name`.
    SceneObject* FindDirectoryByName(const std::string& name) const;

    bool DrawersShown() const { return drawersShown_; }
    // A number that changes whenever this class adds, removes or resizes an object; no two scenes
    // ever share one, so a value names one state of one scene.
    uint64_t Generation() const { return generation_; }
    size_t Size() const { return objects_.size(); }
    SceneObject& At(size_t i) const { return objects_[i]; }
    // The objects in order. An object stays where it is until it is removed: adding objects
    // moves none.
    const std::deque<SceneObject>& Objects() const { return objects_; }

private:
    SceneObject& Append();
    void Changed();

    // Side by side, a few to a block. Mutable: the finding functions are const but hand out
    // objects to change (a colour, a pick id), which changes no layout.
    mutable std::deque<SceneObject> objects_;
    NameArena names_;
    // Where the drawers' names begin, while there are drawers.
    std::optional<NameArena::Mark> drawerNames_;
    bool drawersShown_ = false;
    uint64_t generation_ = 0;
};

} // namespace virlo
