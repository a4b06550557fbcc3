// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryOrder.h"

#include "FileEntry.h"
#include "PathFunctions.h"
#include "TextCompare.h"

namespace virlo {

namespace {

template <typename T>
int ThreeWay(T a, T b)
{
    return a < b ? -1 : (a == b ? 0 : 1);
}

} // namespace

int CompareFiles(const FileEntry& a, const FileEntry& b, int order)
{
    switch (order) {
    case kSortByExtension:
        return CompareNoCase(Extension(a.Name()) + BaseName(a.Name()),
                             Extension(b.Name()) + BaseName(b.Name()));
    case kSortByDate: return ThreeWay(a.LastWriteTime(), b.LastWriteTime());
    case kSortBySize: return ThreeWay(a.Size(), b.Size());
    default: return CompareNoCase(a.Name(), b.Name());
    }
}

int CompareEntries(const FileEntry& a, const FileEntry& b, int fileSortOrder)
{
    const bool aDir = a.IsDirectory(), bDir = b.IsDirectory();
    if (aDir != bDir)
        return aDir ? 1 : -1;
    if (aDir)
        return CompareNoCase(a.Name(), b.Name());
    return CompareFiles(a, b, fileSortOrder);
}

} // namespace virlo
