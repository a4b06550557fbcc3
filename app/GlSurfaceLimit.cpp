// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlSurfaceLimit.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>

namespace virlo {

// A throwaway context and offscreen surface exist only to read three limits; both are destroyed on
// return, after doneCurrent has released the context.
QSize LargestGlSurface(qreal devicePixelRatio)
{
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    QOpenGLFunctions* gl = context.functions();
    GLint viewport[2] = {0, 0};
    GLint texture = 0;
    GLint renderbuffer = 0;
    gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    context.doneCurrent();

    // A limit the implementation does not report (0) limits nothing.
    auto smallest = [](std::initializer_list<GLint> limits) {
        // Example: viewport 16384, texture 8192 and renderbuffer 0 give 8192; when all three are 0
        // the result stays 0 and the function returns an invalid size.
        GLint result = 0;
        for (GLint limit : limits)
            if (limit > 0)
                result = result > 0 ? std::min(result, limit) : limit;
        return result;
    };
    const GLint width = smallest({viewport[0], texture, renderbuffer});
    const GLint height = smallest({viewport[1], texture, renderbuffer});
    if (width <= 0 || height <= 0)
        return {};
    // A ratio below 1 counts as 1, so the size never grows past the pixel limit; at ratio 2 a
    // limit of 8192 becomes 4096.
    const qreal ratio = std::max<qreal>(devicePixelRatio, 1.0);
    return QSize(int(width / ratio), int(height / ratio));
}

} // namespace virlo
