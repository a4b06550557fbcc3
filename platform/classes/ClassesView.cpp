// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesView.h"

#include <QString>
#include <algorithm>

namespace virlo {

std::vector<std::string> SplitKeyPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The "<=" lets the text after the last "\" be read; clamping end to the size keeps npos from
    // wrapping start. For "a\\b\" the parts are "a" and "b".
    while (start <= path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string JoinKeyPath(const std::string& parent, const std::string& name)
{
    return parent.empty() ? name : parent + "\\" + name;
}

std::string FoldedKeyName(const std::string& name)
{
    return QString::fromUtf8(name).toCaseFolded().toStdString();
}

bool SameKeyName(const std::string& a, const std::string& b)
{
    return FoldedKeyName(a) == FoldedKeyName(b);
}

std::string FoldedKeyPath(const std::string& path)
{
    std::string folded;
    for (const std::string& part : SplitKeyPath(path))
        folded = JoinKeyPath(folded, FoldedKeyName(part));
    return folded;
}

void SortKeyNames(std::vector<std::string>& names)
{
    std::vector<std::pair<std::string, std::string>> folded; // folded once, not per comparison
    folded.reserve(names.size());
    for (std::string& name : names)
        folded.emplace_back(FoldedKeyName(name), std::move(name));
    // The stable sort keeps the input order among names that fold alike, so the loop below keeps
    // the first of them. For {"B", "a", "b"}, the result is {"a", "B"}.
    std::stable_sort(folded.begin(), folded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (size_t i = 0; i < folded.size(); ++i)
        if (i == 0 || folded[i].first != folded[i - 1].first)
            names.push_back(std::move(folded[i].second));
}

} // namespace virlo
