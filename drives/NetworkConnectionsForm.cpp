// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkConnectionsForm.h"

#include "NetworkTexts.h"
#include "Prompter.h"

#include <map>

namespace virlo {

namespace {

using Icon = Prompter::Icon;

// Connection results that have a text of their own. Any other result, InvalidPassword after the
// second try included, finds no entry and Report falls back to General.
const std::map<int, const char*> kResultTexts = {
    {NetResult::AccessDenied, NetTexts::AccessDenied},
    {NetResult::BadDeviceType, NetTexts::BadDeviceType},
    {NetResult::BadNetName, NetTexts::BadNetName},
    {NetResult::AlreadyAssigned, NetTexts::AlreadyAssigned},
    {NetResult::BadDevice, NetTexts::BadDevice},
    {NetResult::CannotOpenProfile, NetTexts::CannotOpenProfile},
    {NetResult::BadProfile, NetTexts::BadProfile},
};

} // namespace

NetworkConnectionsForm::NetworkConnectionsForm(NetworkConnections& connections, NetworkProvider& provider,
                                               Prompter& prompter)
    : connections_(connections), prompter_(prompter), enumeration_(provider)
{
}

void NetworkConnectionsForm::Open()
{
    // When Start fails, the message is shown but Open goes on. The free letters are still taken
    // and addresses can still be typed.
    if (!enumeration_.Start(connections_.TypedAddresses()))
        prompter_.Message(NetTexts::NoNetwork, NetTexts::Caption, Prompter::Buttons::Ok, Icon::Stop);
    // This is a snapshot taken at opening. Later connects or disconnects do not refresh it.
    freeLetters_ = connections_.FreeLetters();
}

bool NetworkConnectionsForm::AddAddress(const std::string& typed)
{
    const std::optional<std::string> address = NetworkConnections::NormalisedAddress(typed);
    if (!address) {
        prompter_.Message(NetTexts::NotAnAddress, NetTexts::Caption, Prompter::Buttons::Ok, Icon::Exclamation);
        return false;
    }
    connections_.RememberTyped(*address);
    enumeration_.AddTyped(*address);
    return true;
}

bool NetworkConnectionsForm::Ok(const NetResourceEntry* chosen, const std::string& localName,
                                const PasswordAsker& askPassword)
{
    if (!chosen) {
        prompter_.Message(NetTexts::SelectResource, NetTexts::Caption, Prompter::Buttons::Ok, Icon::Information);
        return false;
    }
    // At most three characters are kept, so "F:" and "F:/" pass through whole. Whether they name a
    // drive letter is left to Connect, which answers BadDeviceType.
    const std::string letter = localName.substr(0, 3);
    if (letter.empty()) {
        prompter_.Message(NetTexts::SelectLetter, NetTexts::Caption, Prompter::Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // Workgroups and servers hold shares; only a share can be connected.
    ConnectOutcome outcome = chosen->IsConnectable()
                                 ? connections_.Connect(chosen->remoteName, letter, nullptr)
                                 : ConnectOutcome {NetResult::BadNetName, {}, {}};
    // The first try goes without a password. Only InvalidPassword asks for one, and only once. Any
    // failure of the second try goes to Report.
    if (outcome.result == NetResult::InvalidPassword) {
        std::optional<std::string> password = askPassword(chosen->remoteName);
        if (!password)
            return false; // cancelled: no message, the dialog stays
        // Connect runs its checks again on the second try, so a letter that went live meanwhile
        // gives AlreadyAssigned.
        outcome = connections_.Connect(chosen->remoteName, letter, &*password);
        // Once the call returns, the typed password is overwritten in place with NUL characters,
        // keeping its length.
        password->assign(password->size(), '\0');
    }
    if (outcome.result == NetResult::Success)
        return true;
    Report(outcome);
    return false;
}

void NetworkConnectionsForm::Report(const ConnectOutcome& outcome)
{
    // An extended error carries the provider's own message, with the provider's name shown as the
    // caption.
    if (outcome.result == NetResult::ExtendedError) {
        prompter_.Message(outcome.message, outcome.provider, Prompter::Buttons::Ok, Icon::Stop);
        return;
    }
    const auto text = kResultTexts.find(outcome.result);
    // Any other result, a refused password among them, gets the general message.
    prompter_.Message(text != kResultTexts.end() ? text->second : NetTexts::General, NetTexts::Caption,
                      Prompter::Buttons::Ok, Icon::Stop);
}

} // namespace virlo
