// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Color.h"

#include <QColor>
#include <QWidget>

namespace virlo {

// A rectangle filled with a colour as the profile stores it (each component trunc(x * 255)),
// outlined with the dialog's pen. It paints the colour it refers to afresh every time.
class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(const Color& color, QWidget* parent = nullptr);

    // The colour packed as the profile holds it, as a QColor (alpha dropped).
    static QColor Packed(const Color& color);

    QSize sizeHint() const override { return {48, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Color& color_;
};

} // namespace virlo
