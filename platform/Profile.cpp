// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"

#include "AtomicFile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>

namespace virlo {

namespace {

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// The section name of a "[NAME]" line.
std::optional<std::string> SectionOf(const std::string& line)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

bool IsComment(const std::string& t)
{
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

// Splits a "KEY=value" line; comments and lines without "=" are not key lines.
std::optional<std::pair<std::string, std::string>> KeyValueOf(const std::string& line)
{
    std::string t = Trim(line);
    if (t.empty() || IsComment(t) || t[0] == '[')
        return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return std::make_pair(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
}

std::string OneLine(std::string value)
{
    for (char& c : value)
        if (c == '\n' || c == '\r')
            c = ' ';
    return value;
}

} // namespace

long ParseLeadingInteger(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

Profile::Profile(std::string filePath) : filePath_(std::move(filePath)) {}

std::string Profile::DefaultPath()
{
    if (const char* explicitPath = std::getenv("VIRLO_INI"); explicitPath && *explicitPath)
        return explicitPath;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::string(home) + "/.config";
    else
        config = ".";
    return config + "/virlo/VIRLO.INI";
}

std::vector<std::string> Profile::ReadLines() const
{
    std::vector<std::string> lines;
    std::ifstream in(filePath_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool Profile::WriteLines(const std::vector<std::string>& lines) const
{
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += '\n';
    }
    return WriteFileAtomically(filePath_, text);
}

std::vector<std::pair<std::string, std::string>> Profile::ReadSection(const std::string& section) const
{
    std::vector<std::pair<std::string, std::string>> result;
    bool inSection = false;
    for (const std::string& line : ReadLines()) {
        if (auto name = SectionOf(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (auto kv = KeyValueOf(line))
            result.push_back(*kv);
    }
    return result;
}

std::string Profile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const
{
    for (const auto& [k, v] : ReadSection(section))
        if (SameName(k, key))
            return v;
    return def;
}

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const
{
    for (const auto& [k, v] : ReadSection(section))
        if (SameName(k, key))
            return static_cast<int>(ParseLeadingInteger(v));
    return def;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    std::vector<std::string> lines = ReadLines();
    const std::string newLine = key + "=" + OneLine(value);

    // Find the section; within it, the key to replace or the last key line to append after.
    std::optional<size_t> sectionLine;
    size_t insertAt = 0;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionOf(lines[i])) {
            if (inSection)
                break; // the next section: our section ended
            inSection = SameName(*name, section);
            if (inSection && !sectionLine) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (auto kv = KeyValueOf(lines[i])) {
            if (SameName(kv->first, key)) {
                lines[i] = kv->first + "=" + OneLine(value);
                return WriteLines(lines);
            }
            insertAt = i + 1;
        }
    }
    if (!sectionLine) {
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(newLine);
    } else {
        lines.insert(lines.begin() + static_cast<long>(insertAt), newLine);
    }
    return WriteLines(lines);
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

} // namespace virlo
