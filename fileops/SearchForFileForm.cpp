// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchForFileForm.h"

#include "BackgroundSearch.h"
#include "TextCompare.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <unistd.h>

namespace virlo {

namespace {

// The list's order: without regard to case; paths that differ only in case keep a fixed order.
bool Before(const std::string& a, const std::string& b)
{
    const int c = CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

std::string WorkingDirectory()
{
    std::string path(PATH_MAX, '\0');
    if (!::getcwd(path.data(), path.size()))
        return "/";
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
    Stop();
    beforeListChange();
    results_.clear();
    afterListChange();
    result.clear();
    SearchOptions options {FilePattern(pattern), LimitOf(limitText), searchSubdirectories, showSystem_, showHidden_};
    search_ = std::make_unique<BackgroundSearch>(startDirectory, std::move(options));
}

bool SearchForFileForm::Poll()
{
    if (!search_)
        return false;
    // Whether it still ran is asked first: a search that had ended has handed over every match.
    const bool running = search_->IsRunning();
    std::vector<std::string> found = search_->TakeMatches();
    if (!running)
        search_.reset();
    if (found.empty())
        return false;
    std::sort(found.begin(), found.end(), Before);
    beforeListChange();
    const auto middle = results_.insert(results_.end(), std::make_move_iterator(found.begin()),
                                        std::make_move_iterator(found.end()));
    std::inplace_merge(results_.begin(), middle, results_.end(), Before);
    afterListChange();
    return true;
}

void SearchForFileForm::Stop()
{
    search_.reset();
}

bool SearchForFileForm::IsSearching() const
{
    return search_ != nullptr;
}

std::string SearchForFileForm::SearchedDirectory() const
{
    return search_ ? search_->Directory() : std::string();
}

void SearchForFileForm::SelectRow(int row)
{
    result = row >= 0 && static_cast<size_t>(row) < results_.size() ? results_[row] : std::string();
}

int SearchForFileForm::SelectedRow() const
{
    if (result.empty())
        return -1;
    const auto it = std::lower_bound(results_.begin(), results_.end(), result, Before);
    return it != results_.end() && *it == result ? static_cast<int>(it - results_.begin()) : -1;
}

} // namespace virlo
