// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// A Find File pattern: "*" stands for any run of characters (none included), "?" for exactly one
// character; everything else stands for itself, compared without regard to case (Unicode case
// folding; bytes that are not UTF-8 only match themselves or "?"). A pattern that ends in ".*" also
// matches the names its part before ".*" matches, as on the old platform: "*.*" matches every name,
// with or without a dot, and "readme.*" matches "README". A name never holds "/", so a pattern with
// one matches nothing; an empty pattern matches nothing either.
class FilePattern {
public:
    explicit FilePattern(std::string_view pattern);

    bool Matches(std::string_view name) const;

private:
    struct Compiled {
        std::string ascii;     // lower-cased, when the pattern is plain ASCII
        std::u32string folded; // case-folded code points
        bool isAscii = true;
        bool valid = false;
        void Set(std::string_view pattern);
        bool Matches(std::string_view name, bool nameIsAscii) const;
    };

    Compiled whole_;
    Compiled withoutDotStar_; // the part before a final ".*", when there is one
};

} // namespace virlo
