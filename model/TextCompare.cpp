// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCompare.h"

#include <QFile>
#include <QString>

namespace virlo {

namespace {

// Inline rather than the C library's tolower: sorting long lists of paths spends most of its time
// here.
int LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

int CompareNoCase(const std::string& a, const std::string& b)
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
        const int la = LowerAscii(ca), lb = LowerAscii(cb);
        if (la != lb)
            return la - lb;
    }
    return (a.size() > n) - (b.size() > n);
}

} // namespace virlo
