// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileText.h"

#include <cctype>

namespace virlo {

namespace {

std::string_view Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    // The cast to unsigned char keeps bytes of 0x80 and above valid for isspace.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string Folded(std::string_view name)
{
    std::string folded(Trim(name));
    // Only ASCII A-Z are folded, so other letters compare byte for byte; with the trim, " Key "
    // and "KEY" match.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The section name of a "[NAME]" line.
std::optional<std::string_view> SectionOf(std::string_view line)
{
    const std::string_view t = Trim(line);
    // A lone "[" is not a section. Only the first "]" counts, so "[ A ]x" names "A" and "[]" names
    // an empty section.
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Splits a "KEY=value" line (both trimmed); comments and lines without "=" are not key lines.
std::optional<std::pair<std::string_view, std::string_view>> KeyValueOf(std::string_view line)
{
    const std::string_view t = Trim(line);
    // A line starting with "[" but lacking "]" is neither a section nor a key.
    if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[')
        return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // The split is at the first "=", so "A=b=c" is key "A" with value "b=c".
    return std::make_pair(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
}

bool EnclosedInQuotes(std::string_view value)
{
    // Both ends must be the same quote character, so "\"x'" is not enclosed, and a single quote
    // character alone is not either.
    return value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
}

std::string Unquoted(std::string_view value)
{
    // Only one pair is removed: ""x"" reads as "x" with its inner quotes.
    return std::string(EnclosedInQuotes(value) ? value.substr(1, value.size() - 2) : value);
}

// The text to write for `value`: one line, quoted when reading would otherwise change it.
std::string Written(const std::string& value)
{
    std::string line = value;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    // " a" would lose its blank and 'x' its quotes on reading, so both are wrapped in double
    // quotes; reading trims outside the quotes and then removes them, giving back " a" and 'x'.
    if (Trim(line).size() != line.size() || EnclosedInQuotes(line))
        return '"' + line + '"';
    return line;
}

} // namespace

ProfileText::ProfileText(std::string_view text)
{
    size_t start = 0;
    // Text ending in "\n" adds no empty last line, because start then equals the size; empty text
    // gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // One "\r" is dropped so "\r\n" files split like "\n" files; Text writes "\n" only.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines_.emplace_back(line);
        start = end + 1;
    }
    BuildIndex();
}

void ProfileText::BuildIndex()
{
    // The index is rebuilt from scratch, so every Set or Remove that changes lines costs one pass
    // over the whole file.
    sections_.clear();
    sectionOf_.clear();
    SectionKeys* current = nullptr;
    for (const std::string& line : lines_) {
        if (const std::optional<std::string_view> name = SectionOf(line)) {
            // try_emplace keeps the first part's index, so a later part of a repeated section adds
            // its keys to the same entry, and the name stays as first written.
            const auto [it, added] = sectionOf_.try_emplace(Folded(*name), sections_.size());
            if (added)
                sections_.push_back({std::string(*name), {}, {}});
            // The pointer is taken after any push_back, and sections_ only grows at a section
            // line, where it is taken again, so it never points into freed storage.
            current = &sections_[it->second];
            continue;
        }
        // Key lines above the first section header belong to no section and are ignored.
        if (!current)
            continue;
        if (const auto kv = KeyValueOf(line)) {
            // firstOfKey keeps the first line of a key, while keys still gets every line,
            // duplicates included.
            current->firstOfKey.try_emplace(Folded(kv->first), current->keys.size());
            current->keys.emplace_back(std::string(kv->first), Unquoted(kv->second));
        }
    }
}

std::optional<std::string> ProfileText::Value(const std::string& section, const std::string& key) const
{
    const auto s = sectionOf_.find(Folded(section));
    if (s == sectionOf_.end())
        return std::nullopt;
    const SectionKeys& keys = sections_[s->second];
    const auto k = keys.firstOfKey.find(Folded(key));
    if (k == keys.firstOfKey.end())
        return std::nullopt;
    return keys.keys[k->second].second;
}

std::vector<std::pair<std::string, std::string>> ProfileText::Section(const std::string& section) const
{
    const auto s = sectionOf_.find(Folded(section));
    return s == sectionOf_.end() ? std::vector<std::pair<std::string, std::string>>{} : sections_[s->second].keys;
}

std::vector<std::string> ProfileText::SectionNames() const
{
    std::vector<std::string> names;
    for (const SectionKeys& s : sections_)
        names.push_back(s.name);
    return names;
}

void ProfileText::Set(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string wantedSection = Folded(section), wantedKey = Folded(key);
    // Find the section's first part; within it, the key to replace or the last key line to
    // append after.
    std::optional<size_t> sectionLine;
    // insertAt starts just below the header, so a section with no keys gets the new line right
    // under it.
    size_t insertAt = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (const std::optional<std::string_view> name = SectionOf(lines_[i])) {
            // Only the first part is searched: for a key that lives only in a later part, a new
            // line is added to the first part, and as the earlier line it is the one read from
            // then on.
            if (sectionLine)
                break; // the next section: the first part ended
            if (Folded(*name) == wantedSection)
                insertAt = *(sectionLine = i) + 1;
            continue;
        }
        if (!sectionLine)
            continue;
        if (const auto kv = KeyValueOf(lines_[i])) {
            if (Folded(kv->first) == wantedKey) {
                // The name keeps its spelling, but its indentation and the blanks around "=" are
                // dropped: "  Key = v" becomes "Key=new".
                lines_[i] = std::string(kv->first) + "=" + Written(value);
                BuildIndex();
                return;
            }
            // The new line goes after the last key line, so comments or blank lines that follow it
            // stay below the new key.
            insertAt = i + 1;
        }
    }
    const std::string line = key + "=" + Written(value);
    if (sectionLine) {
        lines_.insert(lines_.begin() + static_cast<long>(insertAt), line);
    } else {
        // A blank line separates the new section unless the file is empty or already ends in a
        // blank line.
        if (!lines_.empty() && !Trim(lines_.back()).empty())
            lines_.emplace_back();
        // A new section and key use the caller's spelling.
        lines_.push_back("[" + section + "]");
        lines_.push_back(line);
    }
    BuildIndex();
}

bool ProfileText::Remove(const std::string& section, const std::string& key)
{
    const std::string wantedSection = Folded(section), wantedKey = Folded(key);
    bool inSection = false, removed = false;
    std::erase_if(lines_, [&](const std::string& line) {
        // inSection carries over from line to line, so each line is judged by the nearest header
        // above it.
        if (const std::optional<std::string_view> name = SectionOf(line)) {
            inSection = Folded(*name) == wantedSection;
            return false;
        }
        const auto kv = inSection ? KeyValueOf(line) : std::nullopt;
        const bool match = kv && Folded(kv->first) == wantedKey;
        removed = removed || match;
        return match;
    });
    // Nothing removed: the lines and the index are unchanged, so no rebuild.
    if (removed)
        BuildIndex();
    return removed;
}

std::string ProfileText::Text() const
{
    size_t size = 0;
    for (const std::string& l : lines_)
        size += l.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& l : lines_) {
        text += l;
        // Every line gets "\n", so a file whose last line had no ending gains one when written
        // back.
        text += '\n';
    }
    return text;
}

} // namespace virlo
