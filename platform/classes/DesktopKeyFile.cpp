// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopKeyFile.h"

#include <filesystem>
#include <fstream>

namespace virlo {

namespace {

// Strips leading and trailing spaces and tabs only; an all-blank line gives "", and "  Name = x\t"
// becomes "Name = x".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

DesktopKeyFile DesktopKeyFile::Read(const std::string& path)
{
    DesktopKeyFile file;
    // Only a regular file: a FIFO in its place would block the program for good.
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // so such a path gives the empty key file.
    if (!std::filesystem::is_regular_file(path, error))
        return file;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    Group* group = nullptr;
    while (std::getline(in, line)) {
        // Drops the carriage return of a CRLF line end so that it does not end up in a value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string text = Trimmed(line);
        // A "#" counts as a comment only at the start of the trimmed line; a "#" inside a value is
        // kept.
        if (text.empty() || text.front() == '#')
            continue;
        if (text.front() == '[' && text.back() == ']') {
            // operator[] creates the group or reuses it, so a group that appears twice is merged;
            // std::map keeps this pointer valid while later groups are added.
            group = &file.groups_[text.substr(1, text.size() - 2)];
            continue;
        }
        const size_t eq = text.find('=');
        // Lines before the first group header, and lines without "=", are ignored.
        if (!group || eq == std::string::npos)
            continue;
        const std::string key = Trimmed(text.substr(0, eq));
        // emplace keeps an existing key, so the first occurrence wins and order records each key
        // once; "Name = x" gives key "Name" and value "x".
        if (group->values.emplace(key, Trimmed(text.substr(eq + 1))).second)
            group->order.push_back(key);
    }
    return file;
}

std::optional<std::string> DesktopKeyFile::Value(const std::string& group, const std::string& key) const
{
    const auto g = groups_.find(group);
    if (g == groups_.end())
        return std::nullopt;
    const auto v = g->second.values.find(key);
    return v == g->second.values.end() ? std::nullopt : std::optional(v->second);
}

std::optional<std::string> DesktopKeyFile::String(const std::string& group, const std::string& key) const
{
    const std::optional<std::string> raw = Value(group, key);
    if (!raw)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < raw->size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if ((*raw)[i] != '\\' || i + 1 == raw->size()) {
            out += (*raw)[i];
            continue;
        }
        switch ((*raw)[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        // Any other escaped character, a backslash included, stands for itself: "\\" gives "\" and
        // "\;" gives ";".
        default: out += (*raw)[i]; break;
        }
    }
    return out;
}

std::vector<std::string> DesktopKeyFile::List(const std::string& group, const std::string& key) const
{
    std::vector<std::string> items;
    const std::string raw = Value(group, key).value_or("");
    size_t start = 0;
    // Runs while start <= size so that the piece after the last ";" is read too: "a; b;" gives "a"
    // and "b", the empty tail dropped, and a missing key gives an empty list.
    while (start <= raw.size()) {
        const size_t end = std::min(raw.find(';', start), raw.size());
        if (const std::string item = Trimmed(raw.substr(start, end - start)); !item.empty())
            items.push_back(item);
        start = end + 1;
    }
    return items;
}

std::vector<std::string> DesktopKeyFile::Keys(const std::string& group) const
{
    const auto g = groups_.find(group);
    return g == groups_.end() ? std::vector<std::string>{} : g->second.order;
}

} // namespace virlo
