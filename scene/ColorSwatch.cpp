// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorSwatch.h"

#include "ProfileEncoding.h"

#include <QPainter>

namespace virlo {

ColorSwatch::ColorSwatch(const Color& color, QWidget* parent) : QWidget(parent), color_(color)
{
    // The swatch keeps the 48 × 20 of sizeHint instead of stretching with the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor ColorSwatch::Packed(const Color& color)
{
    const long packed = EncodeColor(color);
    // Bytes are read from low to high as red, green, blue: packed 33023 gives red 255, green 128,
    // blue 0.
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Packed(color_));
    // The rectangle is shrunk by one pixel at the right and bottom so the outline's pen stays
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace virlo
