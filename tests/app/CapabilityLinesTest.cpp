// SPDX-License-Identifier: GPL-3.0-or-later
#include "CapabilityLines.h"

#include <gtest/gtest.h>

using namespace virlo;

namespace {

// The capability lines ("group - label Yes/No") of a list, in order.
std::vector<std::string> CapabilityRows(const std::vector<std::string>& lines)
{
    // Rows are the lines holding " - " between group and label; number and OpenGL lines have none.
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (line.find(" - ") != std::string::npos)
            rows.push_back(line);
    return rows;
}

std::string GroupOf(const std::string& row)
{
    // A line without " - " makes find return npos, and the whole line comes back.
    return row.substr(0, row.find(" - "));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size check comes first so the subtraction cannot wrap around on a short text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A description of a Mesa GL context with every field set; only the renderer varies between uses.
GlDescription Mesa(const std::string& renderer)
{
    GlDescription gl;
    gl.available = true;
    gl.vendor = "Mesa";
    gl.renderer = renderer;
    gl.version = "4.5 (Compatibility Profile) Mesa 22.3.6";
    gl.gluVersion = "1.3";
    gl.depthBits = 24;
    gl.stencilBits = 8;
    gl.doubleBuffered = true;
    gl.samples = 0;
    gl.maxTextureSize = 16384;
    return gl;
}

} // namespace

TEST(CapabilityLines, NumbersComeFirstInTheirOrderAndAValueThatDoesNotApplyGivesNoLine)
{
    DeviceCapabilities device;
    device.colorResolution = 24;
    device.bitsPerPixel = 32;
    device.colorPlanes = 1;
    device.deviceFonts = 5;
    // Fields left unset hold -1 and give no line, so only the four numbers set here come before
    // the first capability row.
    const std::vector<std::string> lines = CapabilityLines(device, {});
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string> {"The color resolution of in bits per pixel:  24",
                                         "Number of color bits per pixel: 32", "Number of color planes:  1",
                                         "Number of device-specific fonts:  5",
                                         "Polygons - Supports drawing alternate fill polygons: No"}));

    device.colorTableEntries = 256;
    device.deviceBrushes = 0;
    const std::vector<std::string> palette = CapabilityLines(device, {});
    // Brushes take index 3, between planes and fonts, and the color table index 5, so each number
    // keeps its own place in the order.
    EXPECT_EQ(palette[3], "Number of device-specific brushes:  0") << "0 applies; only -1 leaves a line out";
    EXPECT_EQ(palette[5], "Number of entries in the device's color table (if used):  256");
}

TEST(CapabilityLines, EveryCapabilityRowEndsInYesOrNoGroupByGroup)
{
    DeviceCapabilities none;
    DeviceCapabilities all;
    all.polygons = all.lines = all.raster = all.curves = all.text = 0xFFFFFFFF;
    for (const DeviceCapabilities& device : {none, all}) {
        const std::vector<std::string> rows = CapabilityRows(CapabilityLines(device, {}));
        // 8 polygon, 7 line, 16 raster, 10 curve and 15 text rows, 56 in all, whatever bits are
        // set.
        ASSERT_EQ(rows.size(), 8u + 7 + 16 + 10 + 15);
        std::vector<std::string> groups;
        for (const std::string& row : rows) {
            const bool yes = EndsWith(row, ": Yes");
            EXPECT_TRUE(yes || EndsWith(row, ": No")) << row;
            // `none` has every bit clear and `all` every bit set, so whether polygons is nonzero
            // says whether each row must read Yes.
            EXPECT_EQ(yes, device.polygons != 0) << row;
            // A group is recorded only when it differs from the one before, so a group split in
            // two would appear twice and fail the check below.
            if (groups.empty() || groups.back() != GroupOf(row))
                groups.push_back(GroupOf(row));
        }
        EXPECT_EQ(groups, (std::vector<std::string> {"Polygons", "Lines", "Raster", "Curves", "Text"}))
            << "each group once, in this order";
    }
}

TEST(CapabilityLines, EachRowReadsItsOwnBit)
{
    DeviceCapabilities device;
    device.polygons = PolygonCap::Winding;
    device.raster = RasterCap::Banding | RasterCap::DeviceBitmaps;
    device.curves = CurveCap::Ellipses;
    device.text = TextCap::VectorFonts;
    std::vector<std::string> yes;
    for (const std::string& row : CapabilityRows(CapabilityLines(device, {})))
        if (EndsWith(row, " Yes"))
            yes.push_back(row);
    // Setting Ellipses also turns on the general curves row, which is Yes when any curve bit is
    // set.
    EXPECT_EQ(yes, (std::vector<std::string> {
                       "Polygons - Supports drawing winding number fill polygons: Yes",
                       "Raster - Requires banding support: Yes",
                       "Raster - Supports device bitmaps: Yes",
                       "Curves - Supports drawing curves: Yes", // any curve at all
                       "Curves - Supports drawing ellipses: Yes",
                       "Text - Supports enumeration of vector fonts: Yes",
                   }));
}

TEST(CapabilityLines, OpenGlLinesFollowAsLabelAndValue)
{
    const std::vector<std::string> lines = CapabilityLines({}, Mesa("llvmpipe (LLVM 15.0.6, 256 bits)"));
    ASSERT_GE(lines.size(), 10u);
    // The ten OpenGL lines come last, and llvmpipe counts as software rendering.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end()),
              (std::vector<std::string> {"OpenGL vendor: Mesa", "OpenGL renderer: llvmpipe (LLVM 15.0.6, 256 bits)",
                                         "OpenGL version: 4.5 (Compatibility Profile) Mesa 22.3.6",
                                         "GLU version: 1.3", "Depth buffer bits: 24", "Stencil buffer bits: 8",
                                         "Double buffering: Yes", "Samples per pixel: 0",
                                         "Maximum texture size: 16384", "Software rendering: Yes"}));

    for (const char* card : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
                             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"})
        EXPECT_EQ(CapabilityLines({}, Mesa(card)).back(), "Software rendering: No") << card;
    // Software renderers are recognised whatever the case of their name.
    for (const char* software : {"softpipe", "Software Rasterizer", "SWRAST"})
        EXPECT_TRUE(Mesa(software).SoftwareRendering()) << software;
    // A default description is not available, and its single line takes the place of the ten.
    EXPECT_EQ(CapabilityLines({}, {}).back(), "OpenGL rendering context: not available");
}
