// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchForFileForm.h"

#include "BackgroundSearch.h"

#include <charconv>
#include <climits>
#include <unistd.h>

namespace virlo {

namespace {

// Gives the process's working directory, or "/" when getcwd fails, for example on a path longer
// than PATH_MAX.
std::string WorkingDirectory()
{
    std::string path(PATH_MAX, '\0');
    if (!::getcwd(path.data(), path.size()))
        return "/";
    // getcwd writes a NUL-terminated path into the buffer, so the string is cut at its first NUL.
    path.resize(path.find('\0'));
    return path;
}

} // namespace

SearchForFileForm::SearchForFileForm(std::string startDirectory, bool showHidden, bool showSystem)
    : startDirectory(std::move(startDirectory)), showHidden_(showHidden), showSystem_(showSystem)
{
    // Only an empty path: "/" is a whole directory here, however short.
    if (this->startDirectory.empty())
        this->startDirectory = WorkingDirectory();
}

SearchForFileForm::~SearchForFileForm() = default;

// from_chars rejects a leading '+', so one is skipped first. Every character between the trimmed
// ends must be used: " +35 " gives 35, while "3x", "0", "" and a number too large for int all give
// kDefaultLimit.
int SearchForFileForm::LimitOf(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return kDefaultLimit;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+')
        ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || value < 1)
        return kDefaultLimit;
    return value;
}

void SearchForFileForm::Search()
{
    // The old search is ended before the list is emptied, so none of its matches can reach the new
    // list.
    Stop();
    beforeListChange();
    matches_.Clear();
    afterListChange();
    result.clear();
    // The braces follow SearchOptions' field order: pattern, limit, recurse, showSystem,
    // showHidden.
    SearchOptions options {FilePattern(pattern), LimitOf(limitText), searchSubdirectories, showSystem_, showHidden_};
    search_ = std::make_unique<BackgroundSearch>(startDirectory, std::move(options));
}

bool SearchForFileForm::Poll()
{
    if (search_) {
        // Whether it still ran is asked first: a search that had ended has handed over every match.
        const bool running = search_->IsRunning();
        // The second argument is true only when the search had already ended, marking this batch
        // as its last.
        matches_.Add(search_->TakeMatches(), !running);
        if (!running)
            search_.reset();
    }
    // The change callbacks are called only when the list will actually change.
    if (!matches_.Ready())
        return false;
    beforeListChange();
    matches_.Show();
    afterListChange();
    return true;
}

void SearchForFileForm::Stop()
{
    search_.reset();
    matches_.DropPending(); // what was found but is not listed yet stays out
}

bool SearchForFileForm::IsSearching() const
{
    // The search object is gone once a search ends, but matches may still wait to be listed.
    return search_ != nullptr || matches_.Pending();
}

std::string SearchForFileForm::SearchedDirectory() const
{
    return search_ ? search_->Directory() : std::string();
}

void SearchForFileForm::SelectRow(int row)
{
    const std::vector<std::string>& paths = matches_.Paths();
    // A row outside the list, -1 included, leaves nothing chosen.
    result = row >= 0 && static_cast<size_t>(row) < paths.size() ? paths[row] : std::string();
}

int SearchForFileForm::SelectedRow() const
{
    // An empty result gives -1 without asking the list.
    return result.empty() ? -1 : matches_.RowOf(result);
}

} // namespace virlo
