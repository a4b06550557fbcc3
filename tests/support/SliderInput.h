// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace virlo::test {

// The edit box shown beside a slider of an options dialog.
inline QLineEdit* EditBeside(const QSlider* slider)
{
    return slider->parentWidget()->findChild<QLineEdit*>();
}

// Where the slider's handle is.
inline QRect HandleOf(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// Drags the slider's handle `dx` pixels to the right with the mouse.
inline void Drag(QSlider* slider, int dx)
{
    const QPoint from = HandleOf(slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, from + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

// A click into the groove to the right of the handle: one page step up.
inline void PageUp(QSlider* slider)
{
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 3, HandleOf(slider).center().y()));
}

// A click into the groove to the left of the handle: one page step down.
inline void PageDown(QSlider* slider)
{
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(3, HandleOf(slider).center().y()));
}

// Types `text` into the edit box as a user does: select what is there, type over it.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace virlo::test
