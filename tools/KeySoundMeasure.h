// How much a sound is like a recorded key press rather than a tone: a key is
// a burst of noise shaped by a few resonances, a tone puts its power in one
// bin. Looked at in the first 40 ms after the onset, 300 Hz to 16 kHz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keysound {

// Recorded presses (Debian's bucklespring-data) measure 0.02-0.23 and
// 18-37 dB; a bundled press sound must stay inside these bounds.
inline constexpr double kMinFlatness = 0.02;
inline constexpr double kMaxPeakOverMedianDb = 40;

struct Figures {
    double flatness = 0;          // geometric over arithmetic mean of the power spectrum, 0..1
    double peakOverMedianDb = 0;  // the strongest bin over the median bin
    // What makes a big key (Space, Enter) sound bigger than a letter: lower
    // and longer. The power-weighted mean frequency of the same bins, and the
    // time from the onset to the last sample above -40 dB of the peak.
    double centroidHz = 0;
    double lengthMs = 0;
    // How loud: the highest sample, and the energy of the whole file, as the
    // ear sums a sound this short; both in dB of full scale (the energy of
    // one second at full scale being 0 dB).
    double peakDb = -300;
    double energyDb = -300;
    bool likeAKey() const { return flatness >= kMinFlatness && peakOverMedianDb <= kMaxPeakOverMedianDb; }
};

struct Wave {
    int rate = 0;
    std::vector<double> samples;  // mono, -1..1 (channels averaged)
};

// What a file of a scheme or a pack is, by its name without ".wav": Rondu's
// release files and bucklespring's "XX-0" are releases, "bell*" the bell
// (which may stay a bell), anything else a press.
enum class Role { Press, Release, Bell };
Role roleOf(const std::string& stem);
// Whether the file is a mouse button's ("mouse", "mouse-up", "LBUTTON-2"...)
// rather than a key's: the two are measured on rows of their own.
bool ofTheMouse(const std::string& stem);

// 16-bit PCM WAVE, any channel count; throws std::runtime_error otherwise.
Wave readWave(const std::string& path);

Figures measure(const Wave& wave);

}  // namespace keysound
