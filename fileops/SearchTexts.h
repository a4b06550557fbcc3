// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the "Search For File" dialog.
namespace virlo::texts {

// The dialog's title. The labels below carry no trailing space, while the two prefixes end in one
// because further text follows them.
inline constexpr const char* kSearchTitle = "Search For File";
inline constexpr const char* kFindFilesMatchingLabel = "Find Files Matching:";
inline constexpr const char* kStartingDirectoryLabel = "Starting With This Directory:";
inline constexpr const char* kSearchSubdirectoriesBox = "Search All Subdirectories";
inline constexpr const char* kStopAfterLabel = "Stop After";
inline constexpr const char* kMatchesLabel = "Matches";
inline constexpr const char* kSearchButton = "Search";
inline constexpr const char* kDoneButton = "Done";
// Ends in a space, as does the matches-found prefix.
inline constexpr const char* kSearchingPrefix = "Searching ";
inline constexpr const char* kMatchesFoundPrefix = "Matches found: ";

} // namespace virlo::texts
