// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <cstdint>
#include <string_view>

namespace virlo {

class FileEntry;

// What an object of the scene is, and so how it is drawn and labelled.
enum SceneObjectKind : int32_t {
    DirectoryBox = 1,
    FileDrawer = 2,
    DetailedFileDrawer = 3,
    ParentLink = 4,
};

// One box of the scene. Its colours are copies taken when the layout built it, so a colour
// setting reaches the picture only through a new layout. The Scene owns every object.
class SceneObject {
public:
    // The 1-based position in the Scene, as the last layout or picking pass numbered it; a drawer
    // keeps 0 until the next pick.
    int32_t id = 0;
    int32_t kind = DirectoryBox;
    // The minimum corner (left, bottom, back); the box spans x .. x + width and so on, its front
    // face at z + depth.
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0, depth = 0;
    Color fillColor, lineColor, textColor;
    // A directory or file name (raw bytes), the root's own name, or the parent-link text, kept by
    // the Scene: valid until its next layout (a drawer's, until the drawers go).
    std::string_view name;
    // The entry this box stands for: none for the root box, and for a parent link to the root.
    FileEntry* entry = nullptr;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    float Front() const { return z + depth; }
};

} // namespace virlo
