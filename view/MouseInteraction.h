// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;

namespace virlo {

class CVirloView;
class SceneObject;

// The direct manipulation of the 3D view, watching its canvas's mouse and key events: a left
// press opens directories and selects files; a left release with Ctrl (copy) or Shift (move) over
// another box takes the selected files there, over another window hands them to it; a
// double-click travels to a box or launches a file; the right button flies the camera, or with
// Ctrl opens the information dialogs; Ctrl and Shift show the drawer cursors while files are
// selected.
class MouseInteraction : public QObject {
    Q_OBJECT
public:
    explicit MouseInteraction(CVirloView& view);

    bool InRightFlight() const { return rightFlight_; }
    // The drawer cursor while Ctrl or Shift is in `down` and files are selected (one drawer for
    // one file, two for more), else the arrow. Chosen again after every key, mouse event and
    // command, so it follows the selection while the key is held.
    void ChooseCursor(Qt::KeyboardModifiers down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ctrl counts when both are down.
    static bool Ctrl(Qt::KeyboardModifiers m) { return m & Qt::ControlModifier; }
    static bool Shift(Qt::KeyboardModifiers m) { return (m & Qt::ShiftModifier) && !(m & Qt::ControlModifier); }

    // Handles a press, release, double-click or move; true when the event goes no further.
    bool MouseEvent(QMouseEvent* event);
    void LeftPress(QMouseEvent* event);
    void LeftRelease(QMouseEvent* event);
    void DoubleClick(QMouseEvent* event);
    void RightPress(QMouseEvent* event);
    void RightRelease();
    void Move(QMouseEvent* event);
    // A Ctrl or Shift release with selected files outside the view, at `globalPoint`.
    void DropOutsideView(const QPoint& globalPoint, bool move);
    void KeyChanged(QKeyEvent* event);

    void PressDirectoryBox(SceneObject& box);
    void PressDrawer(SceneObject& drawer, Qt::KeyboardModifiers modifiers);
    void PressParentLink(SceneObject& link);
    void DropOnBox(SceneObject& box, bool copy);

    CVirloView& view_;
    bool rightFlight_ = false;
    QPoint flightPressPoint_;
    float flightStartX_ = 0, flightStartY_ = 0, flightStartZ_ = 0;
};

} // namespace virlo
