// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

// "%XX" escapes for text that must survive a line-based format byte for byte (the classes file,
// uri-lists).
namespace virlo {

// Every byte for which `keep` is false becomes "%XX" (upper-case hex).
std::string PercentEncoded(const std::string& text, const std::function<bool(unsigned char)>& keep);
// A path as the path part of a file URI (and a trash info file) writes it: ASCII letters, digits,
// "/", "-", ".", "_" and "~" stay, every other byte (whatever the locale) becomes "%XX".
std::string UriPathEncoded(const std::string& path);
// Every "%XX" with two hex digits becomes its byte; anything else stays as it is.
std::string PercentDecoded(const std::string& text);

} // namespace virlo
