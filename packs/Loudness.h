#pragma once
// One loudness for every imported pack. Packs come from recordings made at
// any level, 20 dB apart and more; switching from a bundled scheme to an
// imported one should not be a jump in volume. The whole pack gets one gain,
// so a loud Space stays as much louder than the letters as the pack made it.
#include <span>
#include <string>

namespace rondu::packs {

// The part of a press the ear judges it by: the click and its first ring.
inline constexpr double kLevelWindowMs = 50.0;
// Where the letter press of an imported pack is brought: the median of the
// bundled schemes' letter.wav levels (tools/WaveSynth.cpp's recipes in
// assets/schemes: IncrediMail -26.3, Soft Keys -27.6, Typewriter -18.4),
// by pressLevelDbfs. tests/linux/packs/LevelTest holds it to them.
inline constexpr double kSchemeLetterDbfs = -26.3;
// No written sample goes above this: headroom for the player's mix and for
// the peaks a resampler makes between samples.
inline constexpr double kPeakCeilingDbfs = -1.0;

double fromDbfs(double dbfs);

// The RMS of the first kLevelWindowMs of a sound (interleaved, full scale
// 1.0), all channels together, in dBFS. A sound shorter than the window
// counts as followed by silence, as it is heard: a 10 ms tick is not as loud
// as a 50 ms clack of the same amplitude. -inf for silence.
double pressLevelDbfs(std::span<const float> samples, unsigned channels, unsigned rate);

// The gain of a sound kept at its own level: 1, or down to the ceiling when
// the source clips (its peak at full scale, or past it in a float file).
double keptLevelGain(double peak);

struct PackLevel {
    double gain = 1.0;
    std::string line;  // for the report: what was measured and done
};

// The one gain for a pack whose letter press measures letterDbfs and whose
// loudest sample of any file written is `peak`: the letter to
// kSchemeLetterDbfs, unless that would take the loudest sample past the
// ceiling; then the pack is raised (or lowered) only as far as the ceiling,
// never limited, so the keys keep their levels between them and no peak is
// flattened. A silent letter gives no measure: the level stays as it is.
PackLevel packLevel(double letterDbfs, double peak);

}  // namespace rondu::packs
