// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Camera.h"
#include "TargetBox.h"

#include <cstdint>

namespace virlo {

class DriveTree;
class FileEntry;
struct FileFilter;
class KeyState;
class Scene;
class SceneObject;
struct Settings;
class TickClock;
class TravelHost;

// Brings the camera in front of a box: at once, in a one- or five-second flight driven by a 75 ms
// timer, or not at all (setting ANIMATION). On arrival the directory's summary is read again, its box
// resized and its files come out as drawers. Escape, held at a tick or pressed since the last one,
// stops a flight where it is. A travel to the root box cuts the tree to the root and lays the scene
// out again at once.
class Travel {
public:
    struct Parts {
        Camera& camera;
        DriveTree& tree;
        Scene& scene;
        const Settings& settings;
        const FileFilter& filter;
        TargetBox& targetBox;
        FileEntry*& currentDirectory;
        const KeyState& keys;
        const TickClock* clock;
        TravelHost& host;
    };
    static constexpr int kTimerInterval = 75;

    explicit Travel(Parts parts) : p_(parts) {}

    // `target` is the box travelled to; its geometry is already in the target box. A directory box
    // (`keepCurrentDirectory` false) becomes the current directory; a file's drawer keeps it, and
    // the camera goes in front of it in every mode ("None" jumps, as the instant mode does,
    // without a sound): only a double-click on a box stays where it is in mode "None". The root
    // box as target lays the scene out again, so `target` must not be used afterwards.
    void Start(const SceneObject& target, bool keepCurrentDirectory);
    // One timer tick: the camera at the elapsed fraction of the flight, or the arrival.
    void OnTick();
    // The view is going: no more ticks.
    void StopOnDestroy();

    bool IsFlying() const { return flying_; }
    void SetClock(const TickClock& clock) { p_.clock = &clock; }

private:
    struct Pose {
        float x, y, z, heading;
    };
    Pose TargetPose(bool keepCurrentDirectory) const;
    void CopyCurrentDirectoryBox();
    void CutTreeToRoot();
    bool EscapeSinceLastTick();
    void Arrive();
    void SetCamera(const Pose& pose);

    Parts p_;
    Pose start_ {}, target_ {};
    uint32_t startTick_ = 0;
    uint32_t duration_ = 0;
    unsigned escapePresses_ = 0; // the Escape presses counted at the last tick
    bool flying_ = false;
};

} // namespace virlo
