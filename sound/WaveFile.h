// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace virlo {

// A RIFF WAVE file as the effects player reads it: the format record from the "fmt " chunk and,
// when asked, the samples of the "data" chunk that follows it. Effects can be any file the user
// picks, so every size in the file is checked against the file's real length: a truncated, empty,
// non-RIFF file or one whose chunks claim more bytes than it has is refused, never over-read.
struct WaveFile {
    enum class Part { Format, FormatAndSamples };

    // Effects last seconds; a file larger than this is refused unread (played, it would be read
    // whole at every play, freezing the program and filling memory).
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;

    WaveFormat format; // extraSize always 0
    std::vector<uint8_t> samples; // empty when only the format was read

    // Nothing when the file cannot be opened, is larger than kMaxFileBytes or is not a WAVE file
    // with "fmt " (and, for FormatAndSamples, a "data" chunk after it).
    static std::optional<WaveFile> Read(const std::string& path, Part part);
    static std::optional<WaveFile> Read(std::istream& in, Part part);
    // Read of a file of the program's own: a relative `path` (a bare name too) names a file of the
    // data directory, as the profile keeps the program's sounds; an absolute one is read as is.
    static std::optional<WaveFile> ReadDataFile(const std::string& path, Part part);
};

} // namespace virlo
