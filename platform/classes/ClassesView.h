// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virlo {

// Read access to a tree of file-class keys, each with an optional text default value. A key is
// named by its path from the root, components joined by "\" (".txt", "txtfile\shell\open\command");
// "" is the root. Key names match without regard to case and keep the case they were made with.
class ClassesView {
public:
    virtual ~ClassesView() = default;

    virtual bool HasKey(const std::string& path) const = 0;
    // The key's default value; nothing when the key is missing or has none.
    virtual std::optional<std::string> DefaultValue(const std::string& path) const = 0;
    // The names (not paths) of the key's direct subkeys, sorted without regard to case, so that
    // enumerating by index is stable between calls.
    virtual std::vector<std::string> Subkeys(const std::string& path) const = 0;
};

// The key below a program type whose default value is its open command ("<program> %1"), and the
// one of its print command. Written folded (FoldedKeyPath gives them back unchanged).
inline constexpr const char* kOpenCommandKey = "shell\\open\\command";
inline constexpr const char* kPrintCommandKey = "shell\\print\\command";

// The key path's components; empty components (a doubled or trailing "\") are dropped.
std::vector<std::string> SplitKeyPath(const std::string& path);
// `parent` + "\" + `name` ("" + name for the root).
std::string JoinKeyPath(const std::string& parent, const std::string& name);
// The form under which key names compare equal without regard to case (Unicode case folding).
std::string FoldedKeyName(const std::string& name);
// Whether two key names are the same key's (their folded forms are equal).
bool SameKeyName(const std::string& a, const std::string& b);
// The form under which key paths compare equal: each component folded, empty components dropped.
std::string FoldedKeyPath(const std::string& path);
// Sorts names without regard to case and drops the later of two names that differ only in case.
void SortKeyNames(std::vector<std::string>& names);

} // namespace virlo
