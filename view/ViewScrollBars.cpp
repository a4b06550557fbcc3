// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewScrollBars.h"

#include "Camera.h"
#include "ScrollBarMapping.h"
#include "Settings.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace virlo {

namespace {

constexpr int kWheelNotch = 120; // angle delta of one notch, in eighths of a degree

// Maps a slider action to a ScrollBarMapping code; a slider move or any other action gives Other,
// since thumb positions go in as ThumbPosition from the callers.
int ScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollBarMapping::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollBarMapping::LineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollBarMapping::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollBarMapping::PageForward;
    default: return ScrollBarMapping::Other;
    }
}

} // namespace

ViewScrollBars::ViewScrollBars(Camera& camera, const Settings& settings, std::function<void()> renderNow,
                               QWidget* parent)
    : QObject(parent), camera_(camera), settings_(settings), renderNow_(std::move(renderNow)),
      horizontal_(new QScrollBar(Qt::Horizontal, parent)), vertical_(new QScrollBar(Qt::Vertical, parent))
{
    // Both bars get the same range and page step, send their wheel events through this object's
    // filter, and pass the bar that raised each action or release to the handler.
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        bar->setRange(0, 200);
        bar->setPageStep(10);
        bar->installEventFilter(this);
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { OnAction(bar, action); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar] { OnThumbReleased(bar); });
    }
}

void ViewScrollBars::SetVerticalAsDepth(bool asDepth)
{
    verticalAsDepth_ = asDepth;
    Update();
}

void ViewScrollBars::Update()
{
    // The blockers keep the slider signals raised while the thumbs are placed from reaching the
    // handlers connected in the constructor, which would move the camera again.
    const QSignalBlocker h(horizontal_), v(vertical_);
    horizontal_->setSliderPosition(ScrollBarMapping::HorizontalThumb(camera_));
    vertical_->setSliderPosition(ScrollBarMapping::VerticalThumb(camera_, verticalAsDepth_));
}

void ViewScrollBars::Scroll(QScrollBar* bar, int code, int thumb)
{
    // Any bar but the horizontal one is the vertical bar, in height or depth mode as last set.
    if (bar == horizontal_)
        ScrollBarMapping::Horizontal(camera_, code, thumb, settings_.movement);
    else
        ScrollBarMapping::Vertical(camera_, code, thumb, settings_.movement, verticalAsDepth_);
}

void ViewScrollBars::OnAction(QScrollBar* bar, int action)
{
    if (action == QAbstractSlider::SliderMove && bar->isSliderDown()) {
        // The thumb is being dragged: the camera stays until it is let go.
        renderNow_();
        return;
    }
    if (action == QAbstractSlider::SliderMove)
        Scroll(bar, ScrollBarMapping::ThumbPosition, bar->sliderPosition()); // put there at once
    else
        Scroll(bar, ScrollCode(action), 0);
    // Also where nothing moved (the edges): the slider applies the position set here.
    Update();
    renderNow_();
}

void ViewScrollBars::OnThumbReleased(QScrollBar* bar)
{
    // The thumb's last position places the camera; Update then sets the thumb from where the
    // camera ended up.
    Scroll(bar, ScrollBarMapping::ThumbPosition, bar->sliderPosition());
    Update();
    renderNow_();
}

bool ViewScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    // Only wheel events over the two bars are taken; all others pass on by returning false.
    if (event->type() != QEvent::Wheel || (watched != horizontal_ && watched != vertical_))
        return false;
    const QPoint angle = static_cast<QWheelEvent*>(event)->angleDelta();
    // The vertical turn is used; the horizontal part counts only when there is no vertical one,
    // and returning true keeps the bar from scrolling by itself.
    OnWheel(static_cast<QScrollBar*>(watched), angle.y() != 0 ? angle.y() : angle.x());
    return true;
}

void ViewScrollBars::OnWheel(QScrollBar* bar, int delta)
{
    // Turning away from the user scrolls up (or left), as over any scroll bar.
    wheelRest_ += delta;
    // Integer division leaves the remainder in wheelRest_: turns of 40, 40 and 60 give one notch
    // on the third event and keep 20; a turn of -130 gives -1 notch and keeps -10.
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ -= notches * kWheelNotch;
    if (notches == 0)
        return;
    const int code = notches > 0 ? ScrollBarMapping::LineBack : ScrollBarMapping::LineForward;
    // Each notch makes as many single-line scrolls as the desktop setting, so two notches at three
    // lines make six; the thumbs are set once afterwards.
    for (int line = std::abs(notches) * QApplication::wheelScrollLines(); line > 0; --line)
        Scroll(bar, code, 0);
    Update();
    renderNow_();
}

} // namespace virlo
