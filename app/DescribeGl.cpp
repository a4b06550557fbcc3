// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescribeGl.h"

#include "SceneCanvas.h"

#include <GL/glu.h>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace virlo {

namespace {

std::string Text(const GLubyte* text)
{
    // A null string, as glGetString returns on error, becomes an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace

GlDescription DescribeGl(SceneCanvas& canvas)
{
    GlDescription gl;
    // If the context cannot be made current, the description stays as default-constructed with
    // available untouched, so the caller prints the not-available line.
    if (!canvas.MakeCurrent())
        return gl;
    QOpenGLFunctions* f = canvas.Context()->functions();
    gl.available = true;
    gl.vendor = Text(f->glGetString(GL_VENDOR));
    gl.renderer = Text(f->glGetString(GL_RENDERER));
    gl.version = Text(f->glGetString(GL_VERSION));
    // GLU is queried directly, not through the functions table.
    gl.gluVersion = Text(gluGetString(GLU_VERSION));
    // The canvas's frame buffer is bound: these are the buffers the scene is drawn into.
    f->glGetIntegerv(GL_DEPTH_BITS, &gl.depthBits);
    f->glGetIntegerv(GL_STENCIL_BITS, &gl.stencilBits);
    f->glGetIntegerv(GL_SAMPLES, &gl.samples);
    f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gl.maxTextureSize);
    gl.doubleBuffered = canvas.Context()->format().swapBehavior() == QSurfaceFormat::DoubleBuffer;
    // The context is released only on the success path, after all the queries.
    canvas.DoneCurrent();
    return gl;
}

} // namespace virlo
