// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovementCommands.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CameraMoves.h"
#include "CommandTable.h"

namespace virlo {

// The twelve ids: four with their own methods, and eight camera steps handled by Step.
bool MovementCommands::HandlesCommand(int id) const
{
    switch (id) {
    case Cmd::Home:
    case Cmd::Back:
    case Cmd::TopOfDirectory:
    case Cmd::BottomOfDirectory:
    case Cmd::Left:
    case Cmd::Right:
    case Cmd::Up:
    case Cmd::Down:
    case Cmd::In:
    case Cmd::Out:
    case Cmd::RotateLeft:
    case Cmd::RotateRight: return true;
    default: return false;
    }
}

// Back is enabled only while the history holds a position. Every other id is enabled exactly when
// this class handles it.
bool MovementCommands::IsCommandEnabled(int id) const
{
    if (id == Cmd::Back)
        return !view_.History().IsEmpty();
    return HandlesCommand(id);
}

// Every id without its own method goes to Step, including ids this class does not handle.
void MovementCommands::OnCommand(int id)
{
    switch (id) {
    case Cmd::Home: Home(); break;
    case Cmd::Back: Back(); break;
    case Cmd::TopOfDirectory: TopOfDirectory(); break;
    case Cmd::BottomOfDirectory: BottomOfDirectory(); break;
    default: Step(id); break;
    }
}

// The camera is saved before the switch, so even an unknown id leaves a history entry with no
// move. The step sizes come from the settings: movement for sideways and vertical steps, zSpace
// for in and out, and deltaAngle for turns.
void MovementCommands::Step(int id)
{
    using namespace CameraMoves;
    Camera& camera = view_.GetCamera();
    const Settings& s = view_.GetSettings();
    view_.History().Save(camera);
    switch (id) {
    case Cmd::Left: Left(camera, s.movement); break;
    case Cmd::Right: Right(camera, s.movement); break;
    case Cmd::Up: Up(camera, s.movement); break;
    case Cmd::Down: Down(camera, s.movement); break;
    case Cmd::In: In(camera, s.zSpace); break;
    case Cmd::Out: Out(camera, s.zSpace); break;
    case Cmd::RotateLeft: RotateLeft(camera, s.deltaAngle); break;
    case Cmd::RotateRight: RotateRight(camera, s.deltaAngle); break;
    default: break;
    }
    view_.RenderNow();
    view_.UpdateScrollBars();
}

void MovementCommands::Home()
{
    Camera& camera = view_.GetCamera();
    view_.History().Save(camera);
    // With no tree root, the only thing reset is the heading; the position stays. Drawers are
    // removed in both cases.
    if (const DirectoryNode* root = view_.Document().Tree().Root())
        CameraMoves::Home(camera, *root, view_.GetSettings());
    else
        camera.heading = 0.0f;
    view_.GetScene().RemoveFileDrawers();
    view_.RenderNow();
    view_.UpdateScrollBars();
}

void MovementCommands::Back()
{
    // All four camera fields are restored and nothing is saved, so repeated Back calls walk
    // further back. With an empty history, only the scroll bars are updated.
    if (const auto saved = view_.History().Pop()) {
        Camera& camera = view_.GetCamera();
        camera.x = saved->x;
        camera.y = saved->y;
        camera.z = saved->z;
        camera.heading = saved->heading;
        view_.GetScene().RemoveFileDrawers();
        view_.RenderNow();
    }
    view_.UpdateScrollBars();
}

void MovementCommands::TopOfDirectory()
{
    // With no box for the current directory, nothing happens and nothing is saved to the history.
    const SceneObject* box = view_.GetScene().FindByEntry(view_.CurrentDirectory());
    if (!box)
        return;
    view_.History().Save(view_.GetCamera());
    view_.GetCamera().y = box->height; // the eye level with the box's top
    view_.UpdateScrollBars();
    view_.RenderNow();
}

void MovementCommands::BottomOfDirectory()
{
    // The fixed height of 0.2 applies whatever the current directory is; this needs no box.
    view_.History().Save(view_.GetCamera());
    view_.GetCamera().y = 0.2f;
    view_.UpdateScrollBars();
    view_.RenderNow();
}

} // namespace virlo
