// SPDX-License-Identifier: GPL-3.0-or-later
#include "Effects.h"

#include "Biquad.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace virlo::assets {
namespace {

constexpr float Rate = EffectSampleRate;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;
constexpr float Peak = 0.89f; // about -1 dB: loud, never clipped

size_t Samples(float seconds) { return static_cast<size_t>(seconds * Rate); }

// Scales to the common peak and fades the last 10 ms, so no effect ends on a click.
std::vector<float> Finish(std::vector<float> s)
{
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    const size_t fade = std::min(s.size(), Samples(0.01f));
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t left = s.size() - i;
        const float tail = left < fade ? float(left) / float(fade) : 1.0f;
        s[i] = peak > 0 ? s[i] / peak * Peak * tail : 0;
    }
    return s;
}

// Rises over `attack` seconds, holds, and falls over the last `release` seconds of `length`.
float Swell(float t, float length, float attack, float release)
{
    if (t < attack)
        return std::sin(0.5f * std::numbers::pi_v<float> * t / attack);
    if (t > length - release)
        return std::max(0.0f, (length - t) / release);
    return 1;
}

// A jet passing: a rumble, a band of air noise sweeping up and back down, and a turbine whine.
std::vector<float> Jet(float length, float attack, float release, uint32_t seed)
{
    Noise noise(seed);
    Biquad rumble(Biquad::Kind::LowPass, Rate), air(Biquad::Kind::BandPass, Rate);
    std::vector<float> s(Samples(length));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / Rate, u = t / length;
        const float sweep = 350 + 2600 * std::sin(std::numbers::pi_v<float> * std::pow(u, 0.8f));
        const float n = noise.Next();
        phase += TwoPi * (700 + 1100 * u) / Rate;
        s[i] = (0.9f * rumble.Process(n, 260, 0.7f) + 1.4f * air.Process(n, sweep, 1.6f)
                + 0.06f * std::sin(phase))
            * Swell(t, length, attack, release);
    }
    return Finish(std::move(s));
}

// A bright cymbal: six detuned square oscillators and hissing noise, high-passed, ringing out.
std::vector<float> Cymbal()
{
    const float partials[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    Noise noise(7);
    Biquad metal(Biquad::Kind::HighPass, Rate), hiss(Biquad::Kind::HighPass, Rate);
    std::vector<float> s(Samples(1.6f));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / Rate;
        float square = 0;
        for (float f : partials)
            square += std::sin(TwoPi * f * 2.7f * t) > 0 ? 1.0f : -1.0f;
        const float ring = metal.Process(square / 6, 4200, 0.9f);
        const float air = hiss.Process(noise.Next(), 6000, 0.7f);
        const float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.42f);
        s[i] = (0.7f * ring + 0.5f * air) * envelope;
    }
    return Finish(std::move(s));
}

// A short, solid "chunk": a thump that drops in pitch under a click of filtered noise.
std::vector<float> Chunk()
{
    Noise noise(11);
    Biquad click(Biquad::Kind::BandPass, Rate);
    std::vector<float> s(Samples(0.18f));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / Rate;
        phase += TwoPi * (60 + 140 * std::exp(-t / 0.03f)) / Rate;
        const float thump = std::sin(phase) * std::exp(-t / 0.045f);
        const float tick = click.Process(noise.Next(), 1600, 1.2f) * std::exp(-t / 0.008f);
        s[i] = (0.9f * thump + 1.6f * tick) * std::min(1.0f, t / 0.001f);
    }
    return Finish(std::move(s));
}

// An explosion: a crack, then low noise whose brightness dies away over a sinking sub tone.
std::vector<float> Boom()
{
    Noise noise(23);
    Biquad body(Biquad::Kind::LowPass, Rate), crack(Biquad::Kind::HighPass, Rate);
    std::vector<float> s(Samples(1.8f));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / Rate;
        const float n = noise.Next();
        const float cutoff = 150 + 1200 * std::exp(-t / 0.25f);
        const float rumble = body.Process(n, cutoff, 0.8f) * std::exp(-t / 0.5f);
        phase += TwoPi * (35 + 40 * std::exp(-t / 0.2f)) / Rate;
        const float sub = std::sin(phase) * std::exp(-t / 0.35f);
        const float snap = crack.Process(n, 2500, 0.7f) * std::exp(-t / 0.012f);
        s[i] = (1.3f * rumble + 0.7f * sub + 0.4f * snap) * std::min(1.0f, t / 0.004f);
    }
    return Finish(std::move(s));
}

// An orchestra hit: a C major chord of bright, slightly detuned saw-like voices with a brassy
// attack, over a timpani stroke.
std::vector<float> OrchestraHit()
{
    const int keys[] = {48, 55, 60, 64, 67, 72};
    const float detune[] = {-0.004f, 0.0f, 0.004f};
    Biquad tone(Biquad::Kind::LowPass, Rate);
    std::vector<float> s(Samples(1.4f));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / Rate;
        float chord = 0;
        for (int key : keys) {
            const float f0 = 440.0f * std::pow(2.0f, (key - 69) / 12.0f);
            for (float d : detune) {
                const float f = f0 * (1 + d);
                for (int h = 1; h <= 12 && h * f < Rate * 0.45f; ++h)
                    chord += std::sin(TwoPi * h * f * t) / h;
            }
        }
        const float swell = t < 0.015f ? t / 0.015f : 0.35f + 0.65f * std::exp(-(t - 0.015f) / 0.12f);
        const float brass = tone.Process(chord, 1500 + 3500 * std::exp(-t / 0.2f), 0.8f)
            * swell * Swell(t, 1.4f, 0.001f, 0.9f);
        const float timpani = std::sin(TwoPi * 65.4f * t) * std::exp(-t / 0.5f);
        s[i] = brass / 18 + 0.5f * timpani * std::min(1.0f, t / 0.003f);
    }
    return Finish(std::move(s));
}

} // namespace

std::vector<Effect> MakeEffects()
{
    return {
        {"jet_short.wav", Jet(0.7f, 0.12f, 0.35f, 3)},
        {"jet_long.wav", Jet(2.2f, 0.5f, 0.8f, 5)},
        {"cymbal.wav", Cymbal()},
        {"chunk.wav", Chunk()},
        {"boom.wav", Boom()},
        {"orchest.wav", OrchestraHit()},
    };
}

} // namespace virlo::assets
