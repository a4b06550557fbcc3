// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// A file in the desktop's key-file format ("[Group]" lines, "Key=Value" lines, "#" comments), as
// desktop entries and mimeapps.list use it. Localised keys ("Name[de]") are kept under their full
// name; the first occurrence of a key in a group wins.
class DesktopKeyFile {
public:
    // Reads `path`; a missing or unreadable file, or anything but a regular file (a FIFO would
    // never end), gives an empty key file.
    static DesktopKeyFile Read(const std::string& path);

    // The raw value, or nothing.
    std::optional<std::string> Value(const std::string& group, const std::string& key) const;
    // The value with the escapes \s \n \t \r \\ resolved.
    std::optional<std::string> String(const std::string& group, const std::string& key) const;
    // A ";"-separated list, empty items dropped.
    std::vector<std::string> List(const std::string& group, const std::string& key) const;
    // The keys of a group in file order.
    std::vector<std::string> Keys(const std::string& group) const;

private:
    struct Group {
        std::vector<std::string> order;
        std::map<std::string, std::string> values;
    };
    std::map<std::string, Group> groups_;
};

} // namespace virlo
