// SPDX-License-Identifier: GPL-3.0-or-later
#include "Travel.h"

#include "CameraMoves.h"
#include "DriveTree.h"
#include "KeyState.h"
#include "Scene.h"
#include "Settings.h"
#include "TickClock.h"
#include "TravelHost.h"

#include <cmath>

namespace virlo {

namespace {

enum AnimationMode { kInstant = 0, kFast = 1, kSlow = 2, kNone = 3 };

} // namespace

Travel::Pose Travel::TargetPose(bool keepCurrentDirectory) const
{
    Camera c = p_.camera;
    const TargetBox& b = p_.targetBox;
    CameraMoves::FrontOf(c, b.x, b.y, b.z, b.width, b.depth, keepCurrentDirectory);
    return {c.x, c.y, c.z, c.heading};
}

void Travel::SetCamera(const Pose& pose)
{
    p_.camera.x = pose.x;
    p_.camera.y = pose.y;
    p_.camera.z = pose.z;
    p_.camera.heading = pose.heading;
}

void Travel::CopyCurrentDirectoryBox()
{
    if (const SceneObject* box = p_.scene.FindByEntry(p_.currentDirectory))
        p_.targetBox = TargetBox::Of(*box);
}

void Travel::CutTreeToRoot()
{
    p_.tree.TruncateTo(1);
    p_.tree.OpenEntry(nullptr); // no directory of the root stays marked as opened
    // The rows and drawers of the deeper directories point into the entries just freed: lay out
    // before anything draws again.
    p_.scene.LayOutRows(p_.tree, p_.settings, p_.currentDirectory);
}

void Travel::Start(const SceneObject& target, bool keepCurrentDirectory)
{
    FileEntry* node = target.entry;
    if (!keepCurrentDirectory)
        p_.currentDirectory = node;
    if (!node)
        CutTreeToRoot(); // `target` is gone from here on; its geometry is in the target box

    const TargetBox& b = p_.targetBox;
    const int mode = p_.settings.animation;
    // "None" keeps a double-click from moving the camera. A file's drawer is where Find File
    // brings the user to the match, so that jump is made in every mode: without the sound here.
    if (mode == kNone && !keepCurrentDirectory) {
        p_.scene.BuildFileDrawers(p_.tree, p_.settings, p_.filter, b.x, b.z, b.width);
        p_.host.RenderNow();
        return;
    }
    if (mode == kInstant || mode == kNone) {
        SetCamera(TargetPose(keepCurrentDirectory));
        p_.tree.RefreshSummary(p_.currentDirectory);
        p_.scene.LayOutRows(p_.tree, p_.settings, p_.currentDirectory);
        // The drawers stand in front of the directory's box again, not in front of the drawer.
        if (keepCurrentDirectory)
            CopyCurrentDirectoryBox();
        p_.scene.BuildFileDrawers(p_.tree, p_.settings, p_.filter, b.x, b.z, b.width);
        if (mode == kInstant)
            p_.host.PlaySound(p_.settings.shortSound);
        p_.host.RenderNow();
        p_.host.UpdateScrollBars();
        return;
    }
    start_ = {p_.camera.x, p_.camera.y, p_.camera.z, p_.camera.heading};
    target_ = TargetPose(keepCurrentDirectory);
    if (keepCurrentDirectory)
        CopyCurrentDirectoryBox();
    startTick_ = p_.clock->Now();
    duration_ = mode == kFast ? 1000 : 5000;
    const bool alreadyThere = std::trunc(target_.x) == std::trunc(start_.x) &&
                              std::trunc(target_.y) == std::trunc(start_.y) &&
                              std::trunc(target_.z) == std::trunc(start_.z);
    if (alreadyThere) {
        p_.scene.BuildFileDrawers(p_.tree, p_.settings, p_.filter, b.x, b.z, b.width);
        p_.host.RenderNow();
        return;
    }
    escapePresses_ = p_.keys.Presses(KeyState::Key::Escape);
    if (!flying_) {
        p_.host.StartTravelTimer();
        flying_ = true;
    }
    p_.host.PlaySound(mode == kSlow ? p_.settings.longSound : p_.settings.shortSound);
}

void Travel::OnTick()
{
    if (!flying_)
        return;
    // Elapsed time as an unsigned difference: a tick counter that wraps during a flight still
    // gives the right fraction.
    const uint32_t elapsed = p_.clock->Now() - startTick_;
    if (elapsed >= duration_) {
        Arrive();
        return;
    }
    const float f = static_cast<float>(elapsed) / static_cast<float>(duration_);
    SetCamera({start_.x + (target_.x - start_.x) * f, start_.y + (target_.y - start_.y) * f,
               start_.z + (target_.z - start_.z) * f, start_.heading + (target_.heading - start_.heading) * f});
    p_.host.RenderNow();
    if (EscapeSinceLastTick()) {
        p_.host.StopTravelTimer();
        p_.host.StopSound();
        flying_ = false;
    }
}

bool Travel::EscapeSinceLastTick()
{
    // Held now, or tapped (pressed and released) since the last tick.
    const unsigned presses = p_.keys.Presses(KeyState::Key::Escape);
    const bool tapped = presses != escapePresses_;
    escapePresses_ = presses;
    return tapped || p_.keys.IsDown(KeyState::Key::Escape);
}

void Travel::Arrive()
{
    p_.host.StopTravelTimer();
    p_.host.StopSound();
    SetCamera(target_);
    flying_ = false;
    p_.host.UpdateScrollBars();
    const TargetBox& b = p_.targetBox;
    FileEntry* current = p_.currentDirectory;
    if (!current || current->IsDirectory()) {
        if (current) {
            p_.tree.RefreshSummary(current);
            p_.scene.UpdateBoxHeight(current, p_.settings);
        }
        p_.scene.BuildFileDrawers(p_.tree, p_.settings, p_.filter, b.x, b.z, b.width);
    }
    p_.host.PlaySound(p_.settings.expandSound);
    p_.host.RenderNow();
}

void Travel::StopOnDestroy()
{
    if (flying_) {
        p_.host.StopTravelTimer();
        flying_ = false;
    }
}

} // namespace virlo
