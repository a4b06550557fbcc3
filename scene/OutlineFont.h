// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisplayListRange.h"

#include <QFont>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace virlo {

class RenderState;

// The box that holds a glyph's ink, in ems from its origin; empty for a glyph without outlines.
struct GlyphBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
};
// How far the ink of any glyph built so far reaches beyond a string's advance box: to the left of
// its origin, past its advance, below the baseline and above it (ems; zero when none does).
struct InkReach {
    float left = 0, right = 0, bottom = 0, top = 0;
};
// What a glyph's list draws, in ems from its origin: the box around its ink, its points as x, y
// pairs exactly as GL receives them, and the points' indices: three a triangle for a filled
// glyph, two a segment of its outline for a line font.
struct GlyphShape {
    GlyphBox ink;
    std::vector<float> points;
    std::vector<uint16_t> indices;
};
// Appends to `shown` the indices of the triangles (or segments) of a glyph of this shape,
// `offset` ems along the string, that may reach a pixel.
using GlyphFilter =
    std::function<void(const GlyphShape& shape, float offset, std::vector<uint32_t>& shown)>;

// The Unicode characters of UTF-8 `text` into `out`; invalid sequences come out as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

// Flat glyphs of a system font as display lists, one list per character: the glyph lies in the x-y
// plane one unit per em with its baseline on y = 0, and the list ends by moving along +x by the
// glyph's advance, so a string is the lists of its characters called in a row. Characters 0 to 254
// get the lists 1500 to 1754 when the font is built; any other character of a (UTF-8) name gets
// a list of its own the first time it is drawn. All calls need the context that holds the lists.
class OutlineFont {
public:
    static constexpr GLuint kListBase = 1500;
    static constexpr int kPrebuiltCount = 255;

    // Builds the lists of `face` (whatever fontconfig substitutes for it), filled polygons or,
    // with `lines`, the outlines as line loops, curves flattened to `deviation` ems. Any earlier
    // lists are deleted first. Returns false when the face gives no glyph at all.
    bool BuildFont(const std::string& face, bool lines, float deviation);
    void DeleteFontLists();
    bool Built() const { return !prebuilt_.Empty(); }

    // Draws the UTF-8 `text` from the current origin in the text material of `state`: what the
    // lists of its characters draw called in a row. The model-view matrix is kept. With a filter,
    // only the triangles (or segments) it names are drawn, exactly where they would have been.
    void DrawString(std::string_view text, const RenderState& state,
                    const GlyphFilter& filter = {});
    bool Lines() const { return lines_; }
    // The advance of `text` in ems: how far DrawString moves along its line.
    float Advance(std::string_view text);
    // The widest advance of the characters 0 to 254, in ems.
    float MaxAdvance() const { return maxAdvance_; }
    const InkReach& Reach() const { return reach_; }
    // A number that changes whenever the lists are built or deleted and whenever a glyph built
    // on demand widens Reach; no two fonts ever share one.
    uint64_t Generation() const { return generation_; }
    // The family the face resolved to.
    QString ResolvedFamily() const;

private:
    struct Glyph {
        GLuint list = 0;
        float advance = 0;
        GlyphShape shape;
    };
    const Glyph& GlyphOf(char32_t code);
    // Compiles the glyph of `code` into `glyph.list` and fills in its advance and ink.
    void CompileGlyph(char32_t code, Glyph& glyph);
    void Changed();

    QFont font_;
    bool lines_ = false;
    float deviation_ = 0.1f;
    float maxAdvance_ = 0;
    InkReach reach_;
    uint64_t generation_ = 0;
    DisplayListRange prebuilt_;
    std::vector<Glyph> prebuiltGlyphs_;
    std::unordered_map<char32_t, std::pair<DisplayListRange, Glyph>> extra_;
    // The string being drawn: its characters, its glyphs' points moved along, the indices of what is drawn of
    // them, and the parts of one glyph to draw.
    std::vector<char32_t> codes_;
    std::vector<float> points_;
    std::vector<GLuint> indices_;
    std::vector<uint32_t> shown_;
};

} // namespace virlo
