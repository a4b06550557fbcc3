// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QSize>

class QOpenGLExtraFunctions;

namespace virlo {

// What the scene is drawn into, off the screen: RGB with 8 bits a channel (no alpha, so colours
// with an alpha below 1, the floor's, stay opaque) and a 24-bit depth buffer without stencil,
// which a software rasterizer tests and writes faster than packed depth and stencil and which
// resolves depth exactly as they do. Made and used with its context current; frees its GL
// objects when destroyed, so the context must be current then too.
class SceneFrameBuffer {
public:
    explicit SceneFrameBuffer(QSize size);
    ~SceneFrameBuffer();
    SceneFrameBuffer(const SceneFrameBuffer&) = delete;
    SceneFrameBuffer& operator=(const SceneFrameBuffer&) = delete;

    // False when GL could not make it complete.
    bool IsValid() const { return valid_; }
    QSize Size() const { return colour_.size(); }
    // Draws go here from now on.
    bool Bind() { return colour_.bind(); }
    // The frame as drawn, top row first, in QImage::Format_RGB32.
    QImage ToImage() { return colour_.toImage().convertToFormat(QImage::Format_RGB32); }
    // Copies the frame into the back buffer of the surface the context is current on.
    void CopyToWindow();

private:
    QOpenGLFramebufferObject colour_;
    QOpenGLExtraFunctions* gl_;
    GLuint depth_ = 0;
    bool valid_ = false;
};

} // namespace virlo
