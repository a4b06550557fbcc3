// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlDescription.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace virlo {

bool GlDescription::SoftwareRendering() const
{
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Mesa's renderers that run on the processor; "software rasterizer" is the old swrast name.
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view software) { return name.find(software) != std::string::npos; });
}

} // namespace virlo
