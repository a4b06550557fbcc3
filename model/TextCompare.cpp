// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCompare.h"

#include <QChar>
#include <QFile>
#include <QString>
#include <algorithm>

namespace virlo {

namespace {

void AppendUtf8(char32_t v, std::string& out)
{
    if (v < 0x80) {
        out += static_cast<char>(v);
    } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | (v >> 6));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        out += static_cast<char>(0xE0 | (v >> 12));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (v >> 18));
        out += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    }
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b)
{
    // Plain ASCII names (nearly all of them) compare without decoding; the first non-ASCII byte
    // hands the rest over to Qt's case folding.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            const QString qa = QFile::decodeName(QByteArray::fromRawData(a.data() + i, int(a.size() - i)));
            const QString qb = QFile::decodeName(QByteArray::fromRawData(b.data() + i, int(b.size() - i)));
            return qa.compare(qb, Qt::CaseInsensitive);
        }
        const int la = LowerAscii(a[i]), lb = LowerAscii(b[i]); // both below 0x80 here
        if (la != lb)
            return la - lb;
    }
    return (a.size() > n) - (b.size() > n);
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AppendSortKey(std::string_view text, std::string& key)
{
    if (IsAscii(text)) {
        const size_t start = key.size();
        key.resize(start + text.size());
        std::transform(text.begin(), text.end(), key.begin() + static_cast<std::ptrdiff_t>(start),
                       LowerAscii);
        return;
    }
    // What QString::compare with Qt::CaseInsensitive compares, unit by unit: the folded unit, and
    // at the low half of a surrogate pair the folded character of the whole pair.
    const QString decoded = QFile::decodeName(QByteArray::fromRawData(text.data(), int(text.size())));
    char32_t last = 0;
    for (const QChar unit : decoded) {
        char32_t value = unit.unicode();
        if (QChar::isLowSurrogate(value) && QChar::isHighSurrogate(last))
            value = QChar::surrogateToUcs4(static_cast<char16_t>(last), static_cast<char16_t>(value));
        last = unit.unicode();
        AppendUtf8(QChar::toCaseFolded(value), key);
    }
}

} // namespace virlo
