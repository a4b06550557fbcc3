// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DisplayListRange.h"

#include <QFont>
#include <string>
#include <unordered_map>
#include <vector>

namespace virlo {

class RenderState;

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

    // Draws the UTF-8 `text` from the current origin in the text material of `state`; the
    // model-view matrix is kept.
    void DrawString(const std::string& text, const RenderState& state);
    // The advance of `text` in ems: how far DrawString moves along its line.
    float Advance(const std::string& text);
    // The widest advance of the characters 0 to 254, in ems.
    float MaxAdvance() const { return maxAdvance_; }
    // The family the face resolved to.
    QString ResolvedFamily() const;

private:
    struct Glyph {
        GLuint list = 0;
        float advance = 0;
    };
    const Glyph& GlyphOf(char32_t code);
    // Compiles the glyph of `code` into `list`; returns its advance in ems.
    float CompileGlyph(char32_t code, GLuint list) const;

    QFont font_;
    bool lines_ = false;
    float deviation_ = 0.1f;
    float maxAdvance_ = 0;
    DisplayListRange prebuilt_;
    std::vector<Glyph> prebuiltGlyphs_;
    std::unordered_map<char32_t, std::pair<DisplayListRange, Glyph>> extra_;
};

} // namespace virlo
