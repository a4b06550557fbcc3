// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkConnections.h"

#include "Profile.h"

#include <algorithm>
#include <cctype>

namespace virlo {

namespace {

// Prefix of the keys that hold typed addresses: SERVER1, SERVER2 and on, numbered from 1 with no
// gaps, because TypedAddresses stops at the first key that reads empty.
constexpr const char* kTypedKey = "SERVER";

std::string Trimmed(const std::string& text)
{
    // std::isspace gets the character as unsigned char, so bytes above 127 in a plain char are
    // never passed as negative values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // base() of the reverse iterator points one past the last non-blank character, so "  x " keeps
    // just "x".
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // For an all-blank text, begin reaches end() while end falls back to begin(), so begin is not
    // below end and the result is empty.
    return begin < end ? std::string(begin, end) : std::string();
}

} // namespace

std::vector<NetworkConnections::Connection> NetworkConnections::Live() const
{
    std::vector<Connection> live;
    // Only D to Z are connection letters. A letter with no entry, or whose share the provider no
    // longer finds mounted, is skipped and so counts as free.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        const std::string uri = profile_.ReadString(kSection, std::string(1, letter), "");
        if (uri.empty())
            continue;
        if (std::optional<NetworkMount> mount = provider_.FindMount(uri))
            live.push_back({letter, uri, *mount});
    }
    return live;
}

std::vector<std::string> NetworkConnections::FreeLetters() const
{
    // Live is taken once, so the provider is asked only once for each remembered letter, not once
    // for every letter tested.
    const std::vector<Connection> live = Live();
    std::vector<std::string> free;
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        if (std::none_of(live.begin(), live.end(), [letter](const Connection& c) { return c.letter == letter; }))
            free.push_back(std::string(1, letter) + ":");
    return free;
}

char NetworkConnections::LetterOf(const std::string& localName)
{
    // Accepts two or three characters with ':' second, so "f:", "F:/" and "F:\" pass, while "F"
    // and "F:x" give 0.
    if (localName.size() < 2 || localName.size() > 3 || localName[1] != ':')
        return 0;
    if (localName.size() == 3 && localName[2] != '/' && localName[2] != '\\')
        return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(localName[0])));
    // The range check turns the upper-cased "c:" into 0, the same as a malformed name.
    return letter >= 'D' && letter <= 'Z' ? letter : 0;
}

ConnectOutcome NetworkConnections::Connect(const std::string& uri, const std::string& localName,
                                           const std::string* password)
{
    const char letter = LetterOf(localName);
    if (!letter)
        return {NetResult::BadDeviceType, {}, {}};
    // Only live connections block. A letter still in the profile whose share has gone can be taken
    // again; a successful connect then overwrites its entry.
    for (const Connection& c : Live())
        if (c.letter == letter || c.uri == uri)
            return {NetResult::AlreadyAssigned, {}, {}};
    ConnectOutcome outcome = provider_.Connect(uri, password);
    // Only success writes the letter, so a failed connect leaves the profile as it was.
    if (outcome.result == NetResult::Success)
        profile_.WriteString(kSection, std::string(1, letter), uri);
    return outcome;
}

std::string NetworkConnections::Disconnect(char letter)
{
    const std::string key(1, letter);
    const std::string uri = profile_.ReadString(kSection, key, "");
    // A letter with no entry counts as already gone: "" is returned and the provider is not
    // called.
    if (uri.empty())
        return {};
    std::string failure = provider_.Unmount(uri);
    // The entry is blanked rather than removed. Live and Connect treat an empty value the same as
    // a missing key.
    if (failure.empty())
        profile_.WriteString(kSection, key, "");
    return failure;
}

std::vector<std::string> NetworkConnections::TypedAddresses() const
{
    std::vector<std::string> typed;
    for (int n = 1;; ++n) {
        // E.g. with SERVER1 and SERVER2 set and SERVER3 empty, the loop returns two addresses.
        const std::string uri = profile_.ReadString(kSection, kTypedKey + std::to_string(n), "");
        if (uri.empty())
            return typed;
        typed.push_back(uri);
    }
}

void NetworkConnections::RememberTyped(const std::string& uri)
{
    const std::vector<std::string> typed = TypedAddresses();
    if (std::find(typed.begin(), typed.end(), uri) == typed.end())
        profile_.WriteString(kSection, kTypedKey + std::to_string(typed.size() + 1), uri);
}

std::optional<std::string> NetworkConnections::NormalisedAddress(const std::string& typed)
{
    std::string text = Trimmed(typed);
    // Backslashes become slashes first, so "\\server\share" goes on as "//server/share".
    std::replace(text.begin(), text.end(), '\\', '/'); // \\server\share as Windows writes it
    if (text.rfind("//", 0) == 0)
        text = "smb:" + text;
    else if (text.find("://") == std::string::npos)
        text = "smb://" + text;
    if (text.rfind("smb://", 0) != 0)
        return std::nullopt;
    while (text.size() > 6 && text.back() == '/')
        text.pop_back();
    const std::string rest = text.substr(6);
    if (rest.empty() || rest.front() == '/' || std::any_of(rest.begin(), rest.end(), [](unsigned char c) {
            return std::isspace(c) != 0;
        }))
        return std::nullopt;
    return text;
}

} // namespace virlo
