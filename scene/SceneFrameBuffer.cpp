// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneFrameBuffer.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace virlo {

// Builds the colour target through Qt and attaches a 24-bit depth renderbuffer by hand. Any
// failure leaves valid_ false.
SceneFrameBuffer::SceneFrameBuffer(QSize size)
    : colour_(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D, GL_RGB8),
      gl_(QOpenGLContext::currentContext()->extraFunctions())
{
    // Binding makes the colour object the current framebuffer, so the attachment below goes to it.
    // An early return leaves depth_ at 0, so the destructor deletes nothing.
    if (!colour_.isValid() || !colour_.bind())
        return;
    gl_->glGenRenderbuffers(1, &depth_);
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width(), size.height());
    gl_->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    valid_ = gl_->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

SceneFrameBuffer::~SceneFrameBuffer()
{
    if (depth_ != 0)
        gl_->glDeleteRenderbuffers(1, &depth_);
}

void SceneFrameBuffer::CopyToWindow()
{
    const QRect whole(QPoint(0, 0), Size());
    // A null target blits into the context's default framebuffer. Source and target rectangles are
    // equal, so pixels are copied one to one.
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, whole, &colour_, whole);
}

} // namespace virlo
