#include "packs/Import.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "base/AsciiCase.h"
#include "packs/Formats.h"
#include "packs/Limits.h"
#include "packs/Loudness.h"
#include "packs/PackPaths.h"
#include "packs/Roles.h"
#include "packs/SchemeWriter.h"
#include "packs/Shape.h"
#include "platform/VirtualKeyNames.h"
#include "platform/VirtualKeys.h"
#include "schemes/SchemeFileNames.h"
#include "schemes/SchemeMenu.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

std::string describe(const Assignment& assignment) {
    std::string text = assignment.from + ": " + assignment.source.file;
    if (const auto& slice = assignment.source.slice) {
        char figures[64];
        std::snprintf(figures, sizeof figures, " [%g ms, %g ms long]", slice->startMs, slice->lengthMs);
        text += figures;
    }
    return text;
}

// A file of the scheme and where its sound comes from.
struct Wanted {
    std::string file;
    Assignment assignment;
};

// What the pack makes, settled before any audio is read.
struct Plan {
    ImportResult result;                  // the scheme's name and folder, the pack's line
    std::string prefix;                   // of the pack's files in the source
    std::vector<Wanted> wanted;           // the five, then the rest (keys/, variants, releases)
    std::map<std::string, double> reach;  // each audio file, in seconds as far as a slice reaches
    std::vector<std::string> notes;       // for the report
    std::string level;                    // the report's line on the loudness
    // Files taken as they are from another scheme: name and bytes.
    std::vector<std::pair<std::string, std::string>> copied;
};

using Sounds = std::vector<std::optional<Shaped>>;

// One line for the files beyond the five, which may be hundreds; "" for none.
std::string summary(const std::vector<Wanted>& wanted, const Sounds& sounds) {
    std::size_t keyPresses = 0, keyReleases = 0, takes = 0, releases = 0;
    for (std::size_t i = kRoleCount; i < wanted.size(); ++i) {
        if (!sounds[i]) continue;
        const auto name = schemes::parseSchemeFile(wanted[i].file);
        const bool release = name && name->release;
        if (name && name->ownKey)
            ++(release ? keyReleases : keyPresses);
        else
            ++(release ? releases : takes);
    }
    if (keyPresses + keyReleases + takes + releases == 0) return "";
    return std::string(schemes::kKeysFolder) + ": " + std::to_string(keyPresses) +
           " press and " + std::to_string(keyReleases) + " release sounds; " + std::to_string(takes) +
           " more takes and " + std::to_string(releases) + " release sounds of the five";
}

// Reads and maps the pack, names the scheme and lists its files.
Plan planScheme(const PackSource& source, const ImportOptions& options) {
    const auto layout = layOut(source.names());
    PackInput input{source.folderName(), layout.files, configFileOf(layout.files), ""};
    if (!input.configName.empty()) input.configText = source.read(layout.prefix + input.configName, kMaxConfigBytes);
    PackMap map = readPack(input);

    Plan plan;
    plan.prefix = layout.prefix;
    plan.notes = std::move(map.notes);
    ImportResult& result = plan.result;
    result.schemeName = safeFolderName(options.name.empty() ? map.name : options.name);
    if (result.schemeName.empty()) result.schemeName = safeFolderName(source.folderName());
    if (result.schemeName.empty()) throw PackError("the pack's name makes no folder name: give one with --name");
    result.folder = options.soundDir / utf8Path(result.schemeName);
    result.lines.push_back(map.format + " pack \"" + map.name + "\"");

    for (std::size_t role = 0; role < kRoleCount; ++role)
        plan.wanted.push_back({std::string(kClassFiles[role]), map.roles[role]});
    for (auto& sound : map.more) plan.wanted.push_back({std::move(sound.file), std::move(sound.assignment)});

    // Each file decoded once, only as far as the furthest slice into it reaches.
    for (const auto& [file, assignment] : plan.wanted) {
        const auto& slice = assignment.source.slice;
        double& seconds = plan.reach[assignment.source.file];
        seconds = std::max(seconds, slice ? (slice->startMs + slice->lengthMs) / 1000.0 : kMaxSoundSeconds);
    }
    for (const auto& [file, seconds] : plan.reach) {
        if (seconds <= kMaxSharedSeconds) continue;
        char figures[96];
        std::snprintf(figures, sizeof figures, "a slice reaches %.0f s into it; rondu-scheme reads at most the first %.0f s",
                      seconds, kMaxSharedSeconds);
        throw PackError(file + ": " + figures, reason::kTooLarge);
    }
    return plan;
}

// The sound of each wanted file; none for a sound left out, with a note.
// One decoded file at a time, so that a pack of many files takes the memory
// of one and of the sounds cut from it.
Sounds decodeAndShape(const PackSource& source, const AudioDecoder& decoder, const ImportOptions& options, Plan& plan) {
    const auto& wanted = plan.wanted;
    Sounds sounds(wanted.size());
    std::uint64_t schemeBytes = 0;
    std::size_t done = 0;
    for (const auto& [file, seconds] : plan.reach) {
        std::optional<Audio> audio;
        try {
            const std::string bytes = source.read(plan.prefix + file, kMaxAudioBytes);
            try {
                audio = decoder.decode(bytes, file, seconds);
            } catch (const PackError& e) {
                throw PackError(e.what(), reason::kAudio);
            }
        } catch (const PackError& e) {
            // A file only other keys play costs those keys; one of the five's refuses the pack.
            for (std::size_t i = 0; i < kRoleCount; ++i)
                if (wanted[i].assignment.source.file == file) throw;
            plan.notes.push_back(std::string(e.what()) + ": the sounds from it left out");
        }
        for (std::size_t i = 0; audio && i < wanted.size(); ++i) {
            const auto& assignment = wanted[i].assignment;
            if (assignment.source.file != file) continue;
            const std::string what = file + " (" + assignment.from + ")";
            try {
                sounds[i] = shapeSound(*audio, assignment.source.slice, what, plan.notes);
            } catch (const PackError& e) {
                if (i < kRoleCount) throw;  // the five must be there
                plan.notes.push_back(std::string(e.what()) + ": no " + wanted[i].file);
                continue;
            }
            if (options.keepLevel) {
                sounds[i]->gain = keptLevelGain(sounds[i]->peak());
                if (sounds[i]->gain != 1.0)
                    plan.notes.push_back(what + ": the source clips; normalised to " +
                                         std::to_string(std::lround(kPeakCeilingDbfs)) + " dBFS");
            }
            schemeBytes += sounds[i]->waveBytes();
            if (schemeBytes > kMaxSchemeBytes)
                throw PackError("the scheme would be larger than " + std::to_string(kMaxSchemeBytes >> 20) + " MiB",
                                reason::kTooLarge);
        }
        if (options.progress) options.progress(++done, plan.reach.size());
    }
    return sounds;
}

// Every sound of the pack at one gain, which its letter press settles.
void levelPack(Plan& plan, Sounds& sounds) {
    double peak = 0;
    for (const auto& sound : sounds)
        if (sound) peak = std::max(peak, sound->peak());
    const auto& letter = *sounds[static_cast<std::size_t>(Role::Letter)];
    const auto pack = packLevel(pressLevelDbfs(letter.samples, letter.channels, letter.rate), peak);
    for (auto& sound : sounds)
        if (sound) sound->gain = pack.gain;
    plan.level = pack.line;
}

// Which pack sound went to each of the five, how many more files there are,
// and the notes.
void report(Plan& plan, const Sounds& sounds) {
    auto& lines = plan.result.lines;
    for (std::size_t role = 0; role < kRoleCount; ++role) {
        const auto& [file, assignment] = plan.wanted[role];
        auto line = file + " <- " + describe(assignment);
        if (assignment.fallback) line += " (no " + roleKeysText(role) + " sound in the pack: the letter sound)";
        lines.push_back(line);
    }
    if (auto line = summary(plan.wanted, sounds); !line.empty()) lines.push_back(std::move(line));
    if (!plan.level.empty()) lines.push_back(plan.level);
    // A sound shared by a key and a class file is reported once.
    std::set<std::string> seen;
    for (auto& note : plan.notes)
        if (seen.insert(note).second) lines.push_back(std::move(note));
}

bool mouseSound(const std::string& file) {
    const auto name = schemes::parseSchemeFile(file);
    if (!name) return false;
    if (name->ownKey) return platform::isMouseButton(platform::virtualKeyCode(name->base));
    return sameNameIgnoringCase(name->base, schemes::baseName(schemes::kMouseFile));
}

// Without mouse sounds of its own a scheme is silent for clicks, which the
// user who turned mouse sounds on would not expect: it takes the default
// scheme's press and release, as they are, where that scheme has them.
void addDefaultMouse(Plan& plan, const ImportOptions& options) {
    if (std::ranges::any_of(plan.wanted, [](const Wanted& w) { return mouseSound(w.file); })) return;
    const fs::path from = options.soundDir / utf8Path(std::string(schemes::kDefaultSchemeName));
    const std::string press(schemes::kMouseFile);
    const std::string release = schemes::schemeFileName({.base = schemes::baseName(press), .release = true});
    std::vector<std::string> names;
    for (const std::string& file : {press, release}) {
        std::error_code ec;
        const auto size = fs::file_size(from / utf8Path(file), ec);
        if (ec || size > kMaxAudioBytes) continue;
        std::ifstream in(from / utf8Path(file), std::ios::binary);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) continue;
        plan.copied.emplace_back(file, std::move(bytes));
        names.push_back(file);
    }
    if (names.empty()) return;
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : ", ") + name;
    plan.result.lines.push_back(line + " <- " + std::string(schemes::kDefaultSchemeName) +
                                " (the pack has no mouse sounds; --no-mouse leaves them out)");
}


}  // namespace

ImportResult importPack(const PackSource& source, const AudioDecoder& decoder, const ImportOptions& options) {
    Plan plan = planScheme(source, options);
    auto sounds = decodeAndShape(source, decoder, options, plan);
    if (!options.keepLevel) levelPack(plan, sounds);
    report(plan, sounds);
    // Read before the folder changes: the scheme may replace the default itself.
    if (options.defaultMouse) addDefaultMouse(plan, options);
    // Everything is in memory: now the sound folder.
    std::vector<SchemeFileOut> files;
    for (std::size_t i = 0; i < plan.wanted.size(); ++i)
        if (const auto& sound = sounds[i]) files.push_back({plan.wanted[i].file, [&sound] { return waveFileBytes(*sound); }});
    for (const auto& [file, bytes] : plan.copied) files.push_back({file, [&bytes] { return bytes; }});
    writeSchemeFolder({options.soundDir, plan.result.schemeName, options.force, " (--force replaces it)"}, files);
    return std::move(plan.result);
}

}  // namespace rondu::packs
