// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// The OpenGL implementation the scene is drawn with, as its context and framebuffer report it.
// `available` is false when there is no context to ask; the other fields are then meaningless.
struct GlDescription {
    bool available = false;
    std::string vendor;
    std::string renderer;
    std::string version;
    std::string gluVersion;
    int depthBits = 0;
    int stencilBits = 0;
    bool doubleBuffered = false;
    int samples = 0;
    int maxTextureSize = 0;

    // Whether Mesa draws on the processor (llvmpipe, softpipe, swrast) rather than on a graphics
    // card, judged by the renderer's name.
    bool SoftwareRendering() const;
};

} // namespace virlo
