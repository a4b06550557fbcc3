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
#include <atomic>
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

// What the tessellator's callbacks share: the points it makes up where contours cross, kept at
// stable addresses for its whole run, and the shape sent so far with the index of every point.
struct TessSink {
    std::deque<Vertex> made;
    GlyphShape& shape;
    std::unordered_map<const GLdouble*, uint16_t> indexOf;
};

void GLAPIENTRY OnBegin(GLenum type)
{
    glBegin(type);
}
void GLAPIENTRY OnVertex(void* data, void* sinkData)
{
    const auto* v = static_cast<const GLdouble*>(data);
    glVertex3dv(v);
    auto& sink = *static_cast<TessSink*>(sinkData);
    auto [at, added] =
        sink.indexOf.try_emplace(v, static_cast<uint16_t>(sink.shape.points.size() / 2));
    if (added) {
        sink.shape.points.push_back(static_cast<float>(v[0]));
        sink.shape.points.push_back(static_cast<float>(v[1]));
    }
    sink.shape.indices.push_back(at->second);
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
void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* sink)
{
    auto& made = static_cast<TessSink*>(sink)->made;
    made.push_back({coords[0], coords[1], coords[2]});
    *out = made.back().data();
}

// Sends the filled glyph as triangles, counter-clockwise seen from +z, so culling keeps them, and
// keeps them in `shape`.
void EmitPolygons(const std::vector<Contour>& contours, GlyphShape& shape)
{
    Tessellator tess(gluNewTess());
    if (!tess)
        return;
    gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&OnEnd));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess.get(), 0, 0, 1);
    std::deque<Vertex> given;
    TessSink sink {{}, shape, {}};
    gluTessBeginPolygon(tess.get(), &sink);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess.get());
        for (const QPointF& p : c) {
            given.push_back({p.x(), p.y(), 0.0});
            gluTessVertex(tess.get(), given.back().data(), given.back().data());
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
}

// Sends the outlines as line loops and keeps their segments in `shape`.
void EmitLines(const std::vector<Contour>& contours, GlyphShape& shape)
{
    for (const Contour& c : contours) {
        const auto first = static_cast<uint16_t>(shape.points.size() / 2);
        const auto count = static_cast<uint16_t>(c.size());
        glBegin(GL_LINE_LOOP);
        for (uint16_t i = 0; i < count; ++i) {
            glVertex3d(c[i].x(), c[i].y(), 0.0);
            shape.points.push_back(static_cast<float>(c[i].x()));
            shape.points.push_back(static_cast<float>(c[i].y()));
            shape.indices.push_back(first + i);
            shape.indices.push_back(first + (i + 1) % count);
        }
        glEnd();
    }
}

// Appends the (x, y) pairs of `points` moved `dx` along x.
void AppendMoved(const std::vector<float>& points, float dx, std::vector<float>& to)
{
    const size_t first = to.size();
    to.resize(first + points.size());
    float* out = to.data() + first;
    for (size_t k = 0; k < points.size(); k += 2) {
        out[k] = points[k] + dx;
        out[k + 1] = points[k + 1];
    }
}

// Appends `indices`, each counted from `base`.
void AppendFrom(const std::vector<uint16_t>& indices, GLuint base, std::vector<GLuint>& to)
{
    const size_t first = to.size();
    to.resize(first + indices.size());
    GLuint* out = to.data() + first;
    for (size_t k = 0; k < indices.size(); ++k)
        out[k] = base + indices[k];
}

} // namespace

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out)
{
    out.clear();
    // Most names are plain ASCII, and every label is decoded in every frame.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
        out.assign(text.begin(), text.end());
        return;
    }
    const QList<uint> ucs4 =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    out.assign(ucs4.begin(), ucs4.end());
}

void OutlineFont::Changed()
{
    static std::atomic<uint64_t> lastGeneration {0};
    generation_ = ++lastGeneration;
}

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
    Changed();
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
    glyph.shape = GlyphShape {};
    GlyphBox& ink = glyph.shape.ink;
    for (const Contour& c : contours)
        for (const QPointF& p : c) {
            const auto x = static_cast<float>(p.x()), y = static_cast<float>(p.y());
            if (ink.empty)
                ink = GlyphBox {x, y, x, y, false};
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            ink.x1 = std::max(ink.x1, x);
            ink.y1 = std::max(ink.y1, y);
        }
    if (!ink.empty) {
        const InkReach before = reach_;
        reach_.left = std::min(reach_.left, ink.x0);
        reach_.right = std::max(reach_.right, ink.x1 - advance);
        reach_.bottom = std::min(reach_.bottom, ink.y0);
        reach_.top = std::max(reach_.top, ink.y1);
        if (reach_.left != before.left || reach_.right != before.right
            || reach_.bottom != before.bottom || reach_.top != before.top)
            Changed();
    }
    glNewList(glyph.list, GL_COMPILE);
    if (lines_) {
        EmitLines(contours, glyph.shape);
    } else {
        glNormal3f(0, 0, 1);
        EmitPolygons(contours, glyph.shape);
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

void OutlineFont::DrawString(std::string_view text, const RenderState& state,
                             const GlyphFilter& filter)
{
    if (!Built())
        return;
    // The glyphs go to GL in one draw, each moved along by the advances before it, as its list
    // would be by the lists called before it: a draw per glyph costs more than the whole string.
    points_.clear();
    indices_.clear();
    const size_t perPrimitive = lines_ ? 2 : 3;
    float offset = 0;
    DecodeUtf8(text, codes_);
    for (char32_t code : codes_) {
        const Glyph& g = GlyphOf(code);
        const GlyphShape& shape = g.shape;
        const auto primitives = static_cast<uint32_t>(shape.indices.size() / perPrimitive);
        shown_.clear();
        if (filter && primitives > 0) // a space has nothing to ask about
            filter(shape, offset, shown_);
        const bool anythingShown = filter ? !shown_.empty() : primitives > 0;
        if (anythingShown) {
            const auto base = static_cast<GLuint>(points_.size() / 2);
            AppendMoved(shape.points, offset, points_);
            if (!filter)
                AppendFrom(shape.indices, base, indices_);
            else
                for (uint32_t i : shown_)
                    for (size_t k = i * perPrimitive; k < (i + 1) * perPrimitive; ++k)
                        indices_.push_back(base + shape.indices[k]);
        }
        offset += g.advance;
    }
    glPushMatrix();
    state.ApplyTextMaterial();
    if (!indices_.empty()) {
        if (!lines_)
            glNormal3f(0, 0, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, points_.data());
        glDrawElements(lines_ ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(indices_.size()),
                       GL_UNSIGNED_INT, indices_.data());
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glPopMatrix();
}

float OutlineFont::Advance(std::string_view text)
{
    if (!Built())
        return 0;
    float advance = 0;
    DecodeUtf8(text, codes_);
    for (char32_t code : codes_)
        advance += GlyphOf(code).advance;
    return advance;
}

QString OutlineFont::ResolvedFamily() const
{
    return QFontInfo(font_).family();
}

} // namespace virlo
