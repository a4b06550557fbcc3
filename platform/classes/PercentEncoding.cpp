// SPDX-License-Identifier: GPL-3.0-or-later
#include "PercentEncoding.h"

#include <cctype>

namespace virlo {

std::string PercentEncoded(const std::string& text, const std::function<bool(unsigned char)>& keep)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high and low four bits pick the two hex digits: a space (0x20) gives "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string UriPathEncoded(const std::string& path)
{
    // Every byte outside this set, including every byte above 127, is encoded.
    return PercentEncoded(path, [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-'
               || c == '.' || c == '_' || c == '~';
    });
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two hex digits after the "%" within the text; "%2" at the end or "%zz" is copied
        // as it is. Lower-case digits are accepted too.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Two hex digits give 0 to 255, which fits one byte: "a%2Fb" becomes "a/b".
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace virlo
