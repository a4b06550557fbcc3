// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo::NetTexts {

// The caption of every dialog message except extended errors, which use the provider's name.
inline constexpr const char* Caption = "Message";
// Shown by Open when the enumeration cannot start; the dialog stays open.
inline constexpr const char* NoNetwork =
    "VIRLO was not able to make any network connections.  Make sure that your network interface card  is "
    "connected.";
// Shown by Ok when no list entry is chosen.
inline constexpr const char* SelectResource = "Select one of the network drives and then click \"OK\", or select "
                                              "\"Cancel\" to exit without connecting to a network drive.";
// Shown by Ok when the letter box is empty.
inline constexpr const char* SelectLetter = "Select a free drive letter to assign to this network connection.";
inline constexpr const char* AccessDenied = "The network would not allow this connection to be made - access denied.";
// Shown when the letter box names no letter from D to Z, e.g. "C:".
inline constexpr const char* BadDeviceType =
    "The drive letter you have selected is invalid (bad device type.)  Select a name like F:";
// Also shown when the chosen entry is a workgroup or server rather than a share, because Ok sets
// this result itself.
inline constexpr const char* BadNetName = "The network does not recognize this connection string, possibly because "
                                          "this device just became inactive (bad net name.)";
// Shown when the letter names a live connection, or when the share is already connected under
// another letter.
inline constexpr const char* AlreadyAssigned =
    "This connection is already assigned - no reason to establish a second link.";
inline constexpr const char* BadDevice = "The network does not recognize this connection string, possibly because "
                                         "this device just became inactive (bad device.)";
inline constexpr const char* CannotOpenProfile = "An error was detected in attempting to read your local profile file.";
inline constexpr const char* BadProfile = "An error was detected in reading your local profile file (bad profile.)";
// Shown for any result without its own text.
inline constexpr const char* General = "VIRLO was not able to make this network connection, either because the link "
                                       "is already in use, disabled, or access is denied.";
// Our own: the address field and the disconnect dialog.
inline constexpr const char* NotAnAddress =
    "Type the address of a Windows file server, such as smb://server or server.";

} // namespace virlo::NetTexts
