// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace virlo {

// Command identifiers of the menus, toolbar and accelerators.
namespace Cmd {
// File
inline constexpr int DisplayDetail = 32811;
inline constexpr int FileFilter = 32806;
inline constexpr int SortOrder = 32841;
inline constexpr int Copy = 32808;
inline constexpr int Move = 32809;
inline constexpr int Delete = 32807;
inline constexpr int FindFile = 32848;
inline constexpr int CreateDirectory = 32847;
inline constexpr int Associate = 32855;
inline constexpr int LaunchApplication = 32862;
inline constexpr int Exit = 57665;
// Drive
inline constexpr int SelectDrive = 32830;
inline constexpr int ConnectNetworkDrive = 32831;
inline constexpr int DisconnectNetworkDrive = 32832;
inline constexpr int FormatDisk = 32842;
// View
inline constexpr int ClearFileDetails = 32833;
inline constexpr int Refresh = 32789;
inline constexpr int SelectedList = 32840;
inline constexpr int VertScrollAsDepth = 32813;
inline constexpr int SecondWindow = 32865;
inline constexpr int ToggleToolBar = 59392;
inline constexpr int ToggleStatusBar = 59393;
// Movement
inline constexpr int Home = 32780;
inline constexpr int Back = 32803;
inline constexpr int TopOfDirectory = 32843;
inline constexpr int BottomOfDirectory = 32844;
inline constexpr int Left = 32771;
inline constexpr int Right = 32781;
inline constexpr int Up = 32782;
inline constexpr int Down = 32783;
inline constexpr int In = 32784;
inline constexpr int Out = 32785;
inline constexpr int RotateLeft = 32790;
inline constexpr int RotateRight = 32791;
// Options
inline constexpr int Colors = 32798;
inline constexpr int Confirmation = 32802;
inline constexpr int DisplaySpeed = 32861;
inline constexpr int Floor = 32801;
inline constexpr int Font = 32860;
inline constexpr int Layout = 32864;
inline constexpr int Lighting = 32800;
inline constexpr int MovementOptions = 32804;
inline constexpr int Music = 32863;
inline constexpr int SizingAndSpacing = 32799;
inline constexpr int Sound = 32812;
// Help
inline constexpr int HelpContents = 32786;
inline constexpr int BasicInformation = 32857;
inline constexpr int HelpMovement = 32856;
inline constexpr int HelpFileOperations = 32858;
inline constexpr int GraphicsCapabilities = 32859;
inline constexpr int Disclaimer = 32854;
inline constexpr int About = 57664;
} // namespace Cmd

// A menu, toolbar and accelerator entry: the menu text with its "&" mnemonic, the status text (the
// part after "\n" is the tool tip) and the key, in the format QKeySequence reads ("" for none).
struct CommandInfo {
    int id;
    const char* menuText;
    const char* statusText;
    const char* key;
};

// A menu of the menu bar: its title and its command ids, 0 standing for a separator.
struct MenuInfo {
    const char* title;
    std::vector<int> items;
};

const std::vector<CommandInfo>& CommandInfos();
// The entry of `id`; nullptr for an unknown id.
const CommandInfo* FindCommand(int id);
// The menu bar, left to right.
const std::vector<MenuInfo>& MenuBar();
// The toolbar's buttons in order, 0 standing for a separator (26 positions, 21 buttons).
const std::vector<int>& ToolBarButtons();

} // namespace virlo
