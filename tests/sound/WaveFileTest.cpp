// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFile.h"

#include "TempDir.h"
#include "WaveBytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace virlo {
namespace {

using test::Chunk;
using test::FormatBody;
using test::Le;
using test::Pcm;
using test::Riff;
using test::TempDir;

// Mono at 22050 Hz and 16 bits, for which Pcm gives a block align of 2 and 44100 bytes per second.
const WaveFormat Mono16 = Pcm(1, 22050, 16);

TEST(WaveFileTest, ReadsFormatAndSamplesOfSoundFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        WaveFormat format;
        std::string samples;
    };
    const std::string data16 = test::Samples16({1000, -1000, 32767, -32768});
    // Stereo 32-bit float at 48000 Hz: 8-byte frames, and 48000 × 8 = 384000 bytes per second.
    const WaveFormat float32 {WaveFormatIeeeFloat, 2, 48000, 48000 * 8, 8, 32, 0};
    // Each case is read twice below: once for the format alone, and once with its samples.
    const Case cases[] = {
        {"8-bit mono", test::WaveFileBytes(Pcm(1, 11025, 8), "\x80\x90\x70"), Pcm(1, 11025, 8), "\x80\x90\x70"},
        {"16-bit mono", test::WaveFileBytes(Mono16, data16), Mono16, data16},
        {"16-bit stereo", test::WaveFileBytes(Pcm(2, 44100, 16), data16), Pcm(2, 44100, 16), data16},
        {"float stereo", test::WaveFileBytes(float32, std::string(16, '\x01')), float32, std::string(16, '\x01')},
        {"other chunks before, between and after, odd sizes padded",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", FormatBody(Mono16)) + Chunk("fact", "x")
              + Chunk("data", data16) + Chunk("smpl", "12345")),
         Mono16, data16},
        {"18-byte format record: its extra size is not kept",
         Riff(Chunk("fmt ", FormatBody(Mono16) + Le(22, 2)) + Chunk("data", data16)), Mono16, data16},
        {"RIFF size left at zero by a streaming writer",
         "RIFF" + Le(0, 4) + "WAVE" + Chunk("fmt ", FormatBody(Mono16)) + Chunk("data", data16), Mono16, data16},
        {"empty data chunk", test::WaveFileBytes(Mono16, ""), Mono16, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.MakeFileWith("sound.wav", c.bytes);
        // A format-only read fills the format and leaves samples empty.
        const std::optional<WaveFile> format = WaveFile::Read(path, WaveFile::Part::Format);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->format, c.format);
        EXPECT_TRUE(format->samples.empty());
        const std::optional<WaveFile> whole = WaveFile::Read(path, WaveFile::Part::FormatAndSamples);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->format, c.format);
        // A full read returns the data chunk's body byte for byte, without its pad byte.
        EXPECT_EQ(std::string(whole->samples.begin(), whole->samples.end()), c.samples);
    }
}

// Without a data chunk, the format-only read succeeds but the full read fails.
TEST(WaveFileTest, FormatAloneNeedsNoDataChunk)
{
    TempDir dir;
    const std::string path = dir.MakeFileWith("a.wav", Riff(Chunk("fmt ", FormatBody(Mono16))));
    EXPECT_TRUE(WaveFile::Read(path, WaveFile::Part::Format));
    EXPECT_FALSE(WaveFile::Read(path, WaveFile::Part::FormatAndSamples));
}

TEST(WaveFileTest, RefusesDamagedFiles)
{
    const std::string fmt = Chunk("fmt ", FormatBody(Mono16));
    const std::string data = Chunk("data", test::Samples16({1, 2, 3, 4}));
    const std::string good = Riff(fmt + data);
    struct Case {
        const char* name;
        std::string bytes;
        // Whether the format-only read succeeds; the full read must fail in every case.
        bool formatReadable; // the format alone can still be read
    };
    // The cut offsets count 12 bytes of RIFF header plus 8 of chunk header, so 12 + 8 + 10 stops
    // six bytes short of the 16-byte format record, and 12 + 5 stops inside the fmt chunk header.
    const Case cases[] = {
        {"empty file", "", false},
        {"shorter than a RIFF header", "RIFF\x10\0", false},
        {"not RIFF", "RIFX" + good.substr(4), false},
        {"RIFF but not WAVE", Riff(fmt + data, "AVI "), false},
        {"text file", "just some words, not a sound at all", false},
        {"no format chunk", Riff(data), false},
        {"format record shorter than 16 bytes", Riff(Chunk("fmt ", FormatBody(Mono16).substr(0, 14)) + data), false},
        {"format chunk claims more bytes than the file has", Riff(Chunk("fmt ", FormatBody(Mono16), 4000) + data), false},
        {"format chunk claims 4 GB", Riff(Chunk("fmt ", FormatBody(Mono16), 0xFFFFFFFF)), false},
        {"a chunk before the format claims past the end", Riff(Chunk("LIST", "ab", 0x7FFFFFF0) + fmt + data), false},
        {"cut inside the format record", good.substr(0, 12 + 8 + 10), false},
        {"cut inside a chunk header", good.substr(0, 12 + 5), false},
        {"data chunk claims more bytes than the file has", Riff(fmt + Chunk("data", "abcd", 1'000'000)), true},
        {"data chunk claims 4 GB", Riff(fmt + Chunk("data", "abcd", 0xFFFFFFFF)), true},
        {"cut inside the samples", good.substr(0, good.size() - 3), true},
        {"no data chunk", Riff(fmt + Chunk("LIST", "info")), true},
        {"data only before the format", Riff(data + fmt), true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.MakeFileWith("damaged.wav", c.bytes);
        EXPECT_EQ(WaveFile::Read(path, WaveFile::Part::Format).has_value(), c.formatReadable);
        EXPECT_FALSE(WaveFile::Read(path, WaveFile::Part::FormatAndSamples));
    }
}

// A missing path, a directory, a FIFO, /dev/zero and an empty path must all be refused.
TEST(WaveFileTest, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    const std::string fifo = dir / "fifo.wav";
    // Opening a FIFO for reading would block until a writer appeared, so the reader must refuse it
    // rather than open it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir / "missing.wav", dir.MakeDir("folder.wav"), fifo, std::string("/dev/zero"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WaveFile::Read(path, WaveFile::Part::Format));
    }
}

} // namespace
} // namespace virlo
