// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFile.h"

#include "DataDirectory.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>

namespace virlo {
namespace {

constexpr uint64_t ChunkHeaderSize = 8;
constexpr uint32_t FormatRecordSize = 16; // the format without its extra-size field

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct Chunk {
    uint64_t body = 0; // offset of the chunk's data
    uint32_t size = 0;
};

// Reads exactly `count` bytes at `offset`.
bool ReadAt(std::istream& in, uint64_t offset, void* into, uint64_t count)
{
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Walks the sub-chunks from `from` up to `end` and returns the first with this id. A chunk whose
// size runs past `end` ends the search unfound. `from` is left after the chunk found.
std::optional<Chunk> FindChunk(std::istream& in, uint64_t& from, uint64_t end, const char* id)
{
    while (from + ChunkHeaderSize <= end) {
        std::array<uint8_t, ChunkHeaderSize> header;
        if (!ReadAt(in, from, header.data(), header.size()))
            return std::nullopt;
        const Chunk chunk {from + ChunkHeaderSize, Le32(header.data() + 4)};
        if (chunk.body + chunk.size > end)
            return std::nullopt;
        from = chunk.body + chunk.size + (chunk.size & 1); // chunks are padded to even sizes
        if (std::memcmp(header.data(), id, 4) == 0)
            return chunk;
    }
    return std::nullopt;
}

WaveFormat ParseFormat(const uint8_t* p)
{
    WaveFormat f;
    f.formatTag = Le16(p);
    f.channels = Le16(p + 2);
    f.samplesPerSec = Le32(p + 4);
    f.avgBytesPerSec = Le32(p + 8);
    f.blockAlign = Le16(p + 12);
    f.bitsPerSample = Le16(p + 14);
    return f;
}

} // namespace

std::optional<WaveFile> WaveFile::Read(const std::string& path, Part part)
{
    // Only regular files: opening a FIFO would block the UI, a device would never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return Read(in, part);
}

std::optional<WaveFile> WaveFile::ReadDataFile(const std::string& path, Part part)
{
    return Read(ResolvedDataPath(path, DataDirectory()), part);
}

std::optional<WaveFile> WaveFile::Read(std::istream& in, Part part)
{
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 || static_cast<uint64_t>(length) > kMaxFileBytes)
        return std::nullopt;
    // Writers that stream often leave the RIFF size at 0 or at its maximum; the chunks are
    // checked against the file's real end instead.
    const uint64_t end = static_cast<uint64_t>(length);

    std::array<uint8_t, 12> riff;
    if (!ReadAt(in, 0, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0
        || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    uint64_t next = riff.size();
    const std::optional<Chunk> fmt = FindChunk(in, next, end, "fmt ");
    std::array<uint8_t, FormatRecordSize> record;
    if (!fmt || fmt->size < FormatRecordSize || !ReadAt(in, fmt->body, record.data(), record.size()))
        return std::nullopt;
    WaveFile wave;
    wave.format = ParseFormat(record.data());
    if (part == Part::Format)
        return wave;

    const std::optional<Chunk> data = FindChunk(in, next, end, "data");
    if (!data)
        return std::nullopt;
    wave.samples.resize(data->size);
    if (!ReadAt(in, data->body, wave.samples.data(), data->size))
        return std::nullopt;
    return wave;
}

} // namespace virlo
