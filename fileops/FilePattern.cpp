// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilePattern.h"

#include "TextCompare.h"

#include <QChar>

namespace virlo {

namespace {

// The code point of a valid UTF-8 sequence at s[i] (advancing i past it); a byte that starts no
// valid sequence stands for itself as U+DC00 + byte, a value no valid sequence decodes to.
char32_t NextCodePoint(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= s.size();
    for (int k = 1; valid && k < length; ++k) {
        const unsigned char b = byte(i + k);
        valid = (b & 0xC0) == 0x80;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    valid = valid && !(length == 3 && cp < 0x800) && !(length == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!valid) {
        ++i;
        return 0xDC00 + lead;
    }
    i += length;
    return cp;
}

std::u32string Folded(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        out.push_back(QChar::toCaseFolded(NextCodePoint(s, i)));
    return out;
}

// `*` and `?` against a name of the same character type, `same` comparing one pattern character
// with one name character. On a mismatch after a star, the star takes one more character.
template <typename Char, typename Same>
bool WildcardMatch(const Char* p, size_t pn, const Char* n, size_t nn, Same same)
{
    size_t pi = 0, ni = 0;
    size_t starP = std::u32string::npos, starN = 0;
    while (ni < nn) {
        if (pi < pn && p[pi] == Char('*')) {
            starP = pi++;
            starN = ni;
        } else if (pi < pn && (p[pi] == Char('?') || same(p[pi], n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == Char('*'))
        ++pi;
    return pi == pn;
}

} // namespace

void FilePattern::Compiled::Set(std::string_view pattern)
{
    valid = !pattern.empty() && pattern.find('/') == std::string_view::npos;
    isAscii = IsAscii(pattern);
    folded = Folded(pattern);
    if (isAscii)
        for (const char c : pattern)
            ascii.push_back(LowerAscii(c));
}

bool FilePattern::Compiled::Matches(std::string_view name, bool nameIsAscii) const
{
    if (!valid)
        return false;
    if (isAscii && nameIsAscii)
        return WildcardMatch(ascii.data(), ascii.size(), name.data(), name.size(),
                             [](char p, char n) { return p == LowerAscii(n); });
    const std::u32string n = Folded(name);
    return WildcardMatch(folded.data(), folded.size(), n.data(), n.size(),
                         [](char32_t p, char32_t c) { return p == c; });
}

FilePattern::FilePattern(std::string_view pattern)
{
    whole_.Set(pattern);
    if (pattern.size() >= 2 && pattern.ends_with(".*"))
        withoutDotStar_.Set(pattern.substr(0, pattern.size() - 2));
}

bool FilePattern::Matches(std::string_view name) const
{
    const bool ascii = IsAscii(name);
    return whole_.Matches(name, ascii) || withoutDotStar_.Matches(name, ascii);
}

} // namespace virlo
