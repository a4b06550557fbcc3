// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo::assets {

class MidiWriter;

// The background song: a light 17-bar tune in C major at 96 beats a minute, about 45 seconds
// with its closing rest (vibraphone melody, strings, electric-piano arpeggios, bass, brushed
// drums), written into `midi`.
void ComposeSong(MidiWriter& midi);

} // namespace virlo::assets
