// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueryDeviceCapabilities.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace virlo {

namespace {

// The numbers and rows only the X server can answer; false when the display is not X11.
bool AskX11(DeviceCapabilities& caps)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    caps.bitsPerPixel = DefaultDepth(display, screen);
    caps.colorResolution = visual->bits_per_rgb * 3; // distinct levels of red, green and blue
    // X11 keeps a window's pixels packed, every bit of a pixel together: one plane in the sense of
    // this list, whatever X11 itself calls its depth.
    caps.colorPlanes = 1;
    // Only the visuals with one colour map index per pixel look their colours up in a table;
    // true and direct colour carry them in the pixel.
    const int visualClass = visual->c_class;
    if (visualClass != TrueColor && visualClass != DirectColor)
        caps.colorTableEntries = visual->map_entries;
    if (visualClass == PseudoColor || visualClass == GrayScale)
        caps.raster |= RasterCap::Palette;
    int fonts = 0;
    if (char** names = XListFonts(display, "*", 1 << 20, &fonts))
        XFreeFontNames(names);
    caps.deviceFonts = fonts;
    // Pixmaps live in the X server.
    caps.raster |= RasterCap::DeviceBitmaps;
    Screen* xScreen = ScreenOfDisplay(display, screen);
    if (DoesSaveUnders(xScreen) || DoesBackingStore(xScreen) != NotUseful)
        caps.raster |= RasterCap::SaveBitmap;
    return true;
}

void AskPaintEngine(DeviceCapabilities& caps)
{
    // Widgets are painted by the engine that paints into an image of this kind.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPaintEngine* engine = painter.paintEngine();
    const bool paths = engine->hasFeature(QPaintEngine::PainterPaths);
    const bool transforms = engine->hasFeature(QPaintEngine::PrimitiveTransform);
    const bool pixmapTransforms = engine->hasFeature(QPaintEngine::PixmapTransform);

    // Pens of any width and dash pattern are stroked for every engine.
    caps.polygons |= PolygonCap::Rectangle | PolygonCap::WideLines | PolygonCap::Styled | PolygonCap::WideStyled;
    if (paths)
        caps.polygons |= PolygonCap::Alternate | PolygonCap::Winding | PolygonCap::Interiors;
    if (engine->type() == QPaintEngine::Raster)
        caps.polygons |= PolygonCap::Scanline; // it fills span by span
    // Points drawn with a pen of any width are its markers.
    caps.lines |= LineCap::Polyline | LineCap::Marker | LineCap::Polymarker | LineCap::Wide | LineCap::Styled |
                  LineCap::WideStyled | LineCap::Interiors;
    if (paths)
        caps.curves |= CurveCap::Circles | CurveCap::Pie | CurveCap::Chord | CurveCap::Ellipses | CurveCap::Wide |
                       CurveCap::Styled | CurveCap::WideStyled | CurveCap::Interiors | CurveCap::RoundRect;
    // Images go to and come from the window in any size; text is drawn glyph by glyph at given
    // positions; the painter keeps its state while it paints. It neither flood-fills nor bands.
    caps.raster |= RasterCap::Bitblt | RasterCap::Bitmap64 | RasterCap::BigFont | RasterCap::DiBitmap |
                   RasterCap::DibToDevice | RasterCap::Gdi20State | RasterCap::OpaqueDxOutput;
    if (pixmapTransforms)
        caps.raster |= RasterCap::Scaling | RasterCap::StretchBlt | RasterCap::StretchDib;
    // Bold and oblique are made when a font lacks them, underline and strike-out drawn.
    caps.text |= TextCap::DoubleWeight | TextCap::Italics | TextCap::Underline | TextCap::StrikeOut;
    if (paths)
        caps.text |= TextCap::CharacterPrecision | TextCap::StrokePrecision | TextCap::StrokeClipPrecision;
    if (transforms)
        caps.text |= TextCap::Rotate90 | TextCap::RotateAny | TextCap::IndependentXY | TextCap::DoubleSize |
                     TextCap::IntegerMultiples | TextCap::AnyScale;
}

void AskFontDatabase(DeviceCapabilities& caps)
{
    for (const QString& family : QFontDatabase::families()) {
        caps.text |= QFontDatabase::isSmoothlyScalable(family) ? TextCap::VectorFonts : TextCap::RasterFonts;
        if ((caps.text & TextCap::VectorFonts) && (caps.text & TextCap::RasterFonts))
            return;
    }
}

} // namespace

DeviceCapabilities QueryDeviceCapabilities(const QWidget& window)
{
    DeviceCapabilities caps;
    if (!AskX11(caps)) {
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (screen)
            caps.bitsPerPixel = screen->depth();
    }
    AskPaintEngine(caps);
    AskFontDatabase(caps);
    return caps;
}

} // namespace virlo
