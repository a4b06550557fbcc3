// SPDX-License-Identifier: GPL-3.0-or-later
#include "MouseInteraction.h"

#include "CVirloDoc.h"
#include "CVirloView.h"
#include "CameraMoves.h"
#include "DragOut.h"
#include "DrawerCursors.h"
#include "FileOperations.h"
#include "Prompter.h"
#include "SceneCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace virlo {

namespace {

// The destination's name, or the root path for the root box, is appended to the question text.
constexpr const char* kCopyCaption = "Copy Confirmation (turn off in Options menu)";
constexpr const char* kCopyText = "Are you sure that you want to copy the selected files to: ";
constexpr const char* kMoveCaption = "Move Confirmation (turn off in Options menu)";
constexpr const char* kMoveText = "Are you sure that you want to move the selected files to: ";

} // namespace

// The filter is parented to the view, so it lives exactly as long as the view. With mouse tracking
// off, Qt delivers moves only while a button is held, which is the only time Move acts.
MouseInteraction::MouseInteraction(CVirloView& view) : QObject(&view), view_(view)
{
    view_.Canvas()->installEventFilter(this);
    view_.Canvas()->setMouseTracking(false);
}

// Events from any other object pass through untouched. Key events are watched only to update the
// cursor and always go on to the canvas.
bool MouseInteraction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_.Canvas())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool handled = MouseEvent(mouse);
        // What the event did may have changed the number of selected files.
        ChooseCursor(mouse->modifiers());
        return handled;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: KeyChanged(static_cast<QKeyEvent*>(event)); return false;
    default: return false;
    }
}

// Only a left press during a flight and every double-click are kept from the canvas. All other
// mouse events go on after being handled here.
bool MouseInteraction::MouseEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton) {
            // While a travel flies the press is ignored altogether.
            if (view_.Traveller().IsFlying())
                return true;
            LeftPress(event);
        } else if (button == Qt::RightButton) {
            RightPress(event);
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            LeftRelease(event);
        else if (button == Qt::RightButton)
            RightRelease();
        return false;
    case QEvent::MouseButtonDblClick:
        if (button == Qt::LeftButton)
            DoubleClick(event);
        return true;
    default: Move(event); return false;
    }
}

// Hit-testing uses the event's position in canvas coordinates; a press on empty space does
// nothing.
void MouseInteraction::LeftPress(QMouseEvent* event)
{
    SceneObject* hit = view_.Canvas()->Pick(event->position().toPoint().x(), event->position().toPoint().y());
    if (!hit)
        return;
    switch (hit->kind) {
    case DirectoryBox: PressDirectoryBox(*hit); break;
    case FileDrawer:
    case DetailedFileDrawer: PressDrawer(*hit, event->modifiers()); break;
    case ParentLink: PressParentLink(*hit); break;
    default: break;
    }
}

// The root box has no entry: the tree is cut back to its first level and every open mark is
// cleared. A box not yet selected is opened. A box that is already selected only becomes the
// current directory.
void MouseInteraction::PressDirectoryBox(SceneObject& box)
{
    DriveTree& tree = view_.Document().Tree();
    FileEntry* entry = box.entry;
    if (!entry) {
        tree.TruncateTo(1);
        tree.OpenEntry(nullptr); // clears the opened mark of every directory
    } else if (!entry->selected) {
        tree.OpenEntry(entry);
    }
    view_.SetCurrentDirectory(entry);
    view_.LayOutAgain();
    view_.RenderNow();
}

// An unselected file becomes selected. With Shift held, AddRange also adds from the files visible
// in the tree's last directory; this checks the raw Shift flag, so Ctrl+Shift adds a range too. A
// selected file is deselected only by a plain click, and only a plain click plays the sound.
void MouseInteraction::PressDrawer(SceneObject& drawer, Qt::KeyboardModifiers modifiers)
{
    FileEntry* file = drawer.entry;
    if (!file)
        return;
    SelectionSet& selection = view_.Selection();
    const bool ctrl = Ctrl(modifiers), shift = Shift(modifiers);
    if (!file->selected) {
        file->selected = true;
        selection.Add(*file);
        if (modifiers & Qt::ShiftModifier) {
            const DriveTree& tree = view_.Document().Tree();
            selection.AddRange(*file, VisibleFiles(*tree.Last(), view_.GetSettings(), view_.Filter()));
        }
    } else if (!ctrl && !shift) {
        file->selected = false;
        selection.RemoveEntry(*file);
    }
    view_.RenderNow();
    if (!ctrl && !shift)
        view_.PlaySoundEffect(view_.GetSettings().selectSound);
}

// The camera is saved first so that Back can return to it. The current directory changes even when
// its box is not found, and then nothing is drawn and no sound plays.
void MouseInteraction::PressParentLink(SceneObject& link)
{
    view_.History().Save(view_.GetCamera());
    view_.SetCurrentDirectory(link.entry);
    const SceneObject* box = view_.GetScene().FindByEntry(link.entry);
    if (!box)
        return;
    CameraMoves::FrontOf(view_.GetCamera(), box->x, box->y, box->z, box->width, box->depth, false);
    view_.RenderNow();
    view_.PlaySoundEffect(view_.GetSettings().completeSound);
}

void MouseInteraction::LeftRelease(QMouseEvent* event)
{
    const bool ctrl = Ctrl(event->modifiers()), shift = Shift(event->modifiers());
    // A drop needs at least one selected file and Ctrl or Shift held. When both are held, Ctrl
    // wins, so the drop is a copy.
    if (view_.Selection().FileCount() < 1 || !(ctrl || shift))
        return;
    // Qt keeps delivering to the canvas while the button is down, wherever the pointer went.
    const QPoint p = event->position().toPoint();
    if (!view_.Canvas()->rect().contains(p)) {
        // The move flag is true only for Shift without Ctrl.
        DropOutsideView(event->globalPosition().toPoint(), shift);
        return;
    }
    SceneObject* hit = view_.Canvas()->Pick(p.x(), p.y());
    // Inside the view, only a directory box takes the files. A release anywhere else leaves the
    // selection as it is.
    if (!hit || hit->kind != DirectoryBox)
        return;
    DropOnBox(*hit, ctrl);
}

// Confirmation is asked only when the matching option equals 1. Cancelling still runs
// AfterTransfer, so the selection is cleared and the tree reread either way.
void MouseInteraction::DropOnBox(SceneObject& box, bool copy)
{
    const Settings& settings = view_.GetSettings();
    const FileEntry* destination = box.entry;
    const std::string name = destination ? std::string(destination->Name()) : view_.Document().RootPath();
    const bool ask = copy ? settings.copy == 1 : settings.move == 1;
    const bool go = !ask || view_.GetPrompter().Message((copy ? kCopyText : kMoveText) + name,
                                                         copy ? kCopyCaption : kMoveCaption,
                                                         Prompter::Buttons::OkCancel,
                                                         Prompter::Icon::Question) == Prompter::Answer::Ok;
    if (go)
        copy ? view_.FileOps().CopyInto(destination) : view_.FileOps().MoveInto(destination);
    view_.FileOps().AfterTransfer();
}

// A double-click during a flight is dropped. Otherwise a box is opened, and a drawer launches its
// file and is then drawn again.
void MouseInteraction::DoubleClick(QMouseEvent* event)
{
    if (view_.Traveller().IsFlying())
        return;
    const QPoint p = event->position().toPoint();
    SceneObject* hit = view_.Canvas()->Pick(p.x(), p.y());
    if (!hit)
        return;
    if (hit->kind == DirectoryBox) {
        view_.OpenDirectoryBox(*hit);
    } else if (hit->kind == FileDrawer || hit->kind == DetailedFileDrawer) {
        view_.LaunchFile(hit->entry);
        view_.RenderNow();
    }
}

// The right button flies unless Ctrl is held without Shift, so Ctrl+Shift flies too. The press
// point and the camera's starting position are kept so that Move always works from the start of
// the drag and never adds up small steps.
void MouseInteraction::RightPress(QMouseEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    if (!(m & Qt::ControlModifier) || (m & Qt::ShiftModifier)) {
        flightPressPoint_ = event->position().toPoint();
        const Camera& c = view_.GetCamera();
        flightStartX_ = c.x;
        flightStartY_ = c.y;
        flightStartZ_ = c.z;
        rightFlight_ = true;
        view_.PlaySoundEffect(view_.GetSettings().longSound);
        return;
    }
    const QPoint p = event->position().toPoint();
    if (SceneObject* hit = view_.Canvas()->Pick(p.x(), p.y()))
        view_.ShowInformation(*hit);
}

// Ending the flight also stops the long sound that started with the press.
void MouseInteraction::RightRelease()
{
    rightFlight_ = false;
    view_.StopSoundEffect();
}

// For example, in an 800 by 600 canvas at heading 0, a drag of 300 pixels straight up gives dx 0
// and dy 300. That makes the angle 0 and the distance 50 times 0.5, or 25, so z drops by 25, which
// is forward. A drag of 400 pixels right gives an angle of pi/2 and moves x by 25.
void MouseInteraction::Move(QMouseEvent* event)
{
    if (!rightFlight_)
        return;
    const QPoint p = event->position().toPoint();
    const float dx = static_cast<float>(p.x() - flightPressPoint_.x());
    const float dy = static_cast<float>(flightPressPoint_.y() - p.y()); // upwards is positive
    const float w = static_cast<float>(view_.Canvas()->width());
    const float h = static_cast<float>(view_.Canvas()->height());
    Camera& c = view_.GetCamera();
    // Straight up on the screen is the current forward direction; a drag across the whole window
    // goes 50 units.
    const float angle = std::atan2(dx, dy) + c.heading * Camera::kDegreesToRadians;
    const float distance = 50.0f * std::sqrt((dx / w) * (dx / w) + (dy / h) * (dy / h));
    // With Shift, the vertical drag raises or lowers the eye instead of moving forward, never
    // below 0.1. The same dy still feeds the angle, so x takes only the sideways share: a drag
    // straight up gives sin 0, and x does not change.
    if (event->modifiers() & Qt::ShiftModifier) {
        c.y = std::max(flightStartY_ + 50.0f * dy / h, 0.1f);
        c.x = flightStartX_ + std::sin(angle) * distance;
    } else {
        c.x = flightStartX_ + std::sin(angle) * distance;
        c.z = flightStartZ_ - std::cos(angle) * distance;
    }
    view_.UpdateScrollBars();
    view_.RenderNow();
}

// A drop outside the view carries the copy or move choice, the selection and the global point to
// SendDroppedFiles.
void MouseInteraction::DropOutsideView(const QPoint& globalPoint, bool move)
{
    // A release over the main window's own menu, toolbar or status bar counts as one inside the
    // view, where no box is hit: nothing happens. Any other window is handed the files.
    const QWidget* under = QApplication::widgetAt(globalPoint);
    if (under && under->window() == view_.Canvas()->window())
        return;
    SendDroppedFiles(view_.Canvas(), view_.Selection(), view_.GetPrompter(), view_.GetSettings(), move, globalPoint);
}

// Only the Ctrl and Shift keys change the cursor. Their own flag is set on a press and cleared on
// a release, and the other key's state comes from the event.
void MouseInteraction::KeyChanged(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Control && key != Qt::Key_Shift)
        return;
    // A modifier key's own event does not reliably carry its new state: take it from the event.
    const Qt::KeyboardModifier own = key == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier;
    Qt::KeyboardModifiers down = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    down.setFlag(own, event->type() == QEvent::KeyPress);
    ChooseCursor(down);
}

// Unlike the drop test, either Ctrl or Shift shows the cursor here, including both together.
void MouseInteraction::ChooseCursor(Qt::KeyboardModifiers down)
{
    const int files = view_.Selection().FileCount();
    if (!(down & (Qt::ControlModifier | Qt::ShiftModifier)) || files == 0)
        view_.Canvas()->unsetCursor();
    else
        view_.Canvas()->setCursor(files == 1 ? OneDrawerCursor() : TwoDrawersCursor());
}

} // namespace virlo
