// SPDX-License-Identifier: GPL-3.0-or-later
#include "LaunchList.h"

#include "Profile.h"
#include "SettingKeys.h"

namespace virlo {

namespace {

// A value shorter than this ends the list in Load; the empty default of a missing key ends it too.
constexpr size_t kShortestPath = 3;

} // namespace

LaunchList::LaunchList(Profile& profile) : profile_(profile) {}

void LaunchList::Load()
{
    programs_.clear();
    for (;;) {
        // Count() grows with each push_back, so the keys read are PROGRAM0, PROGRAM1, ...; for
        // example the values "a.out", "" and "b" load one program.
        std::string path = profile_.ReadString(Section::LaunchList, KeyOf(Count()), "");
        if (path.size() < kShortestPath)
            return;
        programs_.push_back(std::move(path));
    }
}

bool LaunchList::Add(const std::string& path)
{
    // Written under the key just past the loaded ones; the Load after it picks the path up only if
    // it has at least kShortestPath characters.
    const bool written = profile_.WriteString(Section::LaunchList, KeyOf(Count()), path);
    Load();
    return written;
}

bool LaunchList::RemoveEntry(int item)
{
    if (item < 0 || item >= Count())
        return false;
    // Copied, not referenced, because programs_ is replaced below.
    const std::string path = programs_[size_t(item)];
    for (int i = 0; i < Count(); ++i) {
        // Compares the profile's current values, so the index removed is the first key holding the
        // path; with a duplicate path it can be lower than item, leaving the same list.
        if (profile_.ReadString(Section::LaunchList, KeyOf(i), "") != path)
            continue;
        std::vector<std::string> remaining = programs_;
        remaining.erase(remaining.begin() + i);
        if (!Save(remaining))
            return false;
        programs_ = std::move(remaining);
        return true;
    }
    return false;
}

bool LaunchList::Save(const std::vector<std::string>& programs)
{
    return profile_.Edit([&programs](ProfileText& text) {
        // Clears one key past the new size (i <= size), so after removing one of four programs
        // PROGRAM0..PROGRAM3 are all deleted before three are written back.
        for (size_t i = 0; i <= programs.size(); ++i)
            text.Remove(Section::LaunchList, KeyOf(int(i)));
        for (size_t i = 0; i < programs.size(); ++i)
            text.Set(Section::LaunchList, KeyOf(int(i)), programs[i]);
    });
}

} // namespace virlo
