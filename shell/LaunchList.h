// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

class Profile;

// The programs of the launch list, kept in the profile's section LAUNCH_LIST as PROGRAM0,
// PROGRAM1, ... (full paths, without gaps). The list box draws what this holds; item i stands for
// Programs()[i].
class LaunchList {
public:
    explicit LaunchList(Profile& profile);

    // Reads the section afresh: PROGRAM0 upwards, stopping at the first key that is missing or whose
    // value is shorter than 3 characters (later keys are ignored).
    void Load();
    const std::vector<std::string>& Programs() const { return programs_; }
    // The number of programs the last Load read: the index the next program is written under.
    int Count() const { return int(programs_.size()); }

    // Writes `path` under "PROGRAM" + Count(), then loads again. False when the profile could not be
    // written.
    bool Add(const std::string& path);
    // Finds the first key PROGRAM0 .. PROGRAM<Count()-1> whose value is item's path (exactly: two
    // paths that differ in case are two programs), takes that program out and saves. False (nothing
    // changed) when no key holds the path any more (the file was changed meanwhile) or the profile
    // could not be written. The caller loads again after a removal.
    bool RemoveEntry(int item);

    static std::string KeyOf(int index) { return "PROGRAM" + std::to_string(index); }

private:
    // Rewrites the section with `programs`: deletes PROGRAM0 .. PROGRAM<n> (n the number of
    // `programs`, so every key written before a removal of one), then writes PROGRAM0 ..
    // PROGRAM<n-1>, in one atomic rewrite of the profile. False when it could not be written.
    bool Save(const std::vector<std::string>& programs);

    Profile& profile_;
    std::vector<std::string> programs_;
};

} // namespace virlo
