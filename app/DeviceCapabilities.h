// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace virlo {

// What the display and the painting system that draws the dialogs say about themselves: seven
// numbers (kDoesNotApply where a number has no meaning here, such as the colour-table size of a
// true-colour display) and five capability words whose bits are the ones named below.
struct DeviceCapabilities {
    static constexpr int kDoesNotApply = -1;

    int colorResolution = kDoesNotApply; // bits per pixel the display can tell apart
    int bitsPerPixel = kDoesNotApply;
    int colorPlanes = kDoesNotApply;
    int deviceBrushes = kDoesNotApply;
    int devicePens = kDoesNotApply;
    int deviceFonts = kDoesNotApply;
    int colorTableEntries = kDoesNotApply;

    uint32_t polygons = 0;
    uint32_t lines = 0;
    uint32_t raster = 0;
    uint32_t curves = 0;
    uint32_t text = 0;
};

namespace PolygonCap {
inline constexpr uint32_t Alternate = 1, Rectangle = 2, Winding = 4, Scanline = 8, WideLines = 16, Styled = 32,
                          WideStyled = 64, Interiors = 128;
}
namespace LineCap {
inline constexpr uint32_t Polyline = 2, Marker = 4, Polymarker = 8, Wide = 16, Styled = 32, WideStyled = 64,
                          Interiors = 128;
}
namespace RasterCap {
inline constexpr uint32_t Bitblt = 1, Banding = 2, Scaling = 4, Bitmap64 = 8, Gdi20Output = 16, Gdi20State = 32,
                          SaveBitmap = 64, DiBitmap = 128, Palette = 256, DibToDevice = 512, BigFont = 1024,
                          StretchBlt = 2048, FloodFill = 4096, StretchDib = 8192, OpaqueDxOutput = 16384,
                          DeviceBitmaps = 32768;
}
namespace CurveCap {
inline constexpr uint32_t Circles = 1, Pie = 2, Chord = 4, Ellipses = 8, Wide = 16, Styled = 32, WideStyled = 64,
                          Interiors = 128, RoundRect = 256;
}
namespace TextCap {
inline constexpr uint32_t CharacterPrecision = 1, StrokePrecision = 2, StrokeClipPrecision = 4, Rotate90 = 8,
                          RotateAny = 16, IndependentXY = 32, DoubleSize = 64, IntegerMultiples = 128,
                          AnyScale = 256, DoubleWeight = 512, Italics = 1024, Underline = 2048, StrikeOut = 4096,
                          RasterFonts = 8192, VectorFonts = 16384;
}

} // namespace virlo
