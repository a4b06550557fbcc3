// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virlo {

// What a travel needs from the view beyond the model and the scene: drawing, the scroll bars, the
// 75 ms timer and the sound effects. The view implements it; tests record it.
class TravelHost {
public:
    virtual ~TravelHost() = default;
    virtual void RenderNow() = 0;
    virtual void UpdateScrollBars() = 0;
    virtual void StartTravelTimer() = 0;
    virtual void StopTravelTimer() = 0;
    // Only while sound effects are on; an effect that arrives while another plays is dropped.
    virtual void PlaySound(const std::string& path) = 0;
    virtual void StopSound() = 0;
};

} // namespace virlo
