// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransferReport.h"

#include "FileOpsTexts.h"

#include <algorithm>
#include <cstring>

namespace virlo {

namespace {

// More lines would not fit a message box on the screen.
constexpr size_t kShownItems = 10;

// The line shown under an item's path: the reason's text, with strerror's text appended for the
// two reasons that carry an errno value (Unreadable and SourceNotRemoved); the other reasons
// ignore `error`.
std::string Explanation(LeftOutReason reason, int error)
{
    switch (reason) {
    case LeftOutReason::Unreadable:
        return texts::kLeftOutUnreadable + std::string(std::strerror(error));
    case LeftOutReason::ReadOnlyTarget:
        return texts::kLeftOutReadOnlyTarget;
    case LeftOutReason::DirectoryInTheWay:
        return texts::kLeftOutDirectoryInTheWay;
    case LeftOutReason::FileInTheWay:
        return texts::kLeftOutFileInTheWay;
    case LeftOutReason::ChangedWhileMoved:
        return texts::kLeftOutChangedWhileMoved;
    case LeftOutReason::SourceNotRemoved:
        return texts::kLeftOutSourceNotRemoved + std::string(std::strerror(error));
    case LeftOutReason::OtherFileSystem:
        return texts::kLeftOutOtherFileSystem;
    }
    // Reached only for a value that matches no enumerator, such as an integer cast to
    // LeftOutReason; that item's reason line is then empty.
    return {};
}

} // namespace

void TransferReport::Add(std::string path, LeftOutReason reason, int error)
{
    items_.push_back({std::move(path), reason, error});
}

std::string TransferReport::Message(bool move) const
{
    // An empty line separates the heading from the first item, because each item begins with its
    // own newline.
    std::string text = move ? texts::kLeftOutOfMove : texts::kLeftOutOfCopy;
    text += "\n";
    // With 13 items, items 0 to 9 are listed, and the tail line says 13 - 10 = 3 more.
    for (size_t i = 0; i < items_.size() && i < kShownItems; ++i)
        text += "\n" + items_[i].path + "\n    " + Explanation(items_[i].reason, items_[i].error);
    if (items_.size() > kShownItems)
        text += "\n" + (texts::kLeftOutMoreBefore + std::to_string(items_.size() - kShownItems)) + texts::kLeftOutMoreAfter;
    // All items are searched, not just the listed ones, so a read-only item at position 12 still
    // adds the advice.
    const bool readOnly = std::any_of(items_.begin(), items_.end(),
                                      [](const Item& item) { return item.reason == LeftOutReason::ReadOnlyTarget; });
    if (readOnly)
        text += std::string("\n\n") + texts::kReadOnlyAdvice;
    return text;
}

} // namespace virlo
