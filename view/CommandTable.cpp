// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

namespace virlo {

// Built once on the first call as a function-local static, whose initialisation C++ makes
// thread-safe. It is returned by reference, so pointers into it, such as those FindCommand
// returns, stay valid for the program's life. Entry order here sets neither the menus nor the
// toolbar; those take their order from MenuBar and ToolBarButtons.
const std::vector<CommandInfo>& CommandInfos()
{
    // Ids must stay distinct, since FindCommand returns the first match. Menu texts do repeat
    // ("&Movement" appears for both MovementOptions and HelpMovement), so entries are found by id,
    // never by text. Status texts without a "\n" carry no tool-tip part, and four entries have no
    // status text at all.
    static const std::vector<CommandInfo> table = {
        {Cmd::DisplayDetail, "D&isplay Detail", "Set file display options and sound effects.", ""},
        {Cmd::FileFilter, "File &Filter", "Select which files are displayed in directory details.\nFilter", ""},
        {Cmd::SortOrder, "&Sort Order", "Change the order in which files are displayed.", ""},
        {Cmd::Copy, "&Copy", "Copy the currently selected files.\nCopy", "Ctrl+C"},
        {Cmd::Move, "&Move", "Move the currently selected files to a new drive or directory.\nMove", "Ctrl+M"},
        {Cmd::Delete, "&Delete", "Delete the currently selected file or directory.\nDelete", "Del"},
        {Cmd::FindFile, "Fi&nd File", "Locate a file on a drive or network connection.\nFind Files", ""},
        {Cmd::CreateDirectory, "Cr&eate Directory", "Create a new directory under the last selected directory.", ""},
        {Cmd::Associate, "&Associate", "Associate a program with a file type (extension.)", ""},
        {Cmd::LaunchApplication, "&Launch Application", "Start a program running, or modify launch list.", ""},
        {Cmd::Exit, "E&xit", "Quit the application; prompts to save documents\nExit", ""},
        {Cmd::SelectDrive, "&Select Drive", "Change the drive or network connection viewed.\nDrive", ""},
        {Cmd::ConnectNetworkDrive, "&Connect Network Drive", "Connect to a network drive.\nConnect", ""},
        {Cmd::DisconnectNetworkDrive, "&Disconnect Network Drive", "Disconnect from a network drive.\nDisconnect", ""},
        {Cmd::FormatDisk, "&Format Disk", "", ""},
        {Cmd::ClearFileDetails, "&Clear File Details", "Clear file details and show only directory boxes.\nPlain", "End"},
        {Cmd::Refresh, "&Refresh", "Reload all of the file details for this disk/network connection.", ""},
        {Cmd::SelectedList, "&Selected File/Dir List", "View the list of currently selected files and directories.\nView Selected", "Ins"},
        {Cmd::VertScrollAsDepth, "&Vert Scroll As Depth", "Toggles the vertical scroll bar between moving along Y or Z axis.\nV Scroll Y<>Z", ""},
        {Cmd::SecondWindow, "&2nd VIRLO Window", "Open a second VIRLO window to look at another disk/drive.", ""},
        {Cmd::ToggleToolBar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", ""},
        {Cmd::ToggleStatusBar, "Status &Bar", "Show or hide the status bar\nToggle StatusBar", ""},
        {Cmd::Home, "&Home", "Return to home position (root.)\nHome", "Home"},
        {Cmd::Back, "&Back", "Move back to the last position occupied.\nBack", ""},
        {Cmd::TopOfDirectory, "&Top of Directory", "Move to the top of the directory.\nTop", "PgUp"},
        {Cmd::BottomOfDirectory, "Botto&m of Directory", "Move to the bottom of the directory.\nBottom", "PgDown"},
        {Cmd::Left, "&Left", "Move towards the left", "Left"},
        {Cmd::Right, "&Right", "Move towards the right.", "Right"},
        {Cmd::Up, "&Up", "Move upwards", "Num+8"},
        {Cmd::Down, "&Down", "Move downward.", "Num+2"},
        {Cmd::In, "&In", "Move further into the scene.\nIn", "Up"},
        {Cmd::Out, "&Out", "Move out of the scene (backwards.)\nOut", "Down"},
        {Cmd::RotateLeft, "Rotate Left", "Rotate view around vertical axis to the left.\nRotate Left", "Num+4"},
        {Cmd::RotateRight, "Rotate Right", "Rotate view around vertical axis to the right.\nRotate Right", "Num+6"},
        {Cmd::Colors, "&Colors", "Change the colors used to draw the scene.", ""},
        {Cmd::Confirmation, "C&onfirmation", "Sets which file types are visible and which operations require confirmation.", ""},
        {Cmd::DisplaySpeed, "&Display Speed", "Set options that control display speed and detail.", ""},
        {Cmd::Floor, "&Floor", "Set the directory floor design.", ""},
        {Cmd::Font, "Fo&nt", "Select which font to use for directory and file names.", ""},
        {Cmd::Layout, "L&ayout", "", ""},
        {Cmd::Lighting, "&Lighting", "Change the scene's lighting", ""},
        {Cmd::MovementOptions, "&Movement", "Change movement amounts", ""},
        {Cmd::Music, "&Music", "Turn background music option on and off and select .MID song.", ""},
        {Cmd::SizingAndSpacing, "&Sizing and Spacing", "Change the directory size and space parameters.", ""},
        {Cmd::Sound, "Sou&nd", "Toggles the sound effects on and off.", ""},
        {Cmd::HelpContents, "&Help Contents", "Opens help file on the table of contents page.\nHelp", "F1"},
        {Cmd::BasicInformation, "&Basic Information", "Introductory information about VIRLO.", ""},
        {Cmd::HelpMovement, "&Movement", "Information about navigation in VIRLO", ""},
        {Cmd::HelpFileOperations, "&File Operations", "", ""},
        {Cmd::GraphicsCapabilities, "&Graphics Capabilities", "", ""},
        {Cmd::Disclaimer, "&Disclaimer", "Notice of limited liability.", ""},
        {Cmd::About, "&About virlo...", "Display program information, version number and copyright\nAbout", ""},
    };
    return table;
}

// Linear scan over the table's 52 entries, returning the address of the first entry whose id
// matches. A separator's 0 matches nothing, since every Cmd id is nonzero.
const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& c : CommandInfos())
        if (c.id == id)
            return &c;
    return nullptr;
}

// The using-directive lets bare names such as Home, Left and In mean the Cmd constants inside the
// lists below.
const std::vector<MenuInfo>& MenuBar()
{
    using namespace Cmd;
    // Each of the 52 entries of CommandInfos appears in exactly one of these six menus, in the
    // same groups as the table. A new command needs an entry both there and here.
    static const std::vector<MenuInfo> menus = {
        {"&File", {DisplayDetail, FileFilter, SortOrder, 0, Copy, Move, Delete, 0, FindFile, CreateDirectory, 0,
                   Associate, LaunchApplication, 0, Exit}},
        {"&Drive", {SelectDrive, ConnectNetworkDrive, DisconnectNetworkDrive, 0, FormatDisk}},
        {"&View", {ClearFileDetails, Refresh, SelectedList, VertScrollAsDepth, 0, SecondWindow, 0, ToggleToolBar,
                   ToggleStatusBar}},
        {"&Movement", {Home, Back, TopOfDirectory, BottomOfDirectory, 0, Left, Right, Up, Down, In, Out, 0, RotateLeft,
                       RotateRight}},
        {"&Options", {Colors, Confirmation, DisplaySpeed, Floor, Font, Layout, Lighting, MovementOptions, Music,
                      SizingAndSpacing, Sound}},
        {"&Help", {HelpContents, BasicInformation, HelpMovement, HelpFileOperations, 0, GraphicsCapabilities,
                   Disclaimer, 0, About}},
    };
    return menus;
}

const std::vector<int>& ToolBarButtons()
{
    using namespace Cmd;
    // The buttons reuse the menu ids, so a button and its menu item are the same command. Each of
    // the 21 nonzero ids has an entry in CommandInfos.
    static const std::vector<int> buttons = {
        SelectDrive, ConnectNetworkDrive, DisconnectNetworkDrive, 0, LaunchApplication, 0, Home, Back, 0, In, Out,
        VertScrollAsDepth, RotateLeft, RotateRight, TopOfDirectory, BottomOfDirectory, 0, FindFile, FileFilter,
        SelectedList, Copy, Move, Delete, ClearFileDetails, 0, HelpContents,
    };
    return buttons;
}

} // namespace virlo
