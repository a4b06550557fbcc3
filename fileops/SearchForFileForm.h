// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MatchList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace virlo {

class BackgroundSearch;

// The "Search For File" dialog's state: the pattern, the start directory, whether subdirectories
// are searched, the match limit as typed, the sorted list of matches and the chosen one. A search
// runs in the background; the dialog polls it (Poll) and the list fills as matches arrive. The
// search stops when the dialog ends, however it ends (Stop, or the form going away).
class SearchForFileForm {
public:
    static constexpr int kDefaultLimit = 20;

    // `startDirectory` as the view gives it; an empty one becomes the process's working directory.
    // `showHidden` and `showSystem` are the settings HIDDEN and SYSTEM.
    SearchForFileForm(std::string startDirectory, bool showHidden, bool showSystem);
    ~SearchForFileForm();
    SearchForFileForm(const SearchForFileForm&) = delete;
    SearchForFileForm& operator=(const SearchForFileForm&) = delete;

    std::string pattern = "*.*";    // as typed, the kernel's bytes
    std::string startDirectory;     // as typed, the kernel's bytes
    bool searchSubdirectories = true;
    std::string limitText = "20";   // as typed
    std::string result;             // the path chosen in the list; "" while none is
    // Called around every change of the list (a view of it must not read it in between).
    std::function<void()> beforeListChange = [] {};
    std::function<void()> afterListChange = [] {};

    // The limit a text gives: a whole number (optional sign, spaces around it) of at least 1;
    // anything else, 0 and negatives included, gives 20.
    static int LimitOf(const std::string& text);

    // "Search": stops a running search, empties the list (so nothing is chosen) and starts
    // searching with the fields as they are.
    void Search();
    // Takes the matches found since the last call into the list, keeping it sorted (without regard
    // to case); a long list takes them in larger batches (MatchList). True when the list changed.
    bool Poll();
    // Ends a running search at once; the list keeps what it holds.
    void Stop();
    // From Search until a Poll has put the last match of a search that ended into the list, or Stop.
    bool IsSearching() const;
    // The directory being searched, "" when no search runs.
    std::string SearchedDirectory() const;

    const std::vector<std::string>& Results() const { return matches_.Paths(); }
    // The list's selection changed to `row` (-1: nothing selected).
    void SelectRow(int row);
    // The row of the chosen path, -1 when none is chosen.
    int SelectedRow() const;

private:
    bool showHidden_;
    bool showSystem_;
    MatchList matches_;
    std::unique_ptr<BackgroundSearch> search_;
};

} // namespace virlo
