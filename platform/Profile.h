// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virlo {

// A private-profile (INI) file with the semantics programs of this kind expect: section and key
// names match without regard to case, every read goes to the file (another instance may have
// written it), a write changes one line in place or appends it, and comments, order and unknown
// keys survive. The file is rewritten atomically (temporary file + rename), so a crash never leaves
// half a profile behind.
class Profile {
public:
    explicit Profile(std::string filePath);

    // $VIRLO_INI when set, else $XDG_CONFIG_HOME/virlo/VIRLO.INI (~/.config/virlo/VIRLO.INI).
    static std::string DefaultPath();

    const std::string& FilePath() const { return filePath_; }

    // The key's text, or `def` when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Missing key: `def`. Present: the leading decimal integer of the text, 0 when there is none.
    int ReadInt(const std::string& section, const std::string& key, int def) const;

    // Returns false when the file could not be written; callers of this program ignore it.
    // Line breaks in `value` are written as blanks: a value is always one line.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);

    // Every key of a section in file order (used by lists such as the launch list).
    std::vector<std::pair<std::string, std::string>> ReadSection(const std::string& section) const;

private:
    std::vector<std::string> ReadLines() const;
    bool WriteLines(const std::vector<std::string>& lines) const;

    std::string filePath_;
};

// The leading integer of `text` as the profile functions read it ("12abc" is 12, "abc" is 0).
long ParseLeadingInteger(const std::string& text);

} // namespace virlo
