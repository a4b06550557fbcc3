// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virlo {

// Order comparison of names without regard to case (Unicode-aware): negative, 0 or positive.
// Used for sorting only; whether two names are the same file is always an exact comparison.
int CompareNoCase(std::string_view a, std::string_view b);

// Whether every byte of `text` is ASCII.
bool IsAscii(std::string_view text);

// `c` in lower case when it is an ASCII capital letter, otherwise `c` itself (other bytes, UTF-8
// ones included, stay). Inline rather than the C library's tolower: sorting long lists of paths
// spends most of its time here, and it ignores the locale.
constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Appends to `key` the sort key of `text`: bytes that compare (unsigned, byte by byte, a shorter
// key first when it is the start of a longer one: as std::string compares) as CompareNoCase
// compares the texts. For an ASCII
// text the key is the text in lower case; otherwise it is the text decoded as a file name, case
// folded, each UTF-16 unit (a whole folded character at the second half of a surrogate pair, as
// the comparison sees it) written in the UTF-8 way, which keeps the order of the numbers. No key
// holds a 0 byte.
void AppendSortKey(std::string_view text, std::string& key);

} // namespace virlo
