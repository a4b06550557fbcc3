// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SliderLimits.h"

#include <QWidget>

class QGridLayout;
class QLineEdit;
class QSlider;

namespace virlo {

// A horizontal slider of an options dialog with the edit box beside it, both showing
// `value` (which must outlive them). Page steps and dragging change the value as `limits` say;
// every other slider movement (arrow keys, Home, End, the wheel) is put back. A number typed into
// the edit box sets the value and moves the slider; text that is not a number leaves the value
// alone and is replaced by it when the edit box is left.
class SliderWithEdit : public QWidget {
    Q_OBJECT
public:
    SliderWithEdit(int& value, const SliderLimits& limits, QWidget* parent = nullptr);
    // Adds `label` and a new slider to `row` of `grid` (columns 0 and 1), so that the sliders of
    // one group line up.
    static SliderWithEdit* AddRow(QGridLayout& grid, int row, const QString& label, int& value,
                                  const SliderLimits& limits, QWidget* parent);

    QSlider* Slider() const { return slider_; }
    QLineEdit* Edit() const { return edit_; }
    // Shows the value in both, after it changed elsewhere (Defaults).
    void ShowValue();

private:
    void OnSliderAction(int action);
    void OnTyped(const QString& text);

    int& value_;
    SliderLimits limits_;
    QSlider* slider_;
    QLineEdit* edit_;
};

} // namespace virlo
