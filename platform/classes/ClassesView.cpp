// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesView.h"

#include <QString>
#include <algorithm>

namespace virlo {

std::vector<std::string> SplitKeyPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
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

void SortKeyNames(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FoldedKeyName(a) < FoldedKeyName(b);
    });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) {
                                return FoldedKeyName(a) == FoldedKeyName(b);
                            }),
                names.end());
}

} // namespace virlo
