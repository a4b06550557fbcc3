// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Keeps ALSA's library from printing its own error lines on stderr ("ALSA lib ... Unknown PCM
// default" on a machine without a sound card). Sound that cannot play stays silent: the players
// see the failure in the results of their calls. Installs the handler once per process; the
// library SDL loads at run time is the same one, so its errors are quiet too.
void SilenceAlsaErrors();

} // namespace virlo
