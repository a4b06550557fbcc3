// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the WAVE reader: effect files come from anywhere on disk.
#include "WaveFile.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using virlo::WaveFile;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream formatOnly(bytes), whole(bytes);
    const std::optional<WaveFile> format = WaveFile::Read(formatOnly, WaveFile::Part::Format);
    const std::optional<WaveFile> wave = WaveFile::Read(whole, WaveFile::Part::FormatAndSamples);
    // What the full read finds, the format read finds too; samples never exceed the input.
    if (wave && (!format || !(format->format == wave->format) || wave->samples.size() > size))
        std::abort();
    return 0;
}
