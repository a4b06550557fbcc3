// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSnapshot.h"
#include "ProfileText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// A private-profile (INI) file with the semantics programs of this kind expect (ProfileText):
// section and key names match without regard to case, a value in enclosing quotes reads without
// them, a write changes one line in place or appends it, and comments, order and unknown keys
// survive. Every read sees the file as it is now (another instance may have written it), yet the
// file is parsed only when it changed: reading all the keys of a large file costs one pass. The
// file is rewritten atomically (temporary file + rename); when it is a symbolic link, the file it
// points to is the one rewritten. Anything but a regular file (a FIFO, a device, a directory)
// reads as an empty file, without waiting, and is never written.
class Profile {
public:
    explicit Profile(std::string filePath);

    // $VIRLO_INI when set, else $XDG_CONFIG_HOME/virlo/VIRLO.INI (~/.config/virlo/VIRLO.INI).
    static std::string DefaultPath();

    const std::string& FilePath() const { return file_.Path(); }

    // The key's text, or `def` when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Missing key: `def`. Present: the leading decimal integer of the text, 0 when there is none.
    int ReadInt(const std::string& section, const std::string& key, int def) const;

    // Returns false when the file could not be written; callers of this program ignore it.
    // ReadString gives back exactly `value`, except that line breaks become blanks.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    // Deletes the key (every line of it). False when the file could not be written; true when
    // there was no such key.
    bool DeleteKey(const std::string& section, const std::string& key);
    // Applies `edit` to the file's text and writes the result in one atomic rewrite, so that a
    // change of several keys is either on the disk whole or not at all. False when the file could
    // not be written.
    bool Edit(const std::function<void(ProfileText&)>& edit);

    // Every key of a section in file order (used by lists such as the launch list).
    std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& section) const;

private:
    // The file as it is now, parsed.
    const ProfileText& Current() const;

    mutable FileSnapshot file_;
    mutable ProfileText text_;
};

// The leading integer of `text` as the profile functions read it ("12abc" is 12, "abc" is 0).
long ParseLeadingInteger(const std::string& text);

} // namespace virlo
