// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectedItemsForm.h"

#include "DriveTree.h"
#include "EntryOrder.h"
#include "SelectionSet.h"
#include "Settings.h"
#include "SortOrderForm.h"

#include <algorithm>
#include <sys/stat.h>

namespace virlo {

namespace {

bool IsExistingDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

SelectedItemsForm::SelectedItemsForm(Settings& settings, Profile& profile, SelectionSet& selection,
                                     DriveTree& tree)
    : settings_(settings), profile_(profile), selection_(selection), tree_(tree)
{
}

std::vector<FileEntry*> SelectedItemsForm::AllFiles() const
{
    std::vector<FileEntry*> files;
    if (!tree_.Last())
        return files;
    for (FileEntry& e : tree_.Last()->entries) {
        if (e.HasDirectoryBit() || (e.IsHidden() && settings_.hidden != 1)
            || (e.IsSystem() && settings_.system != 1))
            continue;
        files.push_back(&e);
    }
    const int order = settings_.fileSortOrder;
    std::stable_sort(files.begin(), files.end(),
                     [order](const FileEntry* a, const FileEntry* b) { return CompareFiles(*a, *b, order) < 0; });
    return files;
}

std::vector<SelectedItemsForm::Item> SelectedItemsForm::SelectedItems() const
{
    if (selection_.driveSelected)
        return {{selection_.selectedDirectory, Item::Kind::Drive}};
    if (selection_.directorySelected)
        return {{selection_.selectedDirectory, Item::Kind::Folder}};
    std::vector<Item> items;
    for (const std::string& path : selection_.paths)
        items.push_back({path, IsExistingDirectory(path) ? Item::Kind::Folder : Item::Kind::File});
    return items;
}

void SelectedItemsForm::Click(FileEntry& entry, bool shift, const std::vector<FileEntry*>& shown)
{
    entry.selected = !entry.selected;
    if (entry.selected)
        selection_.Add(entry);
    else if (!selection_.driveSelected)
        selection_.RemoveEntry(entry);
    if (!shift || shown.size() < 3)
        return;
    // The range is added whether the click marked the entry or cleared it. Files and a selected
    // directory or root never make one selection together: the range's files replace it.
    if (selection_.directorySelected || selection_.driveSelected)
        selection_.Clear();
    selection_.AddRange(entry, shown);
}

void SelectedItemsForm::Deselect(int chosen)
{
    if (chosen < 0)
        return;
    // List B then shows the directory or root alone: deselecting it must really empty the set,
    // or a later Delete would take the whole directory the user just took out of the list.
    if (selection_.directorySelected || selection_.driveSelected) {
        selection_.Clear();
        return;
    }
    const std::string path = selection_.At(static_cast<size_t>(chosen));
    if (selection_.RemoveAt(static_cast<size_t>(chosen)))
        tree_.SetSelectedByPath(path, false);
}

void SelectedItemsForm::ClearAll()
{
    tree_.SelectAllFiles(false);
    selection_.Clear();
}

void SelectedItemsForm::SelectAll()
{
    selection_.Clear();
    tree_.SelectAllFiles(true);
    selection_.AddAllFiles(settings_.system == 1, settings_.hidden == 1);
}

int SelectedItemsForm::SortOrder() const
{
    return settings_.fileSortOrder;
}

void SelectedItemsForm::SetSortOrder(int order)
{
    SortOrderForm::Store(settings_, profile_, order);
}

} // namespace virlo
