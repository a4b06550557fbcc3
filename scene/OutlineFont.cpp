// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutlineFont.h"

#include "RenderState.h"

#include <GL/glu.h>
#include <QFontInfo>
#include <QList>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPointF>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>

namespace virlo {

namespace {

// The glyphs are taken from the font at this pixel size and scaled down to one unit per em, so
// the outlines are exact and unhinted at any size the scene shows them.
constexpr int kEmPixels = 2048;

using Contour = std::vector<QPointF>;

// Appends the cubic curve from `p0` (already in the contour) to `p3`, split until no control point
// lies further than `deviation` from the chord, which bounds the curve's distance from it too.
void FlattenCubic(Contour& out, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double deviation,
                  int depth = 0)
{
    const QPointF chord = p3 - p0;
    const double length = std::hypot(chord.x(), chord.y());
    auto distance = [&](QPointF p) {
        const QPointF d = p - p0;
        if (length < 1e-12)
            return std::hypot(d.x(), d.y());
        return std::abs(d.x() * chord.y() - d.y() * chord.x()) / length;
    };
    if (depth >= 16 || std::max(distance(p1), distance(p2)) <= deviation) {
        out.push_back(p3);
        return;
    }
    const QPointF p01 = (p0 + p1) / 2, p12 = (p1 + p2) / 2, p23 = (p2 + p3) / 2;
    const QPointF p012 = (p01 + p12) / 2, p123 = (p12 + p23) / 2;
    const QPointF mid = (p012 + p123) / 2;
    FlattenCubic(out, p0, p01, p012, mid, deviation, depth + 1);
    FlattenCubic(out, mid, p123, p23, p3, deviation, depth + 1);
}

// The closed contours of one glyph in ems, y up, curves flattened to `deviation` ems.
std::vector<Contour> GlyphContours(const QFont& font, char32_t code, double deviation)
{
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&code, 1));
    const double scale = 1.0 / kEmPixels;
    auto toEm = [scale](double x, double y) { return QPointF(x * scale, -y * scale); };
    std::vector<Contour> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || contours.empty()) {
            contours.emplace_back();
            contours.back().push_back(toEm(e.x, e.y));
        } else if (e.isLineTo()) {
            contours.back().push_back(toEm(e.x, e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            FlattenCubic(contours.back(), contours.back().back(), toEm(e.x, e.y),
                         toEm(c2.x, c2.y), toEm(end.x, end.y), deviation);
            i += 2;
        }
    }
    // A contour repeats its first point at its end; the loops and the tessellator close it anyway.
    for (Contour& c : contours)
        if (c.size() > 1 && c.front() == c.back())
            c.pop_back();
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    return contours;
}

struct TessDeleter {
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};
using Tessellator = std::unique_ptr<GLUtesselator, TessDeleter>;

using Vertex = std::array<GLdouble, 3>;

void GLAPIENTRY OnBegin(GLenum type)
{
    glBegin(type);
}
void GLAPIENTRY OnVertex(void* data)
{
    glVertex3dv(static_cast<const GLdouble*>(data));
}
void GLAPIENTRY OnEnd()
{
    glEnd();
}
// Asking for edge flags makes the tessellator send one list of separate triangles instead of
// fans and strips: one primitive per glyph, which GL draws in a single call.
void GLAPIENTRY OnEdgeFlag(GLboolean)
{
}
void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* store)
{
    auto& vertices = *static_cast<std::deque<Vertex>*>(store);
    vertices.push_back({coords[0], coords[1], coords[2]});
    *out = vertices.back().data();
}

// Sends the filled glyph as triangles, counter-clockwise seen from +z, so culling keeps them.
void EmitPolygons(const std::vector<Contour>& contours)
{
    Tessellator tess(gluNewTess());
    if (!tess)
        return;
    gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&OnEnd));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);
    std::deque<Vertex> vertices; // stable addresses for the tessellator's whole run
    gluTessBeginPolygon(tess.get(), &vertices);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess.get());
        for (const QPointF& p : c) {
            vertices.push_back({p.x(), p.y(), 0.0});
            gluTessVertex(tess.get(), vertices.back().data(), vertices.back().data());
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
}

void EmitLines(const std::vector<Contour>& contours)
{
    for (const Contour& c : contours) {
        glBegin(GL_LINE_LOOP);
        for (const QPointF& p : c)
            glVertex3d(p.x(), p.y(), 0.0);
        glEnd();
    }
}

// Unicode code points of UTF-8 bytes; invalid sequences come out as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text)
{
    const QList<uint> ucs4 =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    return {ucs4.begin(), ucs4.end()};
}

} // namespace

bool OutlineFont::BuildFont(const std::string& face, bool lines, float deviation)
{
    DeleteFontLists();
    font_ = QFont(QString::fromStdString(face));
    font_.setPixelSize(kEmPixels);
    font_.setWeight(QFont::Normal);
    font_.setHintingPreference(QFont::PreferNoHinting);
    lines_ = lines;
    deviation_ = deviation;
    // 256 names, as the range has always been reserved, though code 255 is built on demand.
    prebuilt_ = DisplayListRange(kListBase, kPrebuiltCount + 1);
    prebuiltGlyphs_.assign(kPrebuiltCount, {});
    maxAdvance_ = 0;
    reach_ = InkReach {};
    bool anyOutline = false;
    for (int code = 0; code < kPrebuiltCount; ++code) {
        Glyph& g = prebuiltGlyphs_[code];
        g.list = kListBase + code;
        CompileGlyph(static_cast<char32_t>(code), g);
        anyOutline = anyOutline || g.advance > 0;
        maxAdvance_ = std::max(maxAdvance_, g.advance);
    }
    return anyOutline;
}

void OutlineFont::DeleteFontLists()
{
    prebuilt_.Reset();
    prebuiltGlyphs_.clear();
    extra_.clear();
}

void OutlineFont::CompileGlyph(char32_t code, Glyph& glyph)
{
    const float advance = static_cast<float>(
        QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(&code, 1)) / kEmPixels);
    const std::vector<Contour> contours = GlyphContours(font_, code, deviation_);
    glyph.advance = advance;
    glyph.ink = GlyphBox {};
    for (const Contour& c : contours)
        for (const QPointF& p : c) {
            const auto x = static_cast<float>(p.x()), y = static_cast<float>(p.y());
            if (glyph.ink.empty)
                glyph.ink = GlyphBox {x, y, x, y, false};
            glyph.ink.x0 = std::min(glyph.ink.x0, x);
            glyph.ink.y0 = std::min(glyph.ink.y0, y);
            glyph.ink.x1 = std::max(glyph.ink.x1, x);
            glyph.ink.y1 = std::max(glyph.ink.y1, y);
        }
    if (!glyph.ink.empty) {
        reach_.left = std::min(reach_.left, glyph.ink.x0);
        reach_.right = std::max(reach_.right, glyph.ink.x1 - advance);
        reach_.bottom = std::min(reach_.bottom, glyph.ink.y0);
        reach_.top = std::max(reach_.top, glyph.ink.y1);
    }
    glNewList(glyph.list, GL_COMPILE);
    if (lines_) {
        EmitLines(contours);
    } else {
        glNormal3f(0, 0, 1);
        EmitPolygons(contours);
    }
    glTranslatef(advance, 0, 0);
    glEndList();
}

const OutlineFont::Glyph& OutlineFont::GlyphOf(char32_t code)
{
    if (code < static_cast<char32_t>(prebuiltGlyphs_.size()))
        return prebuiltGlyphs_[code];
    auto it = extra_.find(code);
    if (it == extra_.end()) {
        Glyph g;
        g.list = glGenLists(1);
        CompileGlyph(code, g);
        it = extra_.emplace(code, std::make_pair(DisplayListRange(g.list, 1), g)).first;
    }
    return it->second.second;
}

void OutlineFont::DrawString(const std::string& text, const RenderState& state)
{
    if (!Built())
        return;
    std::vector<GLuint> lists;
    for (char32_t code : CodePoints(text))
        lists.push_back(GlyphOf(code).list);
    glPushMatrix();
    state.ApplyTextMaterial();
    glCallLists(static_cast<GLsizei>(lists.size()), GL_UNSIGNED_INT, lists.data());
    glPopMatrix();
}

void OutlineFont::DrawString(const std::string& text, const RenderState& state,
                             const GlyphFilter& filter)
{
    if (!Built())
        return;
    glPushMatrix();
    state.ApplyTextMaterial();
    // Shown glyphs go to GL in runs of list calls; a glyph left out gets the translation its
    // list ends with, so the glyphs after it land exactly where they would have.
    std::vector<GLuint> run;
    auto flush = [&run] {
        if (run.empty())
            return;
        glCallLists(static_cast<GLsizei>(run.size()), GL_UNSIGNED_INT, run.data());
        run.clear();
    };
    float offset = 0;
    for (char32_t code : CodePoints(text)) {
        const Glyph& g = GlyphOf(code);
        if (!g.ink.empty && filter(g.ink, offset)) {
            run.push_back(g.list);
        } else {
            flush();
            glTranslatef(g.advance, 0, 0);
        }
        offset += g.advance;
    }
    flush();
    glPopMatrix();
}

float OutlineFont::Advance(const std::string& text)
{
    if (!Built())
        return 0;
    float advance = 0;
    for (char32_t code : CodePoints(text))
        advance += GlyphOf(code).advance;
    return advance;
}

QString OutlineFont::ResolvedFamily() const
{
    return QFontInfo(font_).family();
}

} // namespace virlo
