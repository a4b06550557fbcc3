// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace virlo {

// The text of a private-profile (INI) file, parsed once and indexed, so that reading every key of a
// large file costs one pass over it.
//  - "[NAME]" lines start sections; "KEY=value" lines inside a section are keys; lines starting
//    with ";" or "#", blank lines and anything else are kept as they are but mean nothing.
//  - Section and key names match without regard to (ASCII) case and surrounding blanks. A section
//    may appear more than once; its keys are read from all its parts in file order, and the first
//    line with a key gives its value.
//  - A value is read without surrounding blanks, and one pair of enclosing double or single quotes
//    is removed: FONTNAME="Courier New" reads Courier New.
class ProfileText {
public:
    ProfileText() = default;
    // Lines end with "\n" or "\r\n"; a last line without an ending counts too.
    explicit ProfileText(std::string_view text);

    // The value of the key, or nothing when the section or the key is missing.
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // Every key line of the section in file order, as (name as written, value).
    std::vector<std::pair<std::string, std::string>> Section(const std::string& section) const;
    // The section names in the order they first appear, as written.
    std::vector<std::string> SectionNames() const;

    // Sets the key to `value` so that Value gives back exactly `value` (line breaks become blanks:
    // a value is one line): the key's line in the first part of the section is replaced (keeping
    // the name's spelling), else a line is added after that part's last key, else the section is
    // added at the end. A value that reading would change (surrounding blanks, enclosing quotes)
    // is written inside double quotes.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Deletes every line of the key in every part of the section, so that Value finds nothing (a
    // second line of the same key would otherwise come to light). False when there was none.
    bool Remove(const std::string& section, const std::string& key);

    // The file's text: every line ended by "\n"; comments, order and unknown keys as they were.
    std::string Text() const;

private:
    struct SectionKeys {
        std::string name; // as first written
        std::vector<std::pair<std::string, std::string>> keys;
        std::unordered_map<std::string, size_t> firstOfKey; // folded name -> index into keys
    };

    void BuildIndex();

    std::vector<std::string> lines_;
    std::vector<SectionKeys> sections_;                 // in order of first appearance
    std::unordered_map<std::string, size_t> sectionOf_; // folded name -> index into sections_
};

} // namespace virlo
