// SPDX-License-Identifier: GPL-3.0-or-later
#include "SliderWithEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <cstdlib>

namespace virlo {

SliderWithEdit::SliderWithEdit(int& value, const SliderLimits& limits, QWidget* parent)
    : QWidget(parent), value_(value), limits_(limits), slider_(new QSlider(Qt::Horizontal, this)),
      edit_(new QLineEdit(this))
{
    slider_->setRange(limits.min, limits.max);
    slider_->setPageStep(limits.page);
    slider_->setTickInterval(limits.tick);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setMinimumWidth(160);
    // Page Up pages toward the minimum and Page Down toward the maximum, as on a track bar (Qt
    // pages the other way by default).
    slider_->setInvertedControls(true);
    // Digits (and a sign where negative numbers may be typed) as many as the widest number
    // takes; the value itself is limited when it is taken, so the edit box never holds text it
    // would refuse to give up when it is left.
    const int digits = static_cast<int>(
        QString::number(std::max(std::abs(limits.typedMin), std::abs(limits.typedMax))).size());
    const QString sign = limits.typedMin < 0 ? QStringLiteral("-?") : QString();
    edit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("%1[0-9]{0,%2}").arg(sign).arg(digits)), edit_));
    edit_->setMaximumWidth(72);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(slider_, 1);
    row->addWidget(edit_);
    connect(slider_, &QSlider::actionTriggered, this, &SliderWithEdit::OnSliderAction);
    connect(edit_, &QLineEdit::textEdited, this, &SliderWithEdit::OnTyped);
    connect(edit_, &QLineEdit::editingFinished, this, &SliderWithEdit::ShowValue);
    ShowValue();
}

SliderWithEdit* SliderWithEdit::AddRow(QGridLayout& grid, int row, const QString& label, int& value,
                                       const SliderLimits& limits, QWidget* parent)
{
    auto* slider = new SliderWithEdit(value, limits, parent);
    grid.addWidget(new QLabel(label, parent), row, 0);
    grid.addWidget(slider, row, 1);
    return slider;
}

void SliderWithEdit::ShowValue()
{
    slider_->setValue(value_); // the slider keeps a typed value beyond its range at its end
    edit_->setText(QString::number(value_));
}

void SliderWithEdit::OnSliderAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderPageStepAdd:
        value_ = limits_.PageStep(value_, +1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        value_ = limits_.PageStep(value_, -1);
        break;
    case QAbstractSlider::SliderMove:
        // The wheel moves the slider too, but only the thumb held down is a drag.
        if (slider_->isSliderDown())
            value_ = slider_->sliderPosition();
        break;
    default:
        break;
    }
    // Called before the slider takes its new position: this is the position it takes.
    slider_->setSliderPosition(std::clamp(value_, limits_.min, limits_.max));
    edit_->setText(QString::number(value_));
}

void SliderWithEdit::OnTyped(const QString& text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber)
        return;
    value_ = limits_.Typed(number);
    slider_->setValue(value_);
}

} // namespace virlo
