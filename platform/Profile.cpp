// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"

#include "AtomicFile.h"

#include <cstdlib>

namespace virlo {

long ParseLeadingInteger(const std::string& text)
{
    // strtol skips leading blanks, takes an optional sign and stops at the first non-digit, so "
    // -7x" gives -7 and "abc" gives 0.
    return std::strtol(text.c_str(), nullptr, 10);
}

Profile::Profile(std::string filePath) : file_(std::move(filePath)) {}

std::string Profile::DefaultPath()
{
    // An empty $VIRLO_INI counts as unset and falls through to the XDG rule.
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

const ProfileText& Profile::Current() const
{
    // The file is reparsed only when Refresh returns true; otherwise the cached parse in text_ is
    // returned, which is why both members are mutable.
    if (file_.Refresh())
        text_ = ProfileText(file_.Bytes());
    return text_;
}

std::vector<std::pair<std::string, std::string>> Profile::ReadSection(const std::string& section) const
{
    return Current().Section(section);
}

std::string Profile::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const
{
    return Current().Value(section, key).value_or(def);
}

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const
{
    const std::optional<std::string> text = Current().Value(section, key);
    // A key that is present but empty reads as 0, not as `def`.
    return text ? static_cast<int>(ParseLeadingInteger(*text)) : def;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    return Edit([&](ProfileText& text) { text.Set(section, key, value); });
}

bool Profile::DeleteKey(const std::string& section, const std::string& key)
{
    // When the key is absent, no write happens and the file is left untouched.
    if (!Current().Value(section, key))
        return true;
    return Edit([&](ProfileText& text) { text.Remove(section, key); });
}

bool Profile::Edit(const std::function<void(ProfileText&)>& edit)
{
    // The edit works on a copy, so text_ stays the parse of the file as last read, even when the
    // write fails.
    ProfileText text = Current();
    edit(text);
    file_.Forget();
    return WriteFileAtomically(file_.Path(), text.Text());
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    // to_string gives plain decimal, so -5 becomes "-5", which ReadInt reads back unchanged.
    return WriteString(section, key, std::to_string(value));
}

} // namespace virlo
