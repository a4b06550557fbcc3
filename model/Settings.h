// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <string>

namespace virlo {

class Profile;

// Every option of the program, read from VIRLO.INI once when the view is created. Dialogs write
// their keys back one by one (SettingKeys) and copy the new values in here.
struct Settings {
    // OPTIONS
    int hidden = 0;
    int system = 0;
    int fileDel = 1;
    int dirDel = 1;
    int move = 1;
    int copy = 1;
    int fileDetails = 1;
    int fileSortOrder = 0;
    int dirOutline = 1;
    int dirNameFaceOnly = 0;
    int lineFonts = 0;
    int ignoreDistant = 0;
    std::string fontName = "ARIAL";
    // The devices the format dialog's "Drive A" and "Drive B" stand for.
    std::string floppyA = "/dev/fd0";
    std::string floppyB = "/dev/fd1";
    // 1: what other programs change in the opened directories shows within half a second.
    int liveRefresh = 1;
    // 1: Delete moves files and directories to the desktop's Trash instead of deleting them.
    int trash = 0;

    // SIZES
    int animation = 2;
    int layout = 1;
    float movement = 1.0f;
    float deltaAngle = 30.0f;
    float wide = 1.0f;
    float deep = 4.0f;
    float height = 0.15f;
    float xSpace = 2.0f;
    float zSpace = 8.0f;
    float gridXSpace = 5.0f;
    float gridZSpace = 5.0f;
    int gridType = 2;
    float lightPosX = 10.0f;
    float lightPosY = 30.0f;
    float lightPosZ = 30.0f;

    // COLORS
    Color row[8] = {{0, 0, 1, 1},       {1, 0, 0, 1},      {0.65f, 0.02f, 0.69f, 1},
                    {0.36f, 0, 0, 1},   {0, 0, 0.5f, 1},   {0, 0.5f, 0.5f, 1},
                    {0.25f, 0.5f, 0.5f, 1}, {0.5f, 0.25f, 0.25f, 1}};
    Color text = {0, 1, 1, 1};
    Color line = {0, 0, 0, 1};
    Color selColor = {0.45f, 0.45f, 0.45f, 1};
    Color floor = {0.5f, 0.5f, 0.5f, 0.8f};
    Color gridColor = {0.75f, 0.75f, 0.75f, 1};
    Color ambient = {0.5f, 0.5f, 0.5f, 1};
    Color diffuse = {0.85f, 0.85f, 0.85f, 1};
    Color specular = {0.75f, 0.75f, 0.75f, 1};
    int shadeModelFlat = 0;

    // SOUND (the six effect paths and the song default to files of the data directory)
    int soundOn = 1;
    int volume = 64;
    std::string shortSound, longSound, expandSound, selectSound, deleteSound, completeSound;
    int music = 1;
    std::string songName;

    // The built-in defaults, with the sound paths in `dataDirectory` (ending in "/").
    static Settings Defaults(const std::string& dataDirectory);

    // Reads every key of OPTIONS, SIZES, COLORS and SOUND in the program's load order. A second
    // instance (`anotherInstance`) plays no music: MUSIC reads 0, and nothing is written back.
    void Load(const Profile& profile, const std::string& dataDirectory, bool anotherInstance);

    // The far clipping distance that IGNOREDISTANT selects.
    float FarPlane() const { return ignoreDistant ? 80.0f : 200.0f; }
};

} // namespace virlo
