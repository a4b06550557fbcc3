// SPDX-License-Identifier: GPL-3.0-or-later
#include "CapabilityLines.h"

#include <initializer_list>

namespace virlo {

namespace {

// The value is a pointer to an int member, so one table reads any number field of a
// DeviceCapabilities.
struct NumberRow {
    const char* label;
    int DeviceCapabilities::*value;
};

struct CapabilityRow {
    uint32_t bit; // 0: any curve capability at all
    const char* label;
};

// The word points at a bitmask member, and each of its rows tests one bit of it.
struct CapabilityGroup {
    const char* name;
    uint32_t DeviceCapabilities::*word;
    std::initializer_list<CapabilityRow> rows;
};

using D = DeviceCapabilities;

// Each label ends in its own separator, since the value is appended directly. The table order is
// the output order.
const std::initializer_list<NumberRow> kNumbers = {
    {"The color resolution of in bits per pixel:  ", &D::colorResolution},
    {"Number of color bits per pixel: ", &D::bitsPerPixel},
    {"Number of color planes:  ", &D::colorPlanes},
    {"Number of device-specific brushes:  ", &D::deviceBrushes},
    {"Number of device-specific pens:  ", &D::devicePens},
    {"Number of device-specific fonts:  ", &D::deviceFonts},
    {"Number of entries in the device's color table (if used):  ", &D::colorTableEntries},
};

// Groups and rows appear in the output in exactly this order. A row's label is printed as given.
const std::initializer_list<CapabilityGroup> kGroups = {
    {"Polygons", &D::polygons, {
        {PolygonCap::Alternate, "Supports drawing alternate fill polygons:"},
        {PolygonCap::Rectangle, "Supports drawing rectangles:"},
        {PolygonCap::Winding, "Supports drawing winding number fill polygons:"},
        {PolygonCap::Scanline, "Supports drawing scan lines:"},
        {PolygonCap::WideLines, "Supports drawing wide lines:"},
        {PolygonCap::Styled, "Supports drawing styled lines:"},
        {PolygonCap::WideStyled, "Supports drawing wide styled lines:"},
        {PolygonCap::Interiors, "Supports drawing interiors:"},
    }},
    {"Lines", &D::lines, {
        {LineCap::Polyline, "Supports drawing polylines:"},
        {LineCap::Marker, "Supports markers:"},
        {LineCap::Polymarker, "Supports polymarkers:"},
        {LineCap::Wide, "Supports drawing wide lines:"},
        {LineCap::Styled, "Supports drawing styled lines:"},
        {LineCap::WideStyled, "Supports drawing wide styled lines:"},
        {LineCap::Interiors, "Supports drawing interiors:"},
    }},
    {"Raster", &D::raster, {
        {RasterCap::Banding, "Requires banding support:"},
        {RasterCap::BigFont, "Supports fonts larger than 64K:"},
        {RasterCap::Bitblt, "Capable of transferring bitmaps:"},
        {RasterCap::Bitmap64, "Supports bitmaps greater than 64K:"},
        {RasterCap::DeviceBitmaps, "Supports device bitmaps:"},
        {RasterCap::DiBitmap, "Supports SetDIBits() and GetDIBits() functions:"},
        {RasterCap::DibToDevice, "Supports SetDIBitsToDevice() function:"},
        {RasterCap::FloodFill, "Capable of flood fills:"},
        {RasterCap::Gdi20Output, "Capable of Windows 2.0 features:"},
        {RasterCap::Gdi20State, "Includes state block in the device context:"},
        {RasterCap::OpaqueDxOutput, "Supports dev opaque and DX array:"},
        {RasterCap::Palette, "This is a palette-based device:"},
        {RasterCap::SaveBitmap, "Can store bitmaps locally:"},
        {RasterCap::Scaling, "Capable of scaling image:"},
        {RasterCap::StretchBlt, "Can do StretchBlt() function:"},
        {RasterCap::StretchDib, "Can do StretchDIBits() function:"},
    }},
    {"Curves", &D::curves, {
        {0, "Supports drawing curves:"},
        {CurveCap::Circles, "Supports drawing circles:"},
        {CurveCap::Pie, "Supports drawing pie wedges:"},
        {CurveCap::Chord, "Supports drawing chords:"},
        {CurveCap::Ellipses, "Supports drawing ellipses:"},
        {CurveCap::Wide, "Supports drawing wide borders:"},
        {CurveCap::Styled, "Supports drawing wide, styled borders:"},
        {CurveCap::WideStyled, "Supports wide styled borders:"},
        {CurveCap::Interiors, "Supports drawing interiors:"},
        {CurveCap::RoundRect, "Supports drawing rounded rectangles:"},
    }},
    {"Text", &D::text, {
        {TextCap::CharacterPrecision, "Supports character output precision:"},
        {TextCap::StrokePrecision, "Supports stroke output precision:"},
        {TextCap::StrokeClipPrecision, "Supports stroke clipping precision:"},
        {TextCap::Rotate90, "Supports 90 degree character rotation:"},
        {TextCap::RotateAny, "Supports character rotation by any amount:"},
        {TextCap::IndependentXY, "Supports indepent X,Y scaling:"},
        {TextCap::DoubleSize, "Supports doubling character size:"},
        {TextCap::IntegerMultiples, "Supports integer multiples of character size:"},
        {TextCap::AnyScale, "Supports scaling by any amount:"},
        {TextCap::DoubleWeight, "Supports double weight characters:"},
        {TextCap::Italics, "Supports creation of italics:"},
        {TextCap::Underline, "Supports creation of underlined characters:"},
        {TextCap::StrikeOut, "Supports creation of strike-out characters:"},
        {TextCap::RasterFonts, "Supports enumeration of raster fonts:"},
        {TextCap::VectorFonts, "Supports enumeration of vector fonts:"},
    }},
};

const char* YesNo(bool yes)
{
    return yes ? "Yes" : "No";
}

// With no context there is a single line. Otherwise there are ten "label: value" lines, with
// booleans shown as Yes or No.
void AddGlLines(const GlDescription& gl, std::vector<std::string>& lines)
{
    if (!gl.available) {
        lines.push_back("OpenGL rendering context: not available");
        return;
    }
    lines.push_back("OpenGL vendor: " + gl.vendor);
    lines.push_back("OpenGL renderer: " + gl.renderer);
    lines.push_back("OpenGL version: " + gl.version);
    lines.push_back("GLU version: " + gl.gluVersion);
    lines.push_back("Depth buffer bits: " + std::to_string(gl.depthBits));
    lines.push_back("Stencil buffer bits: " + std::to_string(gl.stencilBits));
    lines.push_back(std::string("Double buffering: ") + YesNo(gl.doubleBuffered));
    lines.push_back("Samples per pixel: " + std::to_string(gl.samples));
    lines.push_back("Maximum texture size: " + std::to_string(gl.maxTextureSize));
    // The Yes or No comes from GlDescription::SoftwareRendering.
    lines.push_back(std::string("Software rendering: ") + YesNo(gl.SoftwareRendering()));
}

} // namespace

std::vector<std::string> CapabilityLines(const DeviceCapabilities& device, const GlDescription& gl)
{
    std::vector<std::string> lines;
    for (const NumberRow& row : kNumbers)
        if (device.*row.value != DeviceCapabilities::kDoesNotApply)
            lines.push_back(row.label + std::to_string(device.*row.value));
    for (const CapabilityGroup& group : kGroups) {
        const uint32_t word = device.*group.word;
        for (const CapabilityRow& row : group.rows) {
            // Bit 0 asks whether the word is nonzero at all. For example, a Curves word of 0x5
            // gives Yes there, while any other row is Yes only when its own bit is set.
            const bool yes = row.bit == 0 ? word != 0 : (word & row.bit) != 0;
            // Gives a line such as "Curves - Supports drawing circles: Yes".
            lines.push_back(std::string(group.name) + " - " + row.label + " " + YesNo(yes));
        }
    }
    // The OpenGL lines always come last.
    AddGlLines(gl, lines);
    return lines;
}

} // namespace virlo
