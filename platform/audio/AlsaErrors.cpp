// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaErrors.h"

#include <alsa/asoundlib.h>

namespace virlo {

namespace {

// Discards every message ALSA hands it.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void SilenceAlsaErrors()
{
    // A function-local static is initialized once, even with concurrent callers, so the handler is
    // installed on the first call only.
    static const bool installed = snd_lib_error_set_handler(IgnoreAlsaError) == 0;
    (void)installed;
}

} // namespace virlo
