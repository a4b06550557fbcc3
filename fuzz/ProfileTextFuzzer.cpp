// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the profile reader: VIRLO.INI is a text file anyone may edit. Whatever it
// holds, reading never fails, writing it out and reading it back gives the same values, and a
// value set is read back exactly (line breaks become blanks) without changing any other key.
#include "ProfileText.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Key {
    std::string section, key, value;
};

std::vector<Key> KeysOf(const virlo::ProfileText& text, size_t limit)
{
    std::vector<Key> keys;
    for (const std::string& section : text.SectionNames())
        for (const auto& [key, value] : text.Section(section))
            if (keys.size() < limit)
                keys.push_back({section, key, text.Value(section, key).value_or("\x01missing")});
    return keys;
}

// Every key still reads `expected`, also from the text written out and parsed again.
void CheckSame(const virlo::ProfileText& text, const std::vector<Key>& keys)
{
    const virlo::ProfileText again(text.Text());
    for (const Key& k : keys)
        if (text.Value(k.section, k.key) != k.value || again.Value(k.section, k.key) != k.value)
            std::abort();
}

std::string OneLine(std::string value)
{
    for (char& c : value)
        if (c == '\n' || c == '\r')
            c = ' ';
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input's last line, when it starts with "@", is the value to write; the rest is the file.
    const size_t split = bytes.rfind("\n@");
    const std::string file = split == std::string::npos ? bytes : bytes.substr(0, split + 1);
    const std::string written = split == std::string::npos ? " \"quoted\" " : bytes.substr(split + 2);

    virlo::ProfileText text(file);
    std::vector<Key> keys = KeysOf(text, 8);
    CheckSame(text, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string value = OneLine(written + keys[i].value);
        text.Set(keys[i].section, keys[i].key, written + keys[i].value);
        if (text.Value(keys[i].section, keys[i].key) != value)
            std::abort();
        // Other keys keep their values, unless they are the same key spelt another way.
        for (Key& k : keys) {
            const std::optional<std::string> now = text.Value(k.section, k.key);
            if (now != k.value && now != value)
                std::abort();
            k.value = *now;
        }
    }
    CheckSame(text, keys);
    // A key and a section that were not there are added and read back.
    text.Set("NEW SECTION", "NEW KEY", written);
    if (text.Value("new section", "new key") != OneLine(written))
        std::abort();
    return 0;
}
