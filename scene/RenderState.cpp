// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderState.h"

#include "Settings.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace virlo {

namespace {

// Pi over 180, turning the eye's heading in degrees into the radians that std::sin and std::cos
// take.
constexpr float kDegreesToRadians = 0.017453292f;

void Vertex(const Point3& p)
{
    glVertex3f(p.x, p.y, p.z);
}

// Four points as one open strip draw three segments; the edge from `d` back to `a` is never drawn.
void Strip(const Point3& a, const Point3& b, const Point3& c, const Point3& d)
{
    glBegin(GL_LINE_STRIP);
    Vertex(a);
    Vertex(b);
    Vertex(c);
    Vertex(d);
    glEnd();
}

// The normal is set once, before the vertices, so all four corners share it and the quad is lit
// flat whatever the shade model.
void Face(float nx, float ny, float nz, const Point3& a, const Point3& b, const Point3& c,
          const Point3& d)
{
    glBegin(GL_QUADS);
    glNormal3f(nx, ny, nz);
    Vertex(a);
    Vertex(b);
    Vertex(c);
    Vertex(d);
    glEnd();
}

} // namespace

void RenderState::SetProjection(const Viewpoint& eye, int width, int height,
                                std::optional<Point3> pickPoint) const
{
    // The cast comes first, so 800 by 600 gives 1.333 rather than the integer 1.
    const double aspect = static_cast<double>(width) / height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pickPoint) {
        GLint viewport[4] = {0, 0, width, height};
        // The pick matrix multiplies onto the identity before the perspective, so it narrows the
        // whole view to the region. Window y counts down while GL counts up, so a click at y 100
        // in a 600-pixel window becomes 500.
        gluPickMatrix(pickPoint->x, height - pickPoint->y, 2.0, 2.0, viewport);
    }
    gluPerspective(eye.fieldOfView, aspect, eye.nearPlane, eye.farPlane);
    // Heading 0 looks along -z; at 90 degrees sin is 1 and cos is 0, so the eye looks along +x.
    // With up fixed at +y, the eye never pitches.
    const float h = eye.heading * kDegreesToRadians;
    gluLookAt(eye.x, eye.y, eye.z, eye.x + std::sin(h), eye.y, eye.z - std::cos(h), 0, 1, 0);
}

void RenderState::SetLights(const Settings& settings) const
{
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &settings.ambient.r);
    // A local viewer takes the specular highlight from the eye's position rather than from a fixed
    // direction along -z.
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, &settings.diffuse.r);
    glLightfv(GL_LIGHT0, GL_SPECULAR, &settings.specular.r);
    // w = 1 makes light 0 a point light at this position, not a direction.
    const GLfloat position[4] = {settings.lightPosX, settings.lightPosY, settings.lightPosZ, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // LEQUAL lets a primitive at exactly the depth of one already drawn still pass.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    // Culling drops back faces, so quads must wind counter-clockwise when seen from their lit
    // side.
    glEnable(GL_CULL_FACE);
    glShadeModel(settings.shadeModelFlat ? GL_FLAT : GL_SMOOTH);
}

void RenderState::ApplyMaterial(const Color& color) const
{
    // Each of the three parts is checked on its own: a new fill colour with unchanged specular and
    // shininess sends only GL_AMBIENT_AND_DIFFUSE.
    if (!materialKnown_ || !(appliedSpecular_ == specularColor)) {
        glMaterialfv(GL_FRONT, GL_SPECULAR, &specularColor.r);
        appliedSpecular_ = specularColor;
    }
    if (!materialKnown_ || appliedShininess_ != shininess) {
        glMateriali(GL_FRONT, GL_SHININESS, shininess);
        appliedShininess_ = shininess;
    }
    if (!materialKnown_ || !(appliedAmbientAndDiffuse_ == color)) {
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, &color.r);
        appliedAmbientAndDiffuse_ = color;
    }
    // The flag is set only after all three parts are sent, so the first call after ForgetMaterial
    // sends all of them.
    materialKnown_ = true;
}

void RenderState::ApplyTextMaterial() const
{
    // When the material is unknown, only the colour is sent and materialKnown_ stays false, so the
    // next ApplyMaterial still sends all three parts.
    if (materialKnown_ && appliedAmbientAndDiffuse_ == textColor)
        return;
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, &textColor.r);
    // The specular part stays whatever it was; only the colour is known afterwards.
    if (materialKnown_)
        appliedAmbientAndDiffuse_ = textColor;
}

void RenderState::DrawBox(Point3 c1, Point3 c2) const
{
    ApplyMaterial(fillColor);
    const float x1 = c1.x, y1 = c1.y, z1 = c1.z, x2 = c2.x, y2 = c2.y, z2 = c2.z;
    // Seen from +z, the corners run top-right, top-left, bottom-left, bottom-right, which is
    // counter-clockwise when `c1` is the minimum corner.
    Face(0, 0, 1, {x2, y2, z2}, {x1, y2, z2}, {x1, y1, z2}, {x2, y1, z2});
    Face(0, 0, -1, {x2, y2, z1}, {x2, y1, z1}, {x1, y1, z1}, {x1, y2, z1});
    Face(-1, 0, 0, {x1, y2, z2}, {x1, y2, z1}, {x1, y1, z1}, {x1, y1, z2});
    Face(1, 0, 0, {x2, y2, z2}, {x2, y1, z2}, {x2, y1, z1}, {x2, y2, z1});
    Face(0, 1, 0, {x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}, {x2, y2, z1});
    Face(0, -1, 0, {x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2});
}

void RenderState::DrawOutline(Point3 c1, Point3 c2) const
{
    // Lines are lit like faces, with whatever normal GL last received.
    ApplyMaterial(lineColor);
    const float x1 = c1.x, y1 = c1.y, z1 = c1.z, x2 = c2.x, y2 = c2.y, z2 = c2.z;
    Strip({x2, y2, z2}, {x2, y1, z2}, {x1, y1, z2}, {x1, y2, z2});
    Strip({x2, y2, z1}, {x2, y1, z1}, {x1, y1, z1}, {x1, y2, z1});
    Strip({x2, y1, z2}, {x1, y1, z2}, {x1, y1, z1}, {x2, y1, z1});
    Strip({x2, y2, z1}, {x2, y2, z2}, {x1, y2, z2}, {x1, y2, z1});
}

void RenderState::DrawLine(Point3 p1, Point3 p2) const
{
    ApplyMaterial(lineColor);
    glBegin(GL_LINE_STRIP);
    Vertex(p1);
    Vertex(p2);
    glEnd();
}

void RenderState::DrawQuad(Point3 p1, Point3 p2, Point3 p3, Point3 p4) const
{
    ApplyMaterial(fillColor);
    // The normal is always +z, so the caller's points must run counter-clockwise seen from +z or
    // culling drops the quad.
    Face(0, 0, 1, p1, p2, p3, p4);
}

} // namespace virlo
