// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scene.h"

#include "DriveTree.h"
#include "FileEntry.h"
#include "FileFilter.h"
#include "PathFunctions.h"
#include "Settings.h"

#include <algorithm>
#include <atomic>

namespace virlo {

namespace {

// Files of a subdirectory that give its box height. System files are always left out here, unlike
// the root box's count, which follows SYSTEM.
int BoxFileCount(const FileEntry& entry, const Settings& settings)
{
    // With 10 files, 2 of them hidden and 1 system, and hidden not 1, the box stands for 7 files.
    return entry.SubdirFileCount() - (settings.hidden == 1 ? 0 : entry.SubdirHiddenCount())
           - entry.SubdirSystemCount();
}

int RootFileCount(const DirectoryNode& node, const Settings& settings)
{
    // entryCount counts subdirectories too, so they come off first: with 12 entries, 3
    // subdirectories and 1 hidden file, and hidden not 1, the count is 8.
    return node.entryCount - node.subdirCount
           - (settings.hidden == 1 ? 0 : node.hiddenFileCount)
           - (settings.system == 1 ? 0 : node.systemFileCount);
}

// The number of boxes a row is centred for: taken from the counters, not from the boxes built.
int RowBoxCount(const DirectoryNode& node, const Settings& settings)
{
    return node.subdirCount - (settings.hidden == 1 ? 0 : node.hiddenSubdirCount)
           - (settings.system == 1 ? 0 : node.systemSubdirCount);
}

bool HasBox(const FileEntry& entry, const Settings& settings)
{
    // Hidden and system directories get boxes only when their setting is 1.
    return entry.IsDirectory() && (!entry.IsHidden() || settings.hidden == 1)
           && (!entry.IsSystem() || settings.system == 1);
}

} // namespace

void Scene::Changed()
{
    // The counter is shared by every Scene and pre-incremented, so values start at 1 and no two
    // scenes or changes share one.
    static std::atomic<uint64_t> lastGeneration {0};
    generation_ = ++lastGeneration;
}

SceneObject& Scene::Append()
{
    Changed();
    return objects_.emplace_back();
}

void Scene::LayOutRows(const DriveTree& tree, const Settings& settings,
                       const FileEntry* currentDirectory)
{
    // Clearing also drops the kept names and any drawers, so the rows are built from nothing.
    RemoveAll();
    int counter = 0;
    float rowX = 0, rowZ = 0, parentX = 0;
    // The x distance from one box's position to the next: one box width plus the gap.
    const float step = settings.xSpace + settings.wide;
    for (size_t e = 0; e < tree.NodeCount(); ++e) {
        DirectoryNode& node = *tree.Node(e);
        const DirectoryNode* next = tree.Node(e + 1);
        // The box of the directory the next node was opened from: its whole name, dots and all.
        const std::string nextName = next ? FileNameOfPath(next->path) : std::string();
        if (e == 0) {
            SceneObject& root = Append();
            SetBoxColors(root, settings, currentDirectory, 0);
            root.width = settings.wide;
            // The extra 0.02 keeps a root with no counted files from having zero height.
            root.height = settings.height * RootFileCount(node, settings) + 0.02f;
            root.depth = settings.deep;
            root.id = ++counter;
            root.x = rowX;
            root.z = rowZ;
            // The root's own name: a long path as a label would stand taller than the scene.
            const std::string rootName = FileNameOfPath(node.path);
            // A path whose last name is empty, such as "/", is labelled "/".
            root.name = rootName.empty() ? std::string_view("/") : names_.Keep(rootName);
        }
        const int n = RowBoxCount(node, settings);
        int k = 0;
        for (FileEntry& f : node.entries) {
            if (!HasBox(f, settings))
                continue;
            SceneObject& box = Append();
            box.entry = &f;
            box.id = ++counter;
            box.name = names_.Keep(f.Name());
            SetBoxColors(box, settings, currentDirectory, static_cast<int>(e) + 1);
            box.width = settings.wide;
            box.height = settings.height * BoxFileCount(f, settings);
            box.depth = settings.deep;
            // With n = 4, step 2 and rowX 0, k = 0 to 3 give -4, -2, 0 and 2, and the half step
            // added below makes them -3, -1, 1 and 3. For an odd n, the half step is added only
            // when layout is not 0.
            double x = (k - n * 0.5) * step + rowX;
            if (n % 2 == 0 || settings.layout != 0)
                x += step * 0.5;
            box.x = static_cast<float>(x);
            // Each row's boxes stand one box depth plus the gap beyond rowZ, along -z.
            box.z = rowZ - (settings.zSpace + settings.deep);
            ++k;
            // Only layouts 1 and 2 use parentX: it is the x of the box whose name matches the
            // directory the next node opens.
            if (settings.layout != 0 && next && f.Name() == nextName)
                parentX = box.x;
        }
        // rowZ moves one row further for each node, so node e's boxes land one row behind node e -
        // 1's.
        rowZ = rowZ - settings.deep - settings.zSpace;
        if (next) {
            if (settings.layout == 1)
                rowX = parentX;
            // Layout 2 starts the next row half a step right of its parent box. It counts the
            // boxes that row shows, not every subdirectory: hidden ones left out would open a gap.
            else if (settings.layout == 2)
                rowX = parentX + step * (RowBoxCount(*next, settings) * 0.5f);
        }
    }
}

void Scene::SetBoxColors(SceneObject& object, const Settings& settings,
                         const FileEntry* currentDirectory, int depth)
{
    object.kind = DirectoryBox;
    object.lineColor = settings.line;
    object.textColor = settings.text;
    // A row box at depth 10 takes row[7], because depth is clamped to 0 to 7. The root, which has
    // no entry, gets row[0] when a current directory is given and selColor otherwise.
    if (object.entry && object.entry->selected)
        object.fillColor = settings.selColor;
    else if (object.entry)
        object.fillColor = settings.row[std::clamp(depth, 0, 7)];
    else
        object.fillColor = currentDirectory ? settings.row[0] : settings.selColor;
}

void Scene::BuildFileDrawers(const DriveTree& tree, const Settings& settings,
                             const FileFilter& filter, float ox, float oz, float ow)
{
    // Earlier drawers are removed first. An early return then leaves none, and drawersShown_ is
    // left as it was.
    RemoveFileDrawers();
    DirectoryNode* last = tree.Last();
    if (!last || last->entries.empty())
        return;
    // Marks where the drawer names begin, so RemoveFileDrawers can cut back only those names.
    drawerNames_ = names_.Here();
    auto addDrawer = [&](int k) -> SceneObject& {
        SceneObject& drawer = Append();
        drawer.x = ox;
        // Drawer k sits k drawer heights up, so the first drawer added, the last entry, rests at y
        // = 0.
        drawer.y = kDrawerHeight * k;
        drawer.z = oz + settings.deep;
        drawer.width = ow;
        drawer.height = kDrawerHeight;
        drawer.depth = kDrawerDepth;
        drawer.fillColor = settings.selColor;
        drawer.lineColor = settings.line;
        drawer.textColor = settings.text;
        return drawer;
    };
    // Walked backwards so that the first entry of the sorted list ends up as the top drawer.
    int k = 0;
    for (auto it = last->entries.rbegin(); it != last->entries.rend(); ++it) {
        if (!IsVisibleFile(*it, settings, filter))
            continue;
        SceneObject& drawer = addDrawer(k++);
        drawer.kind = settings.fileDetails == 1 ? DetailedFileDrawer : FileDrawer;
        drawer.entry = &*it;
        drawer.name = names_.Keep(it->Name());
    }
    // The parent link takes the slot above the last file drawer, and only when the tree has more
    // than the root node.
    if (tree.NodeCount() > 1) {
        SceneObject& link = addDrawer(k);
        link.kind = ParentLink;
        link.name = kParentLinkName;
        link.entry = tree.FindParentEntry(last->path);
    }
    drawersShown_ = true;
}

void Scene::RemoveFileDrawers()
{
    Changed();
    // Drawers come after every box, so popping from the back stops at the first object whose kind
    // is below FileDrawer.
    while (!objects_.empty() && objects_.back().kind >= FileDrawer)
        objects_.pop_back();
    if (drawerNames_)
        names_.CutBackTo(*drawerNames_);
    drawerNames_.reset();
}

void Scene::RemoveAll()
{
    Changed();
    objects_.clear();
    names_.Clear();
    drawerNames_.reset();
    drawersShown_ = false;
}

bool Scene::UpdateBoxHeight(const FileEntry* entry, const Settings& settings)
{
    for (SceneObject& o : objects_) {
        if (o.entry == entry && o.kind == DirectoryBox) {
            // Generation changes only when a box is found. Width and depth are reset too, so
            // changed settings take effect.
            Changed();
            o.width = settings.wide;
            o.height = settings.height * BoxFileCount(*entry, settings);
            o.depth = settings.deep;
            return true;
        }
    }
    return false;
}

SceneObject* Scene::FindById(int32_t id) const
{
    for (SceneObject& o : objects_)
        if (o.id == id)
            return &o;
    return nullptr;
}

SceneObject* Scene::FindByEntry(const FileEntry* entry) const
{
    // A null entry stands for the root, which is always the first object.
    if (!entry)
        return RootObject();
    for (SceneObject& o : objects_)
        if (o.entry == entry)
            return &o;
    return nullptr;
}

SceneObject* Scene::RootObject() const
{
    return objects_.empty() ? nullptr : &objects_.front();
}

SceneObject* Scene::FindFileByName(const std::string& name) const
{
    for (SceneObject& o : objects_)
        if (o.entry && !o.entry->IsDirectory() && o.entry->Name() == name)
            return &o;
    return nullptr;
}

SceneObject* Scene::FindDirectoryByName(const std::string& name) const
{
    // The search runs from the back, so among directories with the same name, the box from the
    // latest row wins.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->entry && it->entry->IsDirectory() && it->entry->Name() == name)
            return &*it;
    return nullptr;
}

} // namespace virlo
