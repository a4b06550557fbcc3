// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassesStore.h"

#include "AtomicFile.h"
#include "PercentEncoding.h"
#include "XdgDirectories.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace virlo {

namespace {

// Key names and values are written with "%XX" for "%", control characters and (in section names)
// "]", so that any text survives one line of the file.
std::string Escape(const std::string& text, bool inSection)
{
    return PercentEncoded(text, [inSection](unsigned char c) {
        return c != '%' && c >= 0x20 && c != 0x7f && !(inSection && c == ']');
    });
}

} // namespace

ClassesStore::ClassesStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string ClassesStore::DefaultPath()
{
    if (const char* explicitPath = std::getenv("VIRLO_CLASSES"); explicitPath && *explicitPath)
        return explicitPath;
    return XdgDirectories::FromEnvironment().configHome + "/virlo/classes.ini";
}

std::string ClassesStore::FoldedPath(const std::string& path)
{
    std::string folded;
    for (const std::string& part : SplitKeyPath(path))
        folded = JoinKeyPath(folded, FoldedKeyName(part));
    return folded;
}

void ClassesStore::AddWithParents(Keys& keys, const std::string& path)
{
    std::string partial;
    for (const std::string& part : SplitKeyPath(path)) {
        partial = JoinKeyPath(partial, part);
        const std::string folded = FoldedPath(partial);
        if (!keys.contains(folded))
            keys[folded] = Key{partial, std::nullopt};
    }
}

ClassesStore::Keys ClassesStore::Load() const
{
    Keys keys;
    // Only a regular file: a FIFO in its place would block the program for good.
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath_, error))
        return keys;
    std::ifstream in(filePath_, std::ios::binary);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = PercentDecoded(line.substr(1, line.size() - 2));
            AddWithParents(keys, section);
        } else if (line.starts_with("@=") && !FoldedPath(section).empty()) {
            keys[FoldedPath(section)].value = PercentDecoded(line.substr(2));
        }
    }
    return keys;
}

bool ClassesStore::Save(const Keys& keys) const
{
    std::ostringstream out;
    out << "; VIRLO file classes: one section per key, \"@=\" its default value\n";
    for (const auto& [folded, key] : keys) {
        out << '[' << Escape(key.path, true) << "]\n";
        if (key.value)
            out << "@=" << Escape(*key.value, false) << '\n';
    }
    return WriteFileAtomically(filePath_, out.str());
}

bool ClassesStore::HasKey(const std::string& path) const
{
    const std::string folded = FoldedPath(path);
    return folded.empty() || Load().contains(folded);
}

std::optional<std::string> ClassesStore::DefaultValue(const std::string& path) const
{
    const Keys keys = Load();
    const auto it = keys.find(FoldedPath(path));
    return it == keys.end() ? std::nullopt : it->second.value;
}

std::vector<std::string> ClassesStore::Subkeys(const std::string& path) const
{
    const std::string folded = FoldedPath(path);
    const size_t depth = SplitKeyPath(folded).size();
    std::vector<std::string> names;
    for (const auto& [keyFolded, key] : Load()) {
        const std::vector<std::string> parts = SplitKeyPath(key.path);
        if (parts.size() == depth + 1 && (folded.empty() || keyFolded.starts_with(folded + "\\")))
            names.push_back(parts.back());
    }
    SortKeyNames(names);
    return names;
}

bool ClassesStore::CreateKey(const std::string& path)
{
    if (FoldedPath(path).empty())
        return false;
    Keys keys = Load();
    AddWithParents(keys, path);
    return Save(keys);
}

bool ClassesStore::SetDefaultValue(const std::string& path, const std::string& value)
{
    if (FoldedPath(path).empty())
        return false;
    Keys keys = Load();
    AddWithParents(keys, path);
    keys[FoldedPath(path)].value = value;
    return Save(keys);
}

bool ClassesStore::DeleteKey(const std::string& path)
{
    const std::string folded = FoldedPath(path);
    Keys keys = Load();
    if (folded.empty() || !keys.contains(folded))
        return false;
    std::erase_if(keys, [&folded](const auto& item) {
        return item.first == folded || item.first.starts_with(folded + "\\");
    });
    return Save(keys);
}

} // namespace virlo
