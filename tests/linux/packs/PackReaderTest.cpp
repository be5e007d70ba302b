// The pack readers over packs made in memory: each format's key mapping,
// the fallbacks, slices, per-key, release and variant files, the JSON
// people write, and the packs refused.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "packs/Formats.h"
#include "packs/PackInput.h"
#include "packs/PackKeys.h"
#include "packs/PackPaths.h"
#include "platform/VirtualKeyNames.h"

namespace rondu::packs {
namespace {

PackInput pack(std::vector<std::string> names, std::string config = "", std::string folder = "pack") {
    PackInput input;
    input.folderName = std::move(folder);
    auto layout = layOut(names);
    input.files = layout.files;
    input.configName = configFileOf(input.files);
    input.configText = std::move(config);
    return input;
}

// What one scheme sound is expected to be: the file, the slice's start
// (nullopt: the whole file) and whether the letter sound stands in.
struct Want {
    std::string file;
    std::optional<double> startMs = std::nullopt;
    bool fallback = false;
};

struct FormatCase {
    const char* label;
    PackInput input;
    std::string name;
    std::string format;
    std::array<Want, kRoleCount> roles;  // letter, space, enter, backspace, bell
};

std::vector<FormatCase> formatCases() {
    return {
        {"mechvibes_single",
         pack({"config.json", "sound.ogg"}, R"({"name": "Cream", "key_define_type": "single", "sound": "sound.ogg",
             "defines": {"1": [0, 50], "30": [100, 60], "30-up": [999, 10], "57": [200, 70], "28": [300, 80],
                         "14": [400, 90], "15": [500, 100]}})"),
         "Cream", "Mechvibes",
         {Want{"sound.ogg", 100}, Want{"sound.ogg", 200}, Want{"sound.ogg", 300}, Want{"sound.ogg", 400},
          Want{"sound.ogg", 500}}},
        {"mechvibes_multi_nulls_keypad_escape",
         pack({"config.json", "a.wav", "kp.wav", "bs.wav", "esc.wav"},
              R"({"name": "Multi", "key_define_type": "multi", "sound": null,
                  "defines": {"30": "a.wav", "57": null, "28": null, "3612": "kp.wav", "14": "bs.wav", "1": "esc.wav"}})"),
         "Multi", "Mechvibes",
         {Want{"a.wav"}, Want{"a.wav", std::nullopt, true}, Want{"kp.wav"}, Want{"bs.wav"}, Want{"esc.wav"}}},
        {"mechvibes_v2_press_folder_one_of_five",
         pack({"config.json", "press/GENERIC_R1.mp3", "press/GENERIC_R2.mp3", "press/SPACE.mp3", "release/SPACE.mp3",
               "press/F1.mp3"},
              R"({"version": 2, "name": "V2", "key_define_type": "multi", "sound": "GENERIC_R{0-4}.mp3",
                  "soundup": "release/GENERIC.mp3", "defines": {"30": "GENERIC_R{0-4}.mp3", "57": "SPACE.mp3",
                  "57-up": "release/SPACE.mp3", "59": "press/F1.mp3"}})"),
         "V2", "Mechvibes v2",
         {Want{"press/GENERIC_R1.mp3"}, Want{"press/SPACE.mp3"}, Want{"press/GENERIC_R1.mp3", std::nullopt, true},
          Want{"press/GENERIC_R1.mp3", std::nullopt, true}, Want{"press/F1.mp3"}}},
        {"mechvibes_v2_default_for_letter",
         pack({"config.json", "press/generic.wav", "press/space.wav"},
              R"({"version": "2", "name": "NoA", "sound": "generic.wav", "defines": {"57": "space.wav"}})"),
         "NoA", "Mechvibes v2",
         {Want{"press/generic.wav"}, Want{"press/space.wav"}, Want{"press/generic.wav", std::nullopt, true},
          Want{"press/generic.wav", std::nullopt, true}, Want{"press/generic.wav", std::nullopt, true}}},
        {"dx_current_single_start_end",
         pack({"config.json", "sound.ogg"},
              R"({"config_version": "2", "name": "DX", "audio_file": "sound.ogg", "definition_method": "single",
                  "definitions": {"KeyA": {"timing": [[10.5, 60.25], [70, 90]]}, "Space": {"timing": [[100, 150]]},
                  "Enter": {"timing": [[200, 260]]}, "Backspace": {"timing": [[300, 340]]},
                  "Escape": {"timing": [[400, 430]]}}})"),
         "DX", "MechvibesDX",
         {Want{"sound.ogg", 10.5}, Want{"sound.ogg", 100}, Want{"sound.ogg", 200}, Want{"sound.ogg", 300},
          Want{"sound.ogg", 400}}},
        {"dx_current_multi_numeric_version",
         pack({"config.json", "a.wav", "kp.wav"},
              R"({"config_version": 2, "name": "DXM", "definition_method": "multi",
                  "definitions": {"KeyA": {"audio_file": "a.wav"}, "NumpadEnter": {"audio_file": "kp.wav"}}})"),
         "DXM", "MechvibesDX",
         {Want{"a.wav"}, Want{"a.wav", std::nullopt, true}, Want{"kp.wav"}, Want{"a.wav", std::nullopt, true},
          Want{"a.wav", std::nullopt, true}}},
        {"dx_older_start_length",
         pack({"config.json", "s.wav"},
              R"({"config_version": "1", "name": "Old", "source": "s.wav", "method": "single",
                  "defs": {"KeyA": [[5, 40], [50, 40]], "Space": [100, 30], "F1": [[600, 20]]}})"),
         "Old", "MechvibesDX",
         {Want{"s.wav", 5}, Want{"s.wav", 100}, Want{"s.wav", 5, true}, Want{"s.wav", 5, true}, Want{"s.wav", 600}}},
        {"dx_keeping_the_defines_it_was_made_from",
         pack({"config.json", "a.wav", "old.wav"},
              R"({"config_version": 2, "name": "Made", "definition_method": "multi", "sound": "old.wav",
                  "defines": {"30": "old.wav"}, "definitions": {"KeyA": {"audio_file": "a.wav"}}})"),
         "Made", "MechvibesDX",
         {Want{"a.wav"}, Want{"a.wav", std::nullopt, true}, Want{"a.wav", std::nullopt, true},
          Want{"a.wav", std::nullopt, true}, Want{"a.wav", std::nullopt, true}}},
        {"bucklespring_folder",
         pack({"1e-1.wav", "1e-0.wav", "39-1.wav", "1c-1.wav", "0e-1.wav", "3b-1.wav", "3b-0.wav"}, "", "wav"),
         "bucklespring", "bucklespring",
         {Want{"1e-1.wav"}, Want{"39-1.wav"}, Want{"1c-1.wav"}, Want{"0e-1.wav"}, Want{"3b-1.wav"}}},
        {"thock_metadata_name_del_esc",
         pack({"config.json", "a1.wav", "a2.wav", "aup.wav", "del.wav", "esc.wav", "any.wav"},
              R"({"metadata": {"name": "Thocky"}, "sounds": {"a": {"down": ["a1.wav", "a2.wav"], "up": ["aup.wav"]},
                  "del": {"down": ["del.wav"]}, "esc": {"down": "esc.wav"}, "default": {"down": ["any.wav"]}}})"),
         "Thocky", "Thock",
         {Want{"a1.wav"}, Want{"a1.wav", std::nullopt, true}, Want{"a1.wav", std::nullopt, true}, Want{"del.wav"},
          Want{"esc.wav"}}},
        {"thock_top_name_default_letter",
         pack({"config.json", "sounds/any.wav", "sounds/tab.wav"},
              R"({"name": "Top", "sounds": {"default": {"down": ["any.wav"]}, "tab": ["tab.wav"]}})"),
         "Top", "Thock",
         {Want{"sounds/any.wav"}, Want{"sounds/any.wav", std::nullopt, true}, Want{"sounds/any.wav", std::nullopt, true},
          Want{"sounds/any.wav", std::nullopt, true}, Want{"sounds/tab.wav"}}},
    };
}

TEST(PackFormats, EachFormatMapsItsKeysToTheFiveSounds) {
    for (const auto& c : formatCases()) {
        SCOPED_TRACE(c.label);
        PackMap map;
        ASSERT_NO_THROW(map = readPack(c.input));
        EXPECT_EQ(map.name, c.name);
        EXPECT_EQ(map.format, c.format);
        for (std::size_t role = 0; role < kRoleCount; ++role) {
            SCOPED_TRACE(std::string(kClassFiles[role]));
            const auto& got = map.roles[role];
            const auto& want = c.roles[role];
            EXPECT_EQ(got.source.file, want.file);
            EXPECT_EQ(got.fallback, want.fallback);
            ASSERT_EQ(got.source.slice.has_value(), want.startMs.has_value());
            if (want.startMs) {
                EXPECT_DOUBLE_EQ(got.source.slice->startMs, *want.startMs);
            }
        }
    }
}

// Everything beyond the five files: "file <- source" or "file <- source@start".
std::set<std::string> moreOf(const PackMap& map) {
    std::set<std::string> out;
    for (const auto& sound : map.more) {
        auto line = sound.file + " <- " + sound.assignment.source.file;
        if (const auto& slice = sound.assignment.source.slice) line += "@" + std::to_string(static_cast<int>(slice->startMs));
        out.insert(line);
    }
    return out;
}

TEST(PackFormats, EachFormatKeepsEveryKeyItsReleasesAndItsTakes) {
    const std::vector<std::tuple<const char*, PackInput, std::set<std::string>>> cases = {
        // Both Shifts are SHIFT: the left one's press, the right one's release as the left has none.
        // Both Enters are RETURN: the main one's.
        {"bucklespring_both_shifts_both_enters",
         pack({"1e-1.wav", "1e-0.wav", "10-1.wav", "2a-1.wav", "36-1.wav", "36-0.wav", "1c-1.wav", "60-1.wav", "60-0.wav",
               "6C-1.wav"}),
         {"keys/A.wav <- 1e-1.wav", "keys/A-up.wav <- 1e-0.wav", "letter-up.wav <- 1e-0.wav", "keys/Q.wav <- 10-1.wav",
          "keys/SHIFT.wav <- 2a-1.wav", "keys/SHIFT-up.wav <- 36-0.wav", "keys/RETURN.wav <- 1c-1.wav",
          "keys/RETURN-up.wav <- 60-0.wav", "keys/DOWN.wav <- 6C-1.wav"}},
        {"mechvibes_single_releases_extended_and_arrow_codes",
         pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [0, 50], "30-up": [50, 20],
             "16": [100, 50], "3612": [200, 50], "57416": [300, 50], "999": [400, 50]}})"),
         {"keys/A.wav <- s.ogg@0", "keys/A-up.wav <- s.ogg@50", "letter-up.wav <- s.ogg@50", "keys/Q.wav <- s.ogg@100",
          "keys/RETURN.wav <- s.ogg@200", "keys/UP.wav <- s.ogg@300"}},
        // A key that plays the default sound has no file of its own: the letter's variants play it.
        {"mechvibes_multi_default_as_variant",
         pack({"config.json", "a.wav", "q.wav", "any.wav"},
              R"({"key_define_type": "multi", "sound": "any.wav", "defines": {"30": "a.wav", "16": "q.wav", "17": "any.wav"}})"),
         {"letter-2.wav <- any.wav", "keys/A.wav <- a.wav", "keys/Q.wav <- q.wav"}},
        {"mechvibes_v2_generic_takes_and_release_folder",
         pack({"config.json", "press/GENERIC_R0.mp3", "press/GENERIC_R1.mp3", "press/GENERIC_R2.mp3", "press/GENERIC_R3.mp3",
               "press/GENERIC_R4.mp3", "press/SPACE.mp3", "release/SPACE.mp3", "release/GENERIC.mp3"},
              R"({"version": 2, "sound": "GENERIC_R{0-4}.mp3", "soundup": "GENERIC.mp3",
                  "defines": {"30": "GENERIC_R{0-4}.mp3", "57": "SPACE.mp3", "57-up": "SPACE.mp3"}})"),
         {"letter-2.wav <- press/GENERIC_R1.mp3", "letter-3.wav <- press/GENERIC_R2.mp3",
          "letter-4.wav <- press/GENERIC_R3.mp3", "letter-5.wav <- press/GENERIC_R4.mp3",
          "letter-up.wav <- release/GENERIC.mp3", "space-up.wav <- release/SPACE.mp3",
          "enter-up.wav <- release/GENERIC.mp3", "backspace-up.wav <- release/GENERIC.mp3",
          "bell-up.wav <- release/GENERIC.mp3", "keys/SPACE.wav <- press/SPACE.mp3",
          "keys/SPACE-up.wav <- release/SPACE.mp3"}},
        {"dx_current_release_timing_older_release_file",
         pack({"config.json", "s.ogg"}, R"({"config_version": "2", "audio_file": "s.ogg", "definitions": {
             "KeyA": {"timing": [[0, 50], [60, 80]]}, "Numpad5": {"timing": [[100, 150]]}}})"),
         {"keys/A.wav <- s.ogg@0", "keys/A-up.wav <- s.ogg@60", "letter-up.wav <- s.ogg@60",
          "keys/NUMPAD5.wav <- s.ogg@100"}},
        {"dx_older_multi_press_and_release_files",
         pack({"config.json", "a.wav", "a-up.wav"},
              R"({"method": "multi", "defs": {"KeyA": ["a.wav", "a-up.wav"]}})"),
         {"keys/A.wav <- a.wav", "keys/A-up.wav <- a-up.wav", "letter-up.wav <- a-up.wav"}},
        {"thock_takes_default_and_its_release",
         pack({"config.json", "a1.wav", "a2.wav", "aup.wav", "any.wav", "anyup.wav", "f5.wav"},
              R"({"sounds": {"a": {"down": ["a1.wav", "a2.wav"], "up": ["aup.wav"]}, "f5": "f5.wav",
                  "default": {"down": ["any.wav"], "up": "anyup.wav"}}})"),
         {"letter-2.wav <- a2.wav", "letter-3.wav <- any.wav", "letter-up.wav <- aup.wav", "space-up.wav <- anyup.wav",
          "enter-up.wav <- anyup.wav", "backspace-up.wav <- anyup.wav", "bell-up.wav <- anyup.wav",
          "keys/A.wav <- a1.wav", "keys/A-2.wav <- a2.wav", "keys/A-up.wav <- aup.wav", "keys/F5.wav <- f5.wav"}},
    };
    for (const auto& [label, input, more] : cases) {
        SCOPED_TRACE(label);
        PackMap map;
        ASSERT_NO_THROW(map = readPack(input));
        EXPECT_EQ(moreOf(map), more);
    }
}

TEST(PackFormats, TakesStopAtNineAndRepeatsCountOnce) {
    std::string down;
    std::vector<std::string> files = {"config.json"};
    for (int i = 0; i < 12; ++i) {
        files.push_back("t" + std::to_string(i) + ".wav");
        down += std::string(i ? ", " : "") + "\"t" + std::to_string(i) + ".wav\"";
    }
    const auto map = readPack(pack(files, R"({"sounds": {"a": {"down": ["t0.wav", )" + down + "]}}}"));
    const auto more = moreOf(map);
    EXPECT_EQ(map.roles[0].source.file, "t0.wav");
    EXPECT_TRUE(more.count("letter-9.wav <- t8.wav"));
    EXPECT_TRUE(more.count("keys/A-9.wav <- t8.wav"));
    EXPECT_FALSE(more.count("letter-10.wav <- t9.wav"));
    EXPECT_EQ(more.size(), 8u + 9u);
}

// A fault in a key none of the five comes from costs that key; in one they
// come from it refuses the pack, as before.
TEST(PackFormats, AFaultyOtherKeyIsLeftOutAndSaidSo) {
    const auto map = readPack(pack({"config.json", "a.wav", "w.wav"}, R"({"key_define_type": "multi",
        "defines": {"30": "a.wav", "16": "gone.wav", "17": "w.wav", "17-up": 5}})"));
    EXPECT_EQ(moreOf(map), std::set<std::string>{"keys/A.wav <- a.wav"});
    EXPECT_EQ(map.notes, (std::vector<std::string>{
                             "config.json: key 16 names \"gone.wav\", which the pack does not hold: key Q left out",
                             "config.json: key 17-up is not a file name: key W left out"}));
    EXPECT_THROW(readPack(pack({"config.json", "a.wav"}, R"({"key_define_type": "multi",
        "defines": {"30": "a.wav", "57": "gone.wav"}})")), PackError);
}

// The key names of scheme files are the virtual-key names, each key's once.
TEST(PackKeys, EveryKeyHasAVirtualKeyName) {
    std::set<std::string> labels, webCodes;
    for (const auto& key : packKeys()) {
        SCOPED_TRACE(std::string(key.label));
        EXPECT_FALSE(platform::virtualKeyName(key.virtualKey).empty());
        EXPECT_TRUE(labels.insert(std::string(key.label)).second);
        EXPECT_TRUE(webCodes.insert(std::string(key.webCode)).second);
    }
}

TEST(PackFormats, SliceLengthsFollowEachFormatsPairs) {
    // DX current files give [start, end], older ones [start, length], Mechvibes [start, length].
    const auto dx = readPack(pack({"config.json", "s.ogg"}, R"({"config_version": "2", "audio_file": "s.ogg",
        "definitions": {"KeyA": {"timing": [[10.5, 60.25]]}}})"));
    EXPECT_DOUBLE_EQ(dx.roles[0].source.slice->lengthMs, 49.75);
    const auto older = readPack(pack({"config.json", "s.ogg"}, R"({"source": "s.ogg", "defs": {"KeyA": [[10, 60]]}})"));
    EXPECT_DOUBLE_EQ(older.roles[0].source.slice->lengthMs, 60);
    const auto mv = readPack(pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [10, 60]}})"));
    EXPECT_DOUBLE_EQ(mv.roles[0].source.slice->lengthMs, 60);
}

TEST(PackFormats, ReadsTheJsonPeopleWrite) {
    const std::vector<std::pair<const char*, PackInput>> cases = {
        {"comments", pack({"config.json", "s.ogg"}, "// a pack\n{\"sound\": \"s.ogg\", /* keys */ \"defines\": {\"30\": [100, 60]}}")},
        {"trailing_commas", pack({"config.json", "s.ogg"}, "{\"sound\": \"s.ogg\", \"defines\": {\"30\": [100, 60,], },\n}")},
        {"comma_then_comment", pack({"config.json", "s.ogg"}, "{\"sound\": \"s.ogg\", \"defines\": {\"30\": [100, 60], // last\n}}")},
        {"numbers_as_strings", pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": ["100", " 60"]}})")},
        {"byte_order_mark", pack({"config.json", "s.ogg"}, "\xEF\xBB\xBF{\"sound\": \"s.ogg\", \"defines\": {\"30\": [100, 60]}}")},
        {"config_txt", pack({"config.txt", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [100, 60]}})")},
        {"comma_inside_string_kept", pack({"config.json", "s,].ogg"}, R"({"sound": "s,].ogg", "defines": {"30": [100, 60]}})")},
    };
    for (const auto& [label, input] : cases) {
        SCOPED_TRACE(label);
        PackMap map;
        ASSERT_NO_THROW(map = readPack(input));
        ASSERT_TRUE(map.roles[0].source.slice);
        EXPECT_DOUBLE_EQ(map.roles[0].source.slice->startMs, 100);
        EXPECT_DOUBLE_EQ(map.roles[0].source.slice->lengthMs, 60);
    }
}

TEST(PackFormats, RefusesBadPacksNamingTheFileAndTheFault) {
    std::string manyKeys = R"({"sound": "s.ogg", "defines": {)";
    for (int i = 0; i < 10001; ++i) manyKeys += (i ? ",\"" : "\"") + std::to_string(i + 100) + "\": [0, 10]";
    manyKeys += "}}";
    const std::vector<std::pair<PackInput, std::string>> cases = {
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [0, 10)"), "config.json: broken JSON at line 1"},
        {pack({"config.json", "s.ogg"}, "{\n\"sound\": \"s.ogg\"\n\"defines\": {}}"), "config.json: broken JSON at line 3"},
        {pack({"config.json", "s.ogg"}, R"({"sounds_of_something": 1})"), "config.json: not a pack format"},
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [1e999, 10]}})"), "config.json: JSON this program cannot hold"},
        {pack({"readme.txt", "s.ogg"}), "no config.json, config.txt or XX-1.wav key files"},
        {pack({"config.json"}, R"({"sound": "s.ogg", "defines": {"30": [0, 10]}})"), "config.json: \"sound\" names \"s.ogg\", which the pack does not hold"},
        {pack({"config.json", "a.wav"}, R"({"key_define_type": "multi", "defines": {"30": "../a.wav"}})"), "config.json: key 30 names \"../a.wav\", which leaves the pack"},
        {pack({"config.json", "a.wav"}, R"({"key_define_type": "multi", "defines": {"30": "/etc/a.wav"}})"), "which leaves the pack"},
        {pack({"config.json", "a.wav"}, R"({"key_define_type": "multi", "defines": {"30": "C:\\a.wav"}})"), "which leaves the pack"},
        {pack({"config.json", "a.wav"}, R"({"key_define_type": "multi", "defines": {"30": "x/../../a.wav"}})"), "which leaves the pack"},
        {pack({"config.json", "a.wav"}, R"({"sounds": {"a": {"down": ["..\\a.wav"]}}})"), "which leaves the pack"},
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [0, 36000000]}})"), "config.json: key 30 has a slice longer than 10 s"},
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": [-5, 10]}})"), "config.json: key 30 has an empty or negative slice"},
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"30": "x"}})"), "config.json: key 30 is not [start_ms, length_ms]"},
        {pack({"config.json", "s.ogg"}, manyKeys), "config.json: more than 10000 keys"},
        {pack({"config.json", "s.ogg"}, std::string(100, '[') + std::string(100, ']')), "config.json: JSON nested too deep"},
        {pack({"config.json", "s.ogg"}, R"({"sound": "s.ogg", "defines": {"57": [0, 10]}})"), "no sound for the A key and no default sound"},
        {pack({"config.json", "s.ogg"}, std::string(2u << 20, ' ')), "config.json: larger than 1024 KiB"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(message);
        try {
            readPack(input);
            ADD_FAILURE() << "accepted";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(PackFormats, TheReadmeNamesEveryFormatInTheReadingOrder) {
    std::ifstream in(RONDU_README);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto begin = readme.find("### Schemes from other programs' sound packs");
    ASSERT_NE(begin, std::string::npos);
    const std::string section = readme.substr(begin, readme.find("\n### ", begin + 1) - begin);
    std::size_t last = 0;
    for (const auto& format : kPackFormats) {
        SCOPED_TRACE(std::string(format.name));
        const auto at = section.find(std::string(format.name) + (format.isKeyFile ? "'s" : " packs"));
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, last);
        last = at;
    }
}

TEST(PackLayout, FindsThePackOneFolderDeepAndSkipsMacAndDotFiles) {
    const std::vector<std::tuple<const char*, std::vector<std::string>, std::string, std::set<std::string>>> cases = {
        {"top", {"config.json", "a.wav", ".DS_Store"}, "", {"config.json", "a.wav"}},
        {"one_deep", {"Pack/", "Pack/config.json", "Pack/press/a.wav", "__MACOSX/Pack/._a.wav", "Pack/.hidden/x"},
         "Pack/", {"config.json", "press/a.wav"}},
        {"bucklespring_one_deep", {"wav/1e-1.wav", "wav/1e-0.wav"}, "wav/", {"1e-1.wav", "1e-0.wav"}},
        {"two_folders_stay", {"a/config.json", "b/x.wav"}, "", {"a/config.json", "b/x.wav"}},
        {"backslashes", {"Pack\\config.json", "Pack\\a.wav"}, "Pack/", {"config.json", "a.wav"}},
    };
    for (const auto& [label, names, prefix, files] : cases) {
        SCOPED_TRACE(label);
        const auto layout = layOut(names);
        EXPECT_EQ(layout.prefix, prefix);
        EXPECT_EQ(layout.files, files);
    }
}

TEST(PackLayout, RefusesEntriesThatLeaveThePack) {
    for (const std::string& bad : std::vector<std::string>{"../evil.wav", "/etc/passwd", "C:\\x.wav", "./C:/x.wav", "Pack/a.wav:stream", "a/../../b", "a\\..\\..\\b", std::string("a\x01.wav")}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(layOut({"config.json", bad}), PackError);
    }
}

TEST(PackPaths, FolderNamesAreSafeAndDotless) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Model M", "Model M"},
        {"Cherry MX v2.0", "Cherry MX v2_0"},
        {"../../etc", "etc"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"  spaced  ", "spaced"},
        {"...", ""},
        {std::string(100, 'x'), std::string(64, 'x')},
        {"tab\there", "tab_here"},
    };
    for (const auto& [raw, safe] : cases) EXPECT_EQ(safeFolderName(raw), safe) << raw;
}

}  // namespace
}  // namespace rondu::packs
