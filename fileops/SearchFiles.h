// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FilePattern.h"

#include <string>

namespace virlo {

class SearchList;

// What one search looks for and how far it goes.
struct SearchOptions {
    FilePattern pattern {"*.*"};
    int limit = 20;         // the search ends when this many matches were listed
    bool recurse = true;    // search the subdirectories too
    bool showSystem = false; // list devices, FIFOs and sockets
    bool showHidden = false; // list names that begin with "."
};

// Lists the files of `directory` whose names match, then searches its subdirectories in the file
// system's order, depth first, so a directory's own matches come before those of its
// subdirectories. `counter` is shared by every level: the whole search stops as soon as it reaches
// the limit. Directories are never listed; hidden and system files only when the options say so.
// Every subdirectory is searched, hidden and system ones included, except "." and ".."; a symbolic
// link is never followed, so a link to a directory cannot lead the search round in a loop.
// Directories that cannot be read are skipped without a word. Paths are `directory` with a "/"
// added when it has none, then the names; `directory` is taken as typed.
void SearchFiles(const std::string& directory, const SearchOptions& options, int& counter, SearchList& list);

} // namespace virlo
