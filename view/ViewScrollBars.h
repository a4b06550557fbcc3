// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QScrollBar;
class QWidget;

namespace virlo {

struct Camera;
struct Settings;

// The view's two scroll bars (range 0..200), a second way to move the camera: the horizontal one
// sideways, the vertical one up and down or, as depth, forward and back. The thumbs always show
// the camera and are never kept apart from it: every way of moving a thumb moves the camera and
// then puts the thumb where the camera is, or, where it moves nothing (the context menu's edges),
// the thumb snaps back.
// - arrows and the page areas: a line (MOVEMENT) or five lines;
// - the mouse wheel: as many lines as the desktop scrolls per notch, the thumb following;
// - a dragged thumb moves the camera only when let go; a thumb put somewhere at once ("Scroll here")
//   is a thumb let go there.
// The bars belong to `parent`; `renderNow` draws after every scroll.
class ViewScrollBars : public QObject {
    Q_OBJECT
public:
    ViewScrollBars(Camera& camera, const Settings& settings, std::function<void()> renderNow, QWidget* parent);

    QScrollBar* Horizontal() const { return horizontal_; }
    QScrollBar* Vertical() const { return vertical_; }
    bool VerticalAsDepth() const { return verticalAsDepth_; }
    // The vertical bar moves the eye height (false) or along the view direction (true); the thumb
    // follows at once, the camera stays.
    void SetVerticalAsDepth(bool asDepth);
    // Sets both thumbs from the camera.
    void Update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnAction(QScrollBar* bar, int action);
    void OnThumbReleased(QScrollBar* bar);
    void OnWheel(QScrollBar* bar, int delta);
    // Moves the camera by one of the scroll codes of ScrollBarMapping.
    void Scroll(QScrollBar* bar, int code, int thumb);

    Camera& camera_;
    const Settings& settings_;
    std::function<void()> renderNow_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int wheelRest_ = 0; // the part of the wheel's turn not yet worth a notch
    bool verticalAsDepth_ = false;
};

} // namespace virlo
