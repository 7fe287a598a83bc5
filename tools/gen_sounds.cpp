// Synthesises the game's sound effects and background music into assets/audio/. Nothing is
// recorded or sampled; a fixed seed makes every run write the same bytes, so the WAV files are
// committed and this only needs running again after a change here.
//
// Build and run from the repository root (it has no dependencies and is not part of the CMake
// build):
//   g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror tools/gen_sounds.cpp -o /tmp/gen_sounds
//   /tmp/gen_sounds assets/audio
//
// Output: mono, 22050 Hz, 16-bit PCM.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

Samples silence(double seconds) {
    return Samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Linear rise over `attack`, then exponential fall with time constant `decay`.
double pluck(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// pluck() for a note that stops at `length`: eased to silence over its last fifth so the cut
// does not click.
double ending(double t, double length, double attack, double decay) {
    const double ease = std::clamp((length - t) / (0.2 * length), 0.0, 1.0);
    return pluck(t, attack, decay) * ease * ease;
}

// Deterministic noise in [-1, 1] (xorshift32).
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

  private:
    uint32_t state_;
};

// One-pole low-pass whose cutoff may change every sample.
class LowPass {
  public:
    float operator()(float in, double cutoffHz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
        out_ += a * (in - out_);
        return static_cast<float>(out_);
    }

  private:
    double out_ = 0.0;
};

// Adds `voice(t)` for t in [0, seconds) starting at `start` seconds. With `wrap`, what runs past
// the end comes back in at the start, which is how the music loops without a seam.
void mix(Samples& out, double start, double seconds, const std::function<double(double)>& voice,
         bool wrap = false) {
    const auto first = static_cast<long>(std::lround(start * kRate));
    const auto count = static_cast<long>(std::lround(seconds * kRate));
    const auto size = static_cast<long>(out.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (wrap) {
            at %= size;
        } else if (at >= size) {
            break;
        }
        out[static_cast<size_t>(at)] += static_cast<float>(voice(static_cast<double>(i) / kRate));
    }
}

// Scales to the given peak and ramps the last few milliseconds to zero so nothing clicks.
void finish(Samples& s, float peak, bool fadeTail = true) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0.0f) {
        for (float& v : s) v *= peak / top;
    }
    if (!fadeTail) return;
    const size_t ramp = std::min(s.size(), static_cast<size_t>(kRate / 200));
    for (size_t i = 0; i < ramp; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
}

void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

bool writeWav(const std::string& path, const Samples& s) {
    const auto dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, kRate);
    put32(bytes, kRate * 2);  // bytes per second
    put16(bytes, 2);          // bytes per frame
    put16(bytes, 16);         // bits per sample
    bytes += "data";
    put32(bytes, dataBytes);
    for (float v : s) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(bytes, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A soft square: odd harmonics falling off fast, bright without buzzing.
double softSquare(double phase) {
    return std::sin(phase) + std::sin(3 * phase) / 5.0 + std::sin(5 * phase) / 14.0;
}

Samples coin() {
    Samples s = silence(0.30);
    const std::array<double, 2> notes{midiHz(83), midiHz(88)};  // B5 then E6
    mix(s, 0.0, 0.08,
        [&](double t) { return softSquare(kTwoPi * notes[0] * t) * ending(t, 0.08, 0.002, 0.05); });
    mix(s, 0.07, 0.23,
        [&](double t) { return softSquare(kTwoPi * notes[1] * t) * pluck(t, 0.002, 0.07); });
    finish(s, 0.8f);
    return s;
}

// A struck bar: inharmonic partials, the high ones dying first.
double bell(double hz, double t) {
    constexpr std::array<std::array<double, 3>, 4> partials{
        {{1.0, 1.0, 0.35}, {2.0, 0.45, 0.2}, {2.76, 0.3, 0.15}, {5.4, 0.12, 0.06}}};
    double sum = 0.0;
    for (const auto& [ratio, amp, decay] : partials) {
        if (hz * ratio < kRate * 0.45)
            sum += amp * std::sin(kTwoPi * hz * ratio * t) * pluck(t, 0.003, decay);
    }
    return sum;
}

Samples gem() {
    Samples s = silence(1.3);
    const std::array<int, 3> notes{88, 92, 95};  // E6, G#6, B6
    constexpr double kRing = 1.15;
    for (size_t i = 0; i < notes.size(); ++i) {
        const double hz = midiHz(notes[i]);
        mix(s, 0.07 * static_cast<double>(i), kRing, [&](double t) {
            // Eased out over the last 0.3 s so the cut at kRing is silent.
            const double ease = std::clamp((kRing - t) / 0.3, 0.0, 1.0);
            return bell(hz, t) * ease * ease;
        });
    }
    finish(s, 0.75f);
    return s;
}

Samples jump() {
    Samples s = silence(0.32);
    double phase = 0.0;
    mix(s, 0.0, 0.32, [&](double t) {
        // Exponential sweep up one and a half octaves, fading as it climbs.
        const double hz = 220.0 * std::pow(2.0, std::min(t / 0.22, 1.0) * 1.5);
        phase += kTwoPi * hz / kRate;
        const double fade = std::pow(std::max(0.0, 1.0 - t / 0.32), 2.0);
        return (std::sin(phase) + 0.25 * std::sin(2 * phase)) * std::min(t / 0.006, 1.0) * fade;
    });
    finish(s, 0.8f);
    return s;
}

Samples respawn() {
    Samples s = silence(0.85);
    Noise noise(0x5eed01u);
    LowPass first;
    LowPass second;
    // A dark rush that swells and falls away...
    mix(s, 0.0, 0.6, [&](double t) {
        const double swell = std::sin(std::numbers::pi * t / 0.6);
        const double cutoff = 120.0 + 700.0 * swell;
        return second(first(noise.next(), cutoff), cutoff) * swell * swell;
    });
    // ...then lands with a falling low thump.
    double phase = 0.0;
    mix(s, 0.42, 0.43, [&](double t) {
        phase += kTwoPi * (45.0 + 75.0 * std::exp(-t / 0.05)) / kRate;
        return std::sin(phase) * pluck(t, 0.004, 0.12);
    });
    finish(s, 0.85f);
    return s;
}

// The goal's fanfare: a rising major arpeggio that lands on a held chord.
Samples jingle() {
    Samples s = silence(1.2);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double hz = midiHz(notes[i]);
        const double start = 0.09 * i, length = i == 3 ? 1.2 - start : 0.5;
        mix(s, start, length, [=](double t) {
            const double tone = std::sin(kTwoPi * hz * t) + 0.35 * std::sin(2 * kTwoPi * hz * t) +
                                0.12 * std::sin(3 * kTwoPi * hz * t);
            return tone * ending(t, length, 0.004, i == 3 ? 0.45 : 0.16);
        });
    }
    // The held chord's lower notes under the last one.
    for (const int note : {64, 67}) {
        const double hz = midiHz(note);
        mix(s, 0.27, 0.93,
            [=](double t) { return 0.5 * std::sin(kTwoPi * hz * t) * ending(t, 0.93, 0.01, 0.4); });
    }
    finish(s, 0.8f);
    return s;
}

Samples click() {
    Samples s = silence(0.05);
    Noise noise(0xc11cu);
    mix(s, 0.0, 0.05, [&](double t) {
        return (0.8 * std::sin(kTwoPi * 1800.0 * t) + 0.3 * noise.next()) * pluck(t, 0.0005, 0.007);
    });
    finish(s, 0.6f);
    return s;
}

Samples explosion() {
    Samples s = silence(1.5);
    Noise noise(0xb00bu);
    LowPass first;
    LowPass second;
    mix(s, 0.0, 1.5, [&](double t) {
        // The cutoff closes as the blast dies, so the tail is a low rumble.
        const double cutoff = 180.0 + 3200.0 * std::exp(-t / 0.12);
        const double body = second(first(noise.next(), cutoff), cutoff) * pluck(t, 0.003, 0.4);
        const double boom =
            std::sin(kTwoPi * (38.0 + 30.0 * std::exp(-t / 0.1)) * t) * pluck(t, 0.005, 0.3);
        return body * 2.5 + boom * 0.6;
    });
    finish(s, 0.9f);
    return s;
}

// Background loop: I-vi-IV-V in C, one bar each at 80 bpm (12 s), a slow pad under a plucked
// arpeggio and a soft bass, with shaker ticks on the off-beats.
Samples music() {
    constexpr double kBeat = 60.0 / 80.0;
    constexpr double kBar = 4 * kBeat;
    constexpr double kStep = kBeat / 4;  // sixteenth notes
    struct Chord {
        int root;                  // bass note
        std::array<int, 4> tones;  // pad and arpeggio notes, low to high
    };
    const std::array<Chord, 4> chords{{
        {36, {60, 64, 67, 71}},  // Cmaj7
        {45, {57, 60, 64, 67}},  // Am7
        {41, {57, 60, 65, 69}},  // Fmaj7 (inverted to stay close)
        {43, {55, 59, 62, 67}},  // G
    }};
    Samples s = silence(kBar * chords.size());
    Noise noise(0x70e5u);

    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const double start = kBar * static_cast<double>(bar);

        // Pad: two slightly detuned sines per note for a slow shimmer; fades in and hands over to
        // the next chord across the bar line.
        for (int note : chord.tones) {
            const double hz = midiHz(note);
            mix(
                s, start, kBar + 0.8,
                [=](double t) {
                    const double in = std::min(t / 0.5, 1.0);
                    const double out = t < kBar ? 1.0 : std::max(0.0, 1.0 - (t - kBar) / 0.8);
                    const double tone = std::sin(kTwoPi * hz * 0.998 * t) +
                                        std::sin(kTwoPi * hz * 1.002 * t) +
                                        0.2 * std::sin(kTwoPi * hz * 2.0 * t);
                    return 0.05 * tone * in * in * out;
                },
                true);
        }

        // Arpeggio an octave up, rising and falling through the chord.
        constexpr std::array<int, 16> pattern{0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1};
        for (size_t step = 0; step < pattern.size(); ++step) {
            const int idx = pattern[step];
            const int note =
                (idx == 4 ? chord.tones[0] + 12 : chord.tones[static_cast<size_t>(idx)]) + 12;
            const double hz = midiHz(note);
            const double accent = step % 4 == 0 ? 1.0 : 0.7;
            mix(
                s, start + kStep * static_cast<double>(step), 0.7,
                [=](double t) {
                    const double tone = std::sin(kTwoPi * hz * t) +
                                        0.3 * std::sin(kTwoPi * 2 * hz * t) +
                                        0.08 * std::sin(kTwoPi * 3 * hz * t);
                    return 0.16 * accent * tone * ending(t, 0.7, 0.005, 0.18);
                },
                true);
        }

        // Bass on beats one and three.
        for (int half = 0; half < 2; ++half) {
            const double hz = midiHz(chord.root);
            mix(
                s, start + 2 * kBeat * half, 2 * kBeat + 0.3,
                [=](double t) {
                    const double tone =
                        std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t);
                    return 0.3 * tone * ending(t, 2 * kBeat + 0.3, 0.012, 0.7);
                },
                true);
        }

        // Shaker: a breath of high noise on every off-beat eighth.
        for (int beat = 0; beat < 4; ++beat) {
            double previous = 0.0;
            mix(
                s, start + kBeat * beat + kBeat / 2, 0.08,
                [&](double t) {
                    const double n = noise.next();
                    const double high = n - previous;  // first difference: keeps only the hiss
                    previous = n;
                    return 0.035 * high * pluck(t, 0.004, 0.018);
                },
                true);
        }
    }
    finish(s, 0.7f, false);  // the loop is seamless; a fade would put a dip at the seam
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::array<std::pair<const char*, Samples (*)()>, 8> sounds{{
        {"coin.wav", coin},
        {"gem.wav", gem},
        {"jump.wav", jump},
        {"respawn.wav", respawn},
        {"click.wav", click},
        {"jingle.wav", jingle},
        {"explosion.wav", explosion},
        {"music.wav", music},
    }};
    for (const auto& [name, make] : sounds) {
        const std::string path = dir + "/" + name;
        if (!writeWav(path, make())) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
