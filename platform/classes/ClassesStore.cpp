// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"

#include "AtomicFile.h"
#include "PercentEncoding.h"
#include "XdgDirectories.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace virlo {

namespace {

// Key names and values are written with "%XX" for "%", control characters and (in section names)
// "]", so that any text survives one line of the file. A section name that begins with "-" marks
// a hidden path, so a key path that begins with "-" is written with its "-" escaped.
std::string Escape(const std::string& text, bool inSection)
{
    std::string escaped = PercentEncoded(text, [inSection](unsigned char c) {
        return c != '%' && c >= 0x20 && c != 0x7f && !(inSection && c == ']');
    });
    // Only the first "-" is escaped, because Parse takes a leading "-" of a section name as the
    // hidden mark before decoding; a key path "-x" is written as a section whose name starts with
    // "%" and is read back as a key, not as a hidden "x".
    if (inSection && escaped.starts_with('-'))
        escaped.replace(0, 1, "%2D");
    return escaped;
}

constexpr char kHiddenMark = '-';

// Whether the folded path or a path above it is among the folded hidden paths.
bool IsAtOrBelowAny(const std::string& foldedPath, const std::map<std::string, std::string>& hidden)
{
    // The root (an empty folded path) is never hidden, and nothing is hidden while the map is
    // empty.
    if (hidden.empty() || foldedPath.empty())
        return false;
    // Tests each prefix that ends before a "\" and then the whole path (substr with npos), so
    // "a\b\c" looks up "a", "a\b" and "a\b\c". Since the path is folded and has no empty
    // components, each prefix is a whole ancestor path, and a hidden "a" never matches "ab".
    for (size_t end = foldedPath.find('\\'); ; end = foldedPath.find('\\', end + 1)) {
        if (hidden.contains(foldedPath.substr(0, end)))
            return true;
        if (end == std::string::npos)
            return false;
    }
}

} // namespace

ClassesStore::ClassesStore(std::string filePath) : file_(std::move(filePath)) {}

std::string ClassesStore::DefaultPath()
{
    // An empty VIRLO_CLASSES counts as unset.
    if (const char* explicitPath = std::getenv("VIRLO_CLASSES"); explicitPath && *explicitPath)
        return explicitPath;
    return XdgDirectories::FromEnvironment().configHome + "/virlo/classes.ini";
}

bool ClassesStore::IsReadable() const
{
    std::error_code error;
    // The error_code overload does not throw. A missing file gives not_found; any other failure
    // gives a type that is neither not_found nor regular, so it counts as unreadable.
    const auto status = std::filesystem::status(file_.Path(), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    // A regular file must also pass access(R_OK).
    return status.type() == std::filesystem::file_type::regular && ::access(file_.Path().c_str(), R_OK) == 0;
}

void ClassesStore::AddWithParents(Contents& contents, const std::string& path)
{
    // Builds each prefix in turn, so "a\b\c" adds "a", "a\b" and "a\b\c". Keys already present
    // keep their stored case and value; only missing ones are added, without a value.
    std::string partial;
    for (const std::string& part : SplitKeyPath(path)) {
        partial = JoinKeyPath(partial, part);
        const std::string folded = FoldedKeyPath(partial);
        if (!contents.keys.contains(folded))
            contents.keys[folded] = Key{partial, std::nullopt};
    }
}

void ClassesStore::EraseWithSubkeys(Contents& contents, const std::string& folded)
{
    std::erase_if(contents.keys, [&folded](const auto& item) {
        // Matches the key itself and keys below it by the folded prefix plus "\", so erasing "a"
        // leaves "ab".
        return item.first == folded || item.first.starts_with(folded + "\\");
    });
}

const ClassesStore::Contents& ClassesStore::Current() const
{
    // Parses again only when Refresh returns true; otherwise the cached contents_ are returned,
    // which is why both members are mutable in a const method.
    if (file_.Refresh())
        contents_ = Parse(file_.Bytes());
    return contents_;
}

ClassesStore::Contents ClassesStore::Parse(const std::string& text)
{
    Contents contents;
    std::istringstream in(text);
    std::string line;
    std::string section; // the key the "@=" lines belong to; "" inside a hidden path's section
    while (std::getline(in, line)) {
        // Drops a trailing CR so files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a line bracketed from start to end is a section. Every other line that is not "@="
        // is ignored, including the comment line Save writes first.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = line.substr(1, line.size() - 2);
            // Cleared first, so "@=" lines after a hidden section, or after a section whose path
            // folds to empty, are dropped by the check below.
            section.clear();
            if (name.starts_with(kHiddenMark)) {
                const std::string path = PercentDecoded(name.substr(1));
                // A hidden root ("[-]") is dropped, so the root can never be hidden.
                if (!FoldedKeyPath(path).empty())
                    contents.hidden[FoldedKeyPath(path)] = path;
            } else {
                section = PercentDecoded(name);
                // A section also creates its missing parents, so the file need not list them.
                AddWithParents(contents, section);
            }
        } else if (line.starts_with("@=") && !FoldedKeyPath(section).empty()) {
            // The key already exists through AddWithParents. When a section has several "@="
            // lines, the last one wins.
            contents.keys[FoldedKeyPath(section)].value = PercentDecoded(line.substr(2));
        }
    }
    return contents;
}

bool ClassesStore::Save(const Contents& contents)
{
    std::ostringstream out;
    out << "; VIRLO file classes: one section per key, \"@=\" its default value; \"[-key]\" hides a key of the "
           "desktop's\n";
    // A key without a value is written as a bare section, which Parse still reads back as the key.
    for (const auto& [folded, key] : contents.keys) {
        out << '[' << Escape(key.path, true) << "]\n";
        if (key.value)
            out << "@=" << Escape(*key.value, false) << '\n';
    }
    // Hidden sections follow all keys; each is the mark followed by the path as hidden, escaped
    // like a key path.
    for (const auto& [folded, path] : contents.hidden)
        out << '[' << kHiddenMark << Escape(path, true) << "]\n";
    file_.Forget();
    return WriteFileAtomically(file_.Path(), out.str());
}

bool ClassesStore::HasKey(const std::string& path) const
{
    return Find(path).exists;
}

std::optional<std::string> ClassesStore::DefaultValue(const std::string& path) const
{
    return Find(path).value;
}

ClassesStore::Lookup ClassesStore::Find(const std::string& path) const
{
    const std::string folded = FoldedKeyPath(path);
    // The root exists, has no value and is not hidden.
    if (folded.empty())
        return {true, std::nullopt};
    const Contents& contents = Current();
    const auto it = contents.keys.find(folded);
    // Computed whether or not the store has its own key, since it concerns the lower layer's key
    // at the path.
    const bool hidden = IsAtOrBelowAny(folded, contents.hidden);
    return it == contents.keys.end() ? Lookup{false, std::nullopt, hidden} : Lookup{true, it->second.value, hidden};
}

std::vector<std::string> ClassesStore::Subkeys(const std::string& path) const
{
    const std::string folded = FoldedKeyPath(path);
    // A direct subkey has one more component than the parent; for the root the depth is 0, so
    // single-component keys are listed.
    const size_t depth = SplitKeyPath(folded).size();
    std::vector<std::string> names;
    for (const auto& [keyFolded, key] : Current().keys) {
        const std::vector<std::string> parts = SplitKeyPath(key.path);
        // The name comes from key.path, so it keeps its created case. The folded prefix plus "\"
        // excludes siblings such as "ab" under "a".
        if (parts.size() == depth + 1 && (folded.empty() || keyFolded.starts_with(folded + "\\")))
            names.push_back(parts.back());
    }
    SortKeyNames(names);
    return names;
}

bool ClassesStore::CreateKey(const std::string& path)
{
    if (FoldedKeyPath(path).empty())
        return false;
    // Works on a copy, so the cached contents_ are not changed here even when Save fails.
    Contents contents = Current();
    AddWithParents(contents, path);
    return Save(contents);
}

bool ClassesStore::SetDefaultValue(const std::string& path, const std::string& value)
{
    return SetDefaultValues({{path, value}});
}

bool ClassesStore::SetDefaultValues(const std::vector<std::pair<std::string, std::string>>& values)
{
    Contents contents = Current();
    for (const auto& [path, value] : values) {
        // An empty path returns before Save, so no value of the batch is written.
        if (FoldedKeyPath(path).empty())
            return false;
        AddWithParents(contents, path);
        // Sets or replaces the value of the key that AddWithParents ensured.
        contents.keys[FoldedKeyPath(path)].value = value;
    }
    return Save(contents);
}

bool ClassesStore::DeleteKey(const std::string& path)
{
    const std::string folded = FoldedKeyPath(path);
    Contents contents = Current();
    // Only the store's own keys count; a hidden path without an own key gives false.
    if (folded.empty() || !contents.keys.contains(folded))
        return false;
    EraseWithSubkeys(contents, folded);
    return Save(contents);
}

bool ClassesStore::IsHiddenItself(const std::string& path) const
{
    return Current().hidden.contains(FoldedKeyPath(path));
}

void ClassesStore::EraseHidden(const std::string& parent, std::vector<std::string>& names) const
{
    const Contents& contents = Current();
    // With nothing hidden, the names are left as they are without folding any of them.
    if (contents.hidden.empty())
        return;
    const std::string folded = FoldedKeyPath(parent);
    std::erase_if(names, [&](const std::string& name) {
        // Each name is joined to the folded parent, so a hiding of the parent, or of any key above
        // it, removes every name.
        return IsAtOrBelowAny(JoinKeyPath(folded, FoldedKeyName(name)), contents.hidden);
    });
}

bool ClassesStore::DeleteAndHide(const std::string& path)
{
    const std::string folded = FoldedKeyPath(path);
    if (folded.empty())
        return false;
    Contents contents = Current();
    // Unlike DeleteKey, this goes on even when the store has no key here. emplace keeps the path
    // of an earlier hiding of the same folded path.
    EraseWithSubkeys(contents, folded);
    contents.hidden.emplace(folded, path);
    return Save(contents);
}

bool ClassesStore::Unhide(const std::string& path)
{
    Contents contents = Current();
    // No rewrite happens when exactly this path was not hidden; a hiding of a key above it stays
    // in force.
    return contents.hidden.erase(FoldedKeyPath(path)) > 0 && Save(contents);
}

} // namespace virlo
