#include "packs/Split.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>

#include "packs/Limits.h"
#include "packs/Loudness.h"
#include "packs/Onsets.h"
#include "packs/PackPaths.h"
#include "packs/Shape.h"
#include "platform/VirtualKeyNames.h"
#include "platform/VirtualKeys.h"
#include "schemes/SchemeFileNames.h"

namespace rondu::packs {
namespace {

namespace reason = schemes::reason;
using namespace platform;  // the virtual-key codes

// The lead-in before an onset: the first few milliseconds of a key sound
// rise out of the noise before the rise is heard.
constexpr double kLeadInMs = 4.0;
// A take ends this much before the next sound's onset: a soft sound that
// begins while another rings (a release under its press) may be heard a
// little into it.
constexpr double kTailMarginMs = 5.0;
// And is at most this long: a key sound is heard in less.
constexpr double kMaxTakeMs = 400.0;
// Shorter than this, the next sound came too soon: the take is that sound's too.
constexpr double kMinTakeMs = 25.0;
// The fade at a take's end, so that a cut into a ring does not click.
constexpr double kFadeMs = 5.0;
// The room is measured in this first part of the recording (the user waits a second).
constexpr double kQuietMs = 1000.0;
constexpr double kMinQuietMs = 100.0;
// A sample this near full scale clipped at the microphone or the converter.
constexpr float kClipLevel = 0.99f;
// Takes are compared over their first part, within a small shift.
constexpr double kLikenessMs = 60.0;
constexpr double kLikenessShiftMs = 1.0;
// Of three takes or more, one less like the others than this is some other sound.
constexpr double kMinAgreement = 0.5;
// At most this many sounds are compared with each other to find the most
// typical (the takes of one key, the letters): as many as there are letters,
// and comparing them is the part of the work that grows fastest.
constexpr std::size_t kMaxCompared = 26;
// With fewer of the presses heard, the recording is not of this key log.
constexpr double kMinHeardShare = 0.25;
// Room noise is taken down this far at most, and a sound's power must be
// this many times the noise's before it passes whole.
constexpr double kNoiseFloorGain = 0.1;
constexpr double kNoiseOverSubtraction = 2.0;
constexpr double kNoiseWindowMs = 5.0;

std::string figure(const char* format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Take {
    double onsetMs = 0;
    double endMs = 0;
    bool clips = false;
    bool crowded = false;  // another sound's onset within it, or too soon after
    double agreement = 1;
    std::vector<float> head;  // mono, its first kLikenessMs, for comparing
};

struct KeyTakes {
    std::vector<Take> takes[2];  // presses, releases
    std::vector<std::size_t> chosen[2];  // indices into takes, best first
};

constexpr std::size_t kPress = 0, kRelease = 1;

std::vector<float> monoHead(const Audio& audio, double fromMs, double toMs) {
    const std::size_t channels = audio.channels;
    const auto from = static_cast<std::size_t>(std::max(0.0, fromMs) * audio.rate / 1000.0);
    const auto to = std::min(audio.frames(), static_cast<std::size_t>(std::min(toMs, fromMs + kLikenessMs) * audio.rate / 1000.0));
    std::vector<float> mono;
    for (std::size_t f = from; f < to; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += audio.samples[f * channels + c];
        mono.push_back(sum / static_cast<float>(channels));
    }
    return mono;
}

double median(std::vector<double> values) {
    if (values.empty()) return 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Orders a key's good takes by how like the rest each is, leaving out
// those that disagree; `likeness` compares two of them.
std::vector<std::size_t> byAgreement(std::vector<Take>& takes, const std::vector<std::size_t>& good, unsigned rate,
                                     std::size_t& disagreeing) {
    const auto shift = static_cast<std::size_t>(kLikenessShiftMs * rate / 1000.0);
    const auto length = static_cast<std::size_t>(kLikenessMs * rate / 1000.0);
    for (const std::size_t i : good) {
        std::vector<double> alike;
        for (const std::size_t j : good)
            if (j != i) alike.push_back(likeness(takes[i].head, takes[j].head, shift, length));
        takes[i].agreement = median(std::move(alike));
    }
    std::vector<std::size_t> kept;
    for (const std::size_t i : good)
        if (good.size() < 3 || takes[i].agreement >= kMinAgreement) kept.push_back(i);
    disagreeing += good.size() - kept.size();
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
        if (takes[a].agreement != takes[b].agreement) return takes[a].agreement > takes[b].agreement;
        return takes[a].endMs - takes[a].onsetMs > takes[b].endMs - takes[b].onsetMs;
    });
    return kept;
}

// A take cut out of the recording with the room's noise taken down and a fade at its end.
Shaped cut(const Audio& audio, const Energy& energy, double noise, const Take& take) {
    const std::size_t channels = audio.channels;
    const auto first = static_cast<std::size_t>(std::max(0.0, take.onsetMs - kLeadInMs) * audio.rate / 1000.0);
    const auto last = std::max(first, std::min(audio.frames(), static_cast<std::size_t>(take.endMs * audio.rate / 1000.0)));
    Shaped shaped{audio.rate, audio.channels, {}};
    shaped.samples.reserve((last - first) * channels);
    const auto fadeFrames = std::max<std::size_t>(1, static_cast<std::size_t>(kFadeMs * audio.rate / 1000.0));
    for (std::size_t f = first; f < last; ++f) {
        const double ms = 1000.0 * static_cast<double>(f) / audio.rate;
        double gain = 1;
        if (noise > 0) {
            const double power = energy.power(ms - kNoiseWindowMs / 2, ms + kNoiseWindowMs / 2);
            const double kept = power > 0 ? 1 - kNoiseOverSubtraction * noise / power : 0;
            gain = std::sqrt(std::clamp(kept, kNoiseFloorGain * kNoiseFloorGain, 1.0));
        }
        const std::size_t left = last - f;
        if (left < fadeFrames) gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(left) / static_cast<double>(fadeFrames));
        for (std::size_t c = 0; c < channels; ++c)
            shaped.samples.push_back(static_cast<float>(audio.samples[f * channels + c] * gain));
    }
    return shaped;
}

bool isLetter(int key) { return key >= 'A' && key <= 'Z'; }

// The keys the bell may come from, in order: the function and control keys.
const std::vector<int>& bellKeys() {
    static const std::vector<int> keys = [] {
        std::vector<int> list = {VK_TAB, VK_ESCAPE};
        for (int n = 1; n <= 12; ++n) list.push_back(platform::functionKey(n));
        for (const int key : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_LWIN, VK_RWIN, VK_APPS}) list.push_back(key);
        return list;
    }();
    return keys;
}

struct Output {
    std::string file;
    Shaped sound;
};

class Splitter {
public:
    Splitter(const Audio& audio, const std::vector<KeyEvent>& events, const SplitOptions& options)
        : audio_(audio), events_(events), options_(options), energy_(audio) {}

    ImportResult run();

private:
    void measureRoom();
    void hearEvents();
    void chooseTakes();
    void writeKeys();
    void writeClasses();
    void level();
    const Take* take(int key, std::size_t kind, std::size_t rank = 0) const;
    std::string keyName(int key) const { return std::string(platform::virtualKeyName(key)); }

    const Audio& audio_;
    const std::vector<KeyEvent>& events_;
    const SplitOptions& options_;
    Energy energy_;
    double noise_ = 0;
    double latency_ = 0;
    std::map<int, KeyTakes> keys_;
    std::size_t heard_ = 0, unheard_ = 0, clipped_ = 0, crowded_ = 0, disagreeing_ = 0;
    std::vector<Output> outputs_;
    ImportResult result_;
};

void Splitter::measureRoom() {
    const double seconds = energy_.lengthMs() / 1000.0;
    if (seconds < kMinRecordingSeconds)
        throw PackError(figure("the recording is %.1f s long", seconds) + figure("; a split needs at least %.0f s", kMinRecordingSeconds) +
                            ": a second of quiet, then the keys",
                        reason::kRecording);
    if (std::none_of(events_.begin(), events_.end(), [](const KeyEvent& e) { return e.down; }))
        throw PackError("the key log holds no key press", reason::kKeyLog);
    if (events_.size() > kMaxKeyEvents)
        throw PackError("the key log holds " + std::to_string(events_.size()) + " events; rondu-scheme splits at most " +
                            std::to_string(kMaxKeyEvents),
                        reason::kTooLarge);
    // The quiet before the first key's sound can have come.
    const double quietEnd = std::min(kQuietMs, events_.front().ms - kMaxLatencyMs - kJitterMs - kLeadInMs);
    if (quietEnd >= kMinQuietMs) noise_ = energy_.power(0, quietEnd);
}

void Splitter::hearEvents() {
    // A key held down repeats its press in the log without a sound.
    std::set<int> held;
    std::vector<const KeyEvent*> sounding;
    for (const auto& event : events_) {
        if (event.down && !held.insert(event.key).second) continue;
        if (!event.down) held.erase(event.key);
        sounding.push_back(&event);
    }
    std::vector<double> times;
    for (const auto* event : sounding) times.push_back(event->ms);
    latency_ = estimateLatency(energy_, times, noise_);

    std::vector<Onset> onsets;
    std::vector<double> bounds;  // where each event's sound begins, or may begin when none was heard
    std::size_t pressesHeard = 0, presses = 0;
    for (const auto* event : sounding) {
        const double expected = event->ms + latency_;
        onsets.push_back(findOnset(energy_, expected, noise_));
        const bool found = onsets.back().riseDb > 0;
        bounds.push_back(found ? onsets.back().ms : expected - kJitterMs);
        presses += event->down;
        pressesHeard += event->down && found;
    }
    std::vector<double> sorted = bounds;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sounding.size(); ++i) {
        if (onsets[i].riseDb <= 0) {
            ++unheard_;
            continue;
        }
        ++heard_;
        Take take;
        take.onsetMs = onsets[i].ms;
        double next = std::min(energy_.lengthMs(), take.onsetMs + kMaxTakeMs + kTailMarginMs);
        if (const auto after = std::upper_bound(sorted.begin(), sorted.end(), take.onsetMs); after != sorted.end())
            next = std::min(next, *after);
        // Another sound in its lead-in, or at once: its own bound is one of those.
        const auto lead = std::upper_bound(sorted.begin(), sorted.end(), take.onsetMs - kLeadInMs);
        take.crowded = std::upper_bound(sorted.begin(), sorted.end(), take.onsetMs) - lead > 1;
        take.endMs = next - kTailMarginMs;
        if (take.endMs - take.onsetMs < kMinTakeMs) take.crowded = true;
        const std::size_t channels = audio_.channels;
        const auto from = static_cast<std::size_t>(std::max(0.0, take.onsetMs - kLeadInMs) * audio_.rate / 1000.0) * channels;
        const auto to = std::min(audio_.samples.size(), static_cast<std::size_t>(std::max(0.0, take.endMs) * audio_.rate / 1000.0) * channels);
        for (std::size_t s = from; s < to && !take.clips; ++s) take.clips = std::fabs(audio_.samples[s]) >= kClipLevel;
        clipped_ += take.clips;
        take.head = monoHead(audio_, take.onsetMs - kLeadInMs, take.endMs);
        keys_[sounding[i]->key].takes[sounding[i]->down ? kPress : kRelease].push_back(std::move(take));
    }
    if (heard_ > 0 && clipped_ * 2 > heard_)
        throw PackError("the recording clips throughout (" + std::to_string(clipped_) + " of " + std::to_string(heard_) +
                            " key sounds): the microphone is too loud, or too near",
                        reason::kRecording);
    if (pressesHeard == 0 || static_cast<double>(pressesHeard) < kMinHeardShare * static_cast<double>(presses))
        throw PackError("no key sounds at the logged times (" + std::to_string(pressesHeard) + " of " +
                            std::to_string(presses) + " presses heard): is this the recording of that key log?",
                        reason::kRecording);
}

void Splitter::chooseTakes() {
    for (auto& [key, takes] : keys_)
        for (const std::size_t kind : {kPress, kRelease}) {
            std::vector<std::size_t> good;
            for (std::size_t i = 0; i < takes.takes[kind].size(); ++i) {
                const Take& t = takes.takes[kind][i];
                if (!t.clips && !t.crowded && good.size() < kMaxCompared) good.push_back(i);
                crowded_ += !t.clips && t.crowded;
            }
            takes.chosen[kind] = byAgreement(takes.takes[kind], good, audio_.rate, disagreeing_);
        }
}

const Take* Splitter::take(int key, std::size_t kind, std::size_t rank) const {
    const auto it = keys_.find(key);
    if (it == keys_.end() || it->second.chosen[kind].size() <= rank) return nullptr;
    return &it->second.takes[kind][it->second.chosen[kind][rank]];
}

void Splitter::writeKeys() {
    std::size_t done = 1, presses = 0, releases = 0, variants = 0;
    for (const auto& [key, takes] : keys_) {
        for (const std::size_t kind : {kPress, kRelease}) {
            const auto& chosen = takes.chosen[kind];
            for (std::size_t rank = 0; rank < chosen.size() && rank < schemes::kMaxTakes; ++rank) {
                const schemes::SchemeFile name{.ownKey = true, .base = platform::virtualKeyName(key), .release = kind == kRelease,
                                               .variant = static_cast<int>(rank) + schemes::kFirstVariant - 1};
                outputs_.push_back({schemes::schemeFileName(name), cut(audio_, energy_, noise_, takes.takes[kind][chosen[rank]])});
                ++(rank > 0 ? variants : kind == kPress ? presses : releases);
            }
        }
        if (options_.progress) options_.progress(++done, keys_.size() + 1);
    }
    result_.lines.push_back(std::string(schemes::kKeysFolder) + ": " + std::to_string(presses) + " press and " +
                            std::to_string(releases) + " release sounds, " + std::to_string(variants) + " more takes");
}

void Splitter::writeClasses() {
    // The letter: the letter press most like the other letters', so that the
    // keys never typed sound like the ones that were.
    std::vector<int> letters;
    for (const auto& [key, takes] : keys_)
        if (take(key, kPress) && isLetter(key)) letters.push_back(key);
    if (letters.empty())
        for (const auto& [key, takes] : keys_)
            if (take(key, kPress)) letters.push_back(key);
    if (letters.size() > kMaxCompared) letters.resize(kMaxCompared);
    if (letters.empty())
        throw PackError("no key sound is left: every take clips, is crowded by another sound or unlike the others",
                        reason::kRecording);
    const auto shift = static_cast<std::size_t>(kLikenessShiftMs * audio_.rate / 1000.0);
    const auto length = static_cast<std::size_t>(kLikenessMs * audio_.rate / 1000.0);
    std::map<int, double> typical;
    for (const int a : letters) {
        std::vector<double> alike;
        for (const int b : letters)
            if (a != b) alike.push_back(likeness(take(a, kPress)->head, take(b, kPress)->head, shift, length));
        typical[a] = median(std::move(alike));
    }
    std::stable_sort(letters.begin(), letters.end(), [&](int a, int b) { return typical[a] > typical[b]; });

    const int letter = letters.front();
    std::optional<int> bell;
    for (const int key : bellKeys())
        if (take(key, kPress)) {
            bell = key;
            break;
        }
    struct ClassSource {
        std::string_view file;
        int key;
        std::string why;
    };
    const auto letterNote = [&](std::string_view typed) { return " (" + std::string(typed) + " not typed: the letter sound)"; };
    std::vector<ClassSource> classes;
    classes.push_back({schemes::kLetterFile, letter,
                       letters.size() > 1 ? " (the most like the others of " + std::to_string(letters.size()) + " keys)" : ""});
    for (const auto& [file, key, name] : {std::tuple{schemes::kSpaceFile, VK_SPACE, "SPACE"},
                                          std::tuple{schemes::kEnterFile, VK_RETURN, "RETURN"},
                                          std::tuple{schemes::kBackspaceFile, VK_BACK, "BACK"}})
        classes.push_back(take(key, kPress) ? ClassSource{file, key, ""} : ClassSource{file, letter, letterNote(name)});
    if (bell)
        classes.push_back({schemes::kBellFile, *bell, ""});
    else
        classes.push_back({schemes::kBellFile, letters.size() > 1 ? letters[1] : letter,
                           " (no function or control key typed: a letter)"});

    std::vector<Output> files;
    for (const auto& [file, key, why] : classes) {
        files.push_back({std::string(file), cut(audio_, energy_, noise_, *take(key, kPress))});
        std::string line = std::string(file) + " <- " + keyName(key) + why;
        const std::string release = schemes::schemeFileName({.base = schemes::baseName(file), .release = true});
        if (const Take* up = take(key, kRelease)) {
            files.push_back({release, cut(audio_, energy_, noise_, *up)});
            line += ", " + release + " <- its release";
        }
        result_.lines.push_back(line);
    }
    // The letter's variants: the next most typical letters, so that the keys
    // never typed vary as typing does.
    for (std::size_t rank = 1; rank < letters.size() && rank < schemes::kMaxTakes; ++rank)
        files.push_back({schemes::schemeFileName({.base = schemes::baseName(schemes::kLetterFile),
                                                  .variant = static_cast<int>(rank) + schemes::kFirstVariant - 1}),
                         cut(audio_, energy_, noise_, *take(letters[rank], kPress))});
    outputs_.insert(outputs_.begin(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
}

void Splitter::level() {
    if (options_.keepLevel) {
        for (auto& output : outputs_) output.sound.gain = keptLevelGain(output.sound.peak());
        return;
    }
    double peak = 0;
    for (const auto& output : outputs_) peak = std::max(peak, output.sound.peak());
    const Shaped& letter = outputs_.front().sound;
    const auto pack = packLevel(pressLevelDbfs(letter.samples, letter.channels, letter.rate), peak);
    for (auto& output : outputs_) output.sound.gain = pack.gain;
    result_.lines.push_back(pack.line);
}

ImportResult Splitter::run() {
    result_.schemeName = options_.name;
    result_.folder = options_.soundDir / utf8Path(options_.name);
    measureRoom();
    hearEvents();
    if (options_.progress) options_.progress(1, keys_.size() + 1);
    result_.lines.push_back(figure("recording: %.1f s", energy_.lengthMs() / 1000.0) + " at " +
                            std::to_string(audio_.rate) + " Hz; " + std::to_string(heard_) + " of " +
                            std::to_string(heard_ + unheard_) + " key events heard, of " + std::to_string(keys_.size()) +
                            " keys");
    result_.lines.push_back(latency_ < 0 ? figure("latency: the sounds come %.1f ms before the logged times", -latency_)
                                         : figure("latency: the sounds come %.1f ms after the logged times", latency_));
    result_.lines.push_back(noise_ > 0 ? figure("room noise: %.1f dBFS, taken down", 10 * std::log10(noise_ + 1e-20))
                                       : "room noise: no quiet second before the first key to measure it by");
    chooseTakes();
    writeKeys();
    writeClasses();
    level();
    std::uint64_t bytes = 0;
    for (const auto& output : outputs_) bytes += output.sound.waveBytes();
    if (bytes > kMaxSchemeBytes)
        throw PackError("the scheme would be larger than " + std::to_string(kMaxSchemeBytes >> 20) + " MiB",
                        reason::kTooLarge);
    // "1 take clips", "2 takes clip".
    for (const auto& [count, one, more] : {std::tuple{clipped_, "take clips", "takes clip"},
                                           std::tuple{crowded_, "take comes too near another sound", "takes come too near another sound"},
                                           std::tuple{disagreeing_, "take is unlike the key's others", "takes are unlike the key's others"}})
        if (count) result_.lines.push_back(std::to_string(count) + " " + (count == 1 ? one : more) + ": left out");
    if (unheard_)
        result_.lines.push_back(std::to_string(unheard_) + (unheard_ == 1 ? " key event has" : " key events have") +
                                " no sound at the logged time");

    std::vector<SchemeFileOut> files;
    for (const auto& output : outputs_) files.push_back({output.file, [&output] { return waveFileBytes(output.sound); }});
    writeSchemeFolder({options_.soundDir, options_.name, false, " (choose another --name)"}, files);
    return std::move(result_);
}

}  // namespace

ImportResult splitRecording(const Audio& recording, const std::vector<KeyEvent>& events, const SplitOptions& options) {
    return Splitter(recording, events, options).run();
}

}  // namespace rondu::packs
