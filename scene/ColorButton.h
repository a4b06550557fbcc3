// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <QWidget>

class QPushButton;

namespace virlo {

class ColorSwatch;

// A colour button of an options dialog with its swatch beside it, editing `color` (which must
// outlive it). The button opens the desktop's colour chooser at the colour as the profile would
// store it; OK takes the chosen red, green and blue as byte / 255 and keeps the alpha.
class ColorButton : public QWidget {
    Q_OBJECT
public:
    ColorButton(const QString& text, Color& color, QWidget* parent = nullptr);

    QPushButton* Button() const { return button_; }
    // Paints the swatch again, after the colour changed elsewhere (Defaults).
    void ShowColor();

private:
    void Choose();

    Color& color_;
    QPushButton* button_;
    ColorSwatch* swatch_;
};

} // namespace virlo
