// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

struct Camera;
class DirectoryNode;
struct Settings;
class SceneObject;

// The one-step camera moves of the Movement menu. `amount` is the move distance (MOVEMENT), `step`
// the rotation in degrees (DELTAANGLE), `rowSpacing` the layout's ZSPACE.
namespace CameraMoves {

void Left(Camera& c, float amount);
void Right(Camera& c, float amount);
void Up(Camera& c, float amount);
// Never below 0.2 above the floor.
void Down(Camera& c, float amount);
void In(Camera& c, float rowSpacing);
void Out(Camera& c, float rowSpacing);
// Headings stay within -180..180.
void RotateLeft(Camera& c, float step);
void RotateRight(Camera& c, float step);
// The home position: the start position when the root has more than 6 subdirectories, else in
// front of the root box, far enough back to see all of its visible entries; heading 0.
void Home(Camera& c, const DirectoryNode& root, const Settings& settings);
// In front of a box, heading 0, at the distance a travel to it ends at: at the height of the box's
// bottom when `atBoxLevel` (a file's drawer), else looking at it from a little above.
void FrontOf(Camera& c, float px, float py, float pz, float width, float depth, bool atBoxLevel);

} // namespace CameraMoves

} // namespace virlo
