// SPDX-License-Identifier: GPL-3.0-or-later
#include "FluidSynthSequencer.h"

#include "AlsaErrors.h"

#include <fluidsynth.h>
#include <malloc.h>
#include <sys/stat.h>

namespace virlo {
namespace {

void SilenceFluidSynth()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

} // namespace

FluidSynthSequencer::FluidSynthSequencer() : FluidSynthSequencer(Options {}) {}

FluidSynthSequencer::FluidSynthSequencer(Options options)
    : options_(std::move(options)),
      settings_(nullptr, delete_fluid_settings),
      synth_(nullptr, delete_fluid_synth),
      player_(nullptr, delete_fluid_player),
      output_(nullptr, delete_fluid_audio_driver)
{
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, &FluidSynthSequencer::PollPlayer);
}

FluidSynthSequencer::~FluidSynthSequencer()
{
    Close();
}

bool FluidSynthSequencer::LoadSynth()
{
    if (synth_)
        return true;
    SilenceFluidSynth();
    SilenceAlsaErrors(); // its default output is ALSA
    Owned<fluid_settings_t> settings(new_fluid_settings(), delete_fluid_settings);
    if (!settings)
        return false;
    // The player follows the samples actually rendered, so a song keeps its tempo on any output.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    // FluidSynth's default gain leaves General MIDI songs very quiet; 0.5 still never clips ours.
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    // Only the instruments a song uses are loaded: a General MIDI SoundFont can be 150 MB.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    for (const auto& [name, value] : options_.settings)
        fluid_settings_setstr(settings.get(), name.c_str(), value.c_str());
    Owned<fluid_synth_t> synth(new_fluid_synth(settings.get()), delete_fluid_synth);
    if (!synth)
        return false;
    settings_ = std::move(settings);
    synth_ = std::move(synth);
    return true;
}

bool FluidSynthSequencer::LoadSoundFont()
{
    return fluid_synth_sfcount(synth_.get()) > 0
           || fluid_synth_sfload(synth_.get(), options_.soundFont.c_str(), 1) != FLUID_FAILED;
}

void FluidSynthSequencer::Release()
{
    Close();
    synth_.reset();
    settings_.reset();
    // The SoundFont is thousands of small blocks that the allocator would otherwise keep.
    ::malloc_trim(0);
}

bool FluidSynthSequencer::Open(const std::string& path)
{
    Close();
    // Only a regular file of a song's size: FluidSynth reads the whole file (and would wait
    // forever on a FIFO).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxSongBytes)
        return false;
    // The SoundFont is read when the song first plays; one that is not there refuses the song now.
    struct stat font {};
    if (::stat(options_.soundFont.c_str(), &font) != 0 || !S_ISREG(font.st_mode))
        return false;
    if (!fluid_is_midifile(path.c_str()) || !LoadSynth())
        return false;
    Owned<fluid_player_t> player(new_fluid_player(synth_.get()), delete_fluid_player);
    if (!player || fluid_player_add(player.get(), path.c_str()) != FLUID_OK)
        return false;
    player_ = std::move(player);
    return true;
}

bool FluidSynthSequencer::Play(std::function<void()> ended)
{
    if (!player_)
        return false;
    // Nothing can be heard without an output or a SoundFont: the memory goes back.
    if (!StartOutput() || !LoadSoundFont()) {
        Release();
        return false;
    }
    if (fluid_player_play(player_.get()) != FLUID_OK)
        return false;
    ended_ = std::move(ended);
    poll_.start();
    return true;
}

bool FluidSynthSequencer::StartOutput()
{
    if (!output_)
        output_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
    // FluidSynth's default output is ALSA, which reaches the sound server through its plug-in on
    // most desktops; where it does not, the server is asked directly.
    if (!output_ && !options_.settings.contains("audio.driver")) {
        fluid_settings_setstr(settings_.get(), "audio.driver", "pulseaudio");
        output_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
    }
    return output_ != nullptr;
}

std::optional<bool> FluidSynthSequencer::IsPlaying() const
{
    if (!player_)
        return std::nullopt;
    return fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING;
}

bool FluidSynthSequencer::Stop()
{
    if (!player_)
        return false;
    poll_.stop();
    ended_ = nullptr;
    fluid_player_stop(player_.get());
    // Notes the song left sounding would ring on in the next song.
    fluid_synth_all_sounds_off(synth_.get(), -1);
    output_.reset();
    return true;
}

bool FluidSynthSequencer::Close()
{
    if (!Stop())
        return false;
    player_.reset();
    fluid_synth_system_reset(synth_.get());
    return true;
}

void FluidSynthSequencer::PollPlayer()
{
    if (!player_ || fluid_player_get_status(player_.get()) != FLUID_PLAYER_DONE)
        return;
    poll_.stop();
    // The handler may close this song; keep the callable alive while it runs.
    const std::function<void()> ended = std::exchange(ended_, nullptr);
    if (ended)
        ended();
}

} // namespace virlo
