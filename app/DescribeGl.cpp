// SPDX-License-Identifier: GPL-3.0-or-later
#include "DescribeGl.h"

#include <GL/glu.h>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

namespace virlo {

namespace {

std::string Text(const GLubyte* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace

GlDescription DescribeGl(QOpenGLWidget& canvas)
{
    GlDescription gl;
    if (!canvas.isValid() || !canvas.context())
        return gl;
    canvas.makeCurrent();
    QOpenGLFunctions* f = canvas.context()->functions();
    gl.available = true;
    gl.vendor = Text(f->glGetString(GL_VENDOR));
    gl.renderer = Text(f->glGetString(GL_RENDERER));
    gl.version = Text(f->glGetString(GL_VERSION));
    gl.gluVersion = Text(gluGetString(GLU_VERSION));
    // The canvas's own framebuffer is bound: these are the buffers the scene is drawn into.
    f->glGetIntegerv(GL_DEPTH_BITS, &gl.depthBits);
    f->glGetIntegerv(GL_STENCIL_BITS, &gl.stencilBits);
    f->glGetIntegerv(GL_SAMPLES, &gl.samples);
    f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gl.maxTextureSize);
    gl.doubleBuffered = canvas.context()->format().swapBehavior() == QSurfaceFormat::DoubleBuffer;
    canvas.doneCurrent();
    return gl;
}

} // namespace virlo
