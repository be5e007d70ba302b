// rondu-scheme over packs written by the tests into a temporary folder:
// the codecs, slices, silence and level, zips, per-key, release and variant
// files, Debian's bucklespring folder, the report, the refusals (one line,
// the exit status, nothing left behind), the progress lines, runs killed
// midway (nothing left behind either) and the list.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "files/OrdinaryUser.h"
#include "files/TempFolder.h"
#include "packs/SchemeTool.h"
#include "packs/linux/LinuxTool.h"
#include "packs/PackFixtures.h"
#include "packs/ToolRun.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;
using test::Tone;

// The tones of the keys a pack's sounds come from: letter, space, enter, backspace, bell.
constexpr std::array<double, 5> kKeyHz = {500, 1000, 1500, 2000, 2500};
constexpr std::array<const char*, 5> kSchemeWaves = {"letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav"};

using test::Run;
using test::runTool;

class SchemeToolTest : public ::testing::Test {
public:
    void SetUp() override { fs::create_directories(sounds()); }
    std::string pack() const { return dir / "pack"; }
    std::string sounds() const { return dir / "sound"; }
    std::string scheme(const std::string& name, const char* file) const { return dir / ("sound/" + name + "/" + file); }
    // A Mechvibes multi pack with one file per key, in `extension`'s codec.
    void multiPack(const std::string& extension, int format, int rate, int channels) {
        fs::create_directories(pack());
        const char* codes[] = {"30", "57", "28", "14", "15"};
        std::string defines;
        for (std::size_t i = 0; i < 5; ++i) {
            const std::string file = std::string("k") + codes[i] + "." + extension;
            test::writeTone(dir / ("pack/" + file), kKeyHz[i], format, rate, channels);
            defines += std::string(i ? ", " : "") + "\"" + codes[i] + "\": \"" + file + "\"";
        }
        test::writeFile(dir / "pack/config.json",
                        R"({"name": "Multi", "key_define_type": "multi", "defines": {)" + defines + "}}");
    }
    test::TempFolder dir;
};

TEST_F(SchemeToolTest, EveryCodecBecomesSixteenBitPcmAtTheSourceRateAndChannels) {
    struct Case {
        const char* extension;
        int format;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1},
        {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2},
        {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1},
        {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2},
        {"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        fs::remove_all(pack());
        multiPack(c.extension, c.format, c.rate, c.channels);
        const auto run = runTool({"import", pack(), "--sound-dir", sounds(), "--name", c.extension});
        ASSERT_EQ(run.status, 0) << run.err;
        for (std::size_t role = 0; role < 5; ++role) {
            SCOPED_TRACE(kSchemeWaves[role]);
            const auto wave = test::readWave(scheme(c.extension, kSchemeWaves[role]));
            EXPECT_EQ(wave.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
            EXPECT_EQ(wave.info.samplerate, c.rate);
            EXPECT_EQ(wave.info.channels, c.channels);
            EXPECT_NEAR(test::toneHz(wave), kKeyHz[role], kKeyHz[role] * 0.05);
        }
    }
}

TEST_F(SchemeToolTest, SlicesOfOneFileLoseTheirLeadingSilence) {
    // Each key's slice is 100 ms of silence, then 100 ms of its tone.
    std::vector<Tone> tones;
    for (double hz : kKeyHz) {
        tones.push_back({0, 100});
        tones.push_back({hz, 100});
    }
    fs::create_directories(pack());
    test::writeTones(dir / "pack/sound.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, tones);
    test::writeFile(dir / "pack/config.json", R"({"config_version": "2", "name": "Sliced", "audio_file": "sound.wav",
        "definitions": {"KeyA": {"timing": [[0, 200]]}, "Space": {"timing": [[200, 400]]},
        "Enter": {"timing": [[400, 600]]}, "Backspace": {"timing": [[600, 800]]}, "Tab": {"timing": [[800, 1000]]}}})");
    const auto run = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto silence = static_cast<int>(32767 * std::pow(10.0, -50.0 / 20));
    for (std::size_t role = 0; role < 5; ++role) {
        SCOPED_TRACE(kSchemeWaves[role]);
        const auto wave = test::readWave(scheme("Sliced", kSchemeWaves[role]));
        ASSERT_FALSE(wave.samples.empty());
        EXPECT_GE(std::abs(wave.samples[0]), silence);
        EXPECT_NEAR(wave.info.frames, 4410, 300);  // the tone's 100 ms, not the silence before it
        EXPECT_NEAR(test::toneHz(wave), kKeyHz[role], kKeyHz[role] * 0.05);
    }
}

// At its own level a sound is left as it is unless its source clips.
TEST_F(SchemeToolTest, KeptLevelNormalisesOnlyASourceThatClips) {
    struct Case {
        double amplitude;
        int peak;
    };
    for (const Case c : {Case{1.0, 29204}, Case{0.5, 16384}}) {
        SCOPED_TRACE(c.amplitude);
        fs::remove_all(pack());
        fs::create_directories(pack());
        test::writeTones(dir / "pack/1e-1.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, {{500, 100, c.amplitude}});
        ASSERT_EQ(runTool({"import", pack(), "--sound-dir", sounds(), "--force", "--keep-level"}).status, 0);
        const auto wave = test::readWave(scheme("bucklespring", "letter.wav"));
        int peak = 0;
        for (short s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(peak, c.peak, 3);
    }
}

TEST_F(SchemeToolTest, ZipFromAMacWithThePackOneFolderDeep) {
    test::writeTone(dir / "a.wav", kKeyHz[0]);
    test::writeTone(dir / "space.wav", kKeyHz[1]);
    test::writeZip(dir / "thock.zip",
                   {{"Pack/config.json", R"({"metadata": {"name": "Zipped"}, "sounds": {"a": {"down": ["a.wav"]},
                      "space": {"down": ["space.wav"]}}})"},
                    {"Pack/a.wav", test::readFile(dir / "a.wav")},
                    {"Pack/space.wav", test::readFile(dir / "space.wav")},
                    {"__MACOSX/Pack/._a.wav", "not audio"},
                    {"Pack/.DS_Store", "not audio"}});
    const auto run = runTool({"import", dir / "thock.zip", "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(test::toneHz(test::readWave(scheme("Zipped", "letter.wav"))), kKeyHz[0], 25);
    EXPECT_NEAR(test::toneHz(test::readWave(scheme("Zipped", "space.wav"))), kKeyHz[1], 50);
    EXPECT_NEAR(test::toneHz(test::readWave(scheme("Zipped", "bell.wav"))), kKeyHz[0], 25);
}

// A Mechvibes v2 pack as the peers ship them: five generic takes, a generic
// release, and Space and Enter with their own press and release files.
TEST_F(SchemeToolTest, MechvibesV2PackKeepsItsKeysReleasesAndTakes) {
    fs::create_directories(pack() + "/press");
    fs::create_directories(pack() + "/release");
    const double takes[] = {400, 450, 500, 550, 600};
    for (int i = 0; i < 5; ++i) test::writeTone(dir / ("pack/press/GENERIC_R" + std::to_string(i) + ".mp3"), takes[i],
                                                SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1);
    const std::pair<const char*, double> files[] = {{"press/SPACE.wav", 1000}, {"release/SPACE.wav", 1200},
                                                    {"press/ENTER.wav", 1500}, {"release/ENTER.wav", 1700},
                                                    {"release/GENERIC.wav", 3000}};
    for (const auto& [file, hz] : files) test::writeTone(dir / ("pack/" + std::string(file)), hz);
    test::writeFile(dir / "pack/press/Q.wav", "not a sound");  // costs Q, not the pack
    test::writeFile(dir / "pack/config.json", R"({"version": 2, "name": "Box", "sound": "GENERIC_R{0-4}.mp3",
        "soundup": "GENERIC.wav", "defines": {"30": "GENERIC_R{0-4}.mp3", "31": "GENERIC_R{0-4}.mp3",
        "57": "SPACE.wav", "57-up": "SPACE.wav", "28": "ENTER.wav", "28-up": "ENTER.wav", "16": "Q.wav"}})");
    const auto run = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("keys: 2 press and 2 release sounds; 4 more takes and 5 release sounds of the five\n"),
              std::string::npos) << run.out;
    const std::vector<std::pair<const char*, double>> written = {
        {"letter.wav", 400},       {"letter-2.wav", 450},         {"letter-5.wav", 600},
        {"letter-up.wav", 3000},   {"space.wav", 1000},           {"space-up.wav", 1200},
        {"enter-up.wav", 1700},    {"backspace-up.wav", 3000},    {"keys/SPACE.wav", 1000},
        {"keys/SPACE-up.wav", 1200}, {"keys/RETURN.wav", 1500},   {"keys/RETURN-up.wav", 1700}};
    for (const auto& [file, hz] : written) {
        SCOPED_TRACE(file);
        EXPECT_NEAR(test::toneHz(test::readWave(scheme("Box", file))), hz, hz * 0.05);
    }
    // The letters play the generic takes through the letter's files, not copies of their own.
    EXPECT_FALSE(fs::exists(scheme("Box", "keys/A.wav")));
    EXPECT_FALSE(fs::exists(scheme("Box", "letter-6.wav")));
    EXPECT_FALSE(fs::exists(scheme("Box", "keys/Q.wav")));
    EXPECT_NE(run.out.find("press/Q.wav: not audio that rondu-scheme reads"), std::string::npos) << run.out;
}

// Debian's bucklespring-data: every key's press and release, named after the program.
TEST_F(SchemeToolTest, DebiansBucklespringFolderImportsEveryKeyAndRelease) {
    const fs::path debian = "/usr/share/buckle/wav";
    if (!fs::is_directory(debian)) GTEST_SKIP() << debian << " is not installed (bucklespring-data)";
    const auto run = runTool({"import", debian.string(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.namesIn("sound"), std::vector<std::string>{"bucklespring"});
    const auto file = [&](const std::string& name) { return fs::path(scheme("bucklespring", name.c_str())); };
    for (const char* name : {"letter", "space", "enter", "backspace", "bell"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(test::readWave(file(std::string(name) + ".wav")).info.frames, 0);
        EXPECT_GT(test::readWave(file(std::string(name) + "-up.wav")).info.frames, 0);
    }
    // A key of each kind the table names, pressed and released, and their files as the pack's.
    for (const char* key : {"A", "Z", "0", "SPACE", "RETURN", "BACK", "TAB", "ESCAPE", "SHIFT", "CONTROL", "MENU",
                            "F1", "F12", "OEM_1", "OEM_PERIOD", "SCROLL", "LEFT", "UP", "DELETE", "CAPITAL"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(test::readWave(file("keys/" + std::string(key) + ".wav")).info.frames, 0);
        EXPECT_GT(test::readWave(file("keys/" + std::string(key) + "-up.wav")).info.frames, 0);
    }
    EXPECT_EQ(test::readFile(file("keys/A.wav")), test::readFile(file("letter.wav")));
    EXPECT_EQ(test::readFile(file("keys/A-up.wav")), test::readFile(file("letter-up.wav")));
    EXPECT_NE(test::readFile(file("keys/A.wav")), test::readFile(file("keys/A-up.wav")));
    std::size_t keyFiles = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file("keys"))) ++keyFiles;
    EXPECT_GT(keyFiles, 150u);
}

TEST_F(SchemeToolTest, ReportsWhereEachSoundCameFromAndReplacesOnlyWithForce) {
    fs::create_directories(pack());
    test::writeTones(dir / "pack/s.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {{500, 100}, {1000, 100}});
    test::writeFile(dir / "pack/config.json",
                    R"({"name": "Cream 2.0", "sound": "s.wav", "defines": {"30": [0, 100], "57": [100, 150]}})");
    auto run = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"Mechvibes pack \"Cream 2.0\"\n",
                             "letter.wav <- key A: s.wav [0 ms, 100 ms long]\n",
                             "space.wav <- key Space: s.wav [100 ms, 150 ms long]\n",
                             "enter.wav <- key A: s.wav [0 ms, 100 ms long] (no Enter sound in the pack: the letter sound)\n",
                             "bell.wav <- key A: s.wav [0 ms, 100 ms long] (no Tab, Escape or F1 sound in the pack: the letter sound)\n",
                             "the slice ends at 250 ms, after the end of the sound (200 ms): clipped to the end\n",
                             "Scheme \"Cream 2_0\" written to "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
    EXPECT_EQ(run.err, "");

    test::writeFile(scheme("Cream 2_0", "letter.wav"), "mine");
    EXPECT_EQ(runTool({"import", pack(), "--sound-dir", sounds()}).status, 1);
    EXPECT_EQ(test::readFile(scheme("Cream 2_0", "letter.wav")), "mine");
    ASSERT_EQ(runTool({"import", pack(), "--sound-dir", sounds(), "--force"}).status, 0);
    EXPECT_NE(test::readFile(scheme("Cream 2_0", "letter.wav")), "mine");
    EXPECT_EQ(dir.namesIn("sound"), std::vector<std::string>{"Cream 2_0"});
}

// The names in a folder, in order.
std::vector<std::string> sortedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and folder below `root`, to see that a refusal left nothing.
std::set<std::string> everything(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) names.insert(entry.path().string());
    return names;
}

TEST_F(SchemeToolTest, RefusesBadPacksWithOneLineAndLeavesNothingBehind) {
    struct Case {
        const char* label;
        std::function<std::vector<std::string>(SchemeToolTest&)> make;  // the arguments after "import"
        int status;
        std::string message;
    };
    auto mechvibes = [](SchemeToolTest& t, const std::string& config) {
        fs::create_directories(t.pack());
        test::writeTone(t.dir / "pack/a.wav", 500);
        test::writeFile(t.dir / "pack/config.json", config);
        return std::vector<std::string>{t.pack()};
    };
    auto zipWith = [](SchemeToolTest& t, const std::string& entry, const std::string& bytes) {
        test::writeTone(t.dir / "a.wav", 500);
        test::writeZip(t.dir / "p.zip", {{"config.json", R"({"key_define_type": "multi", "defines": {"30": "a.wav"}})"},
                                          {"a.wav", test::readFile(t.dir / "a.wav")}, {entry, bytes}});
        return std::vector<std::string>{t.dir / "p.zip"};
    };
    const std::string multiA = R"({"key_define_type": "multi", "defines": {"30": "a.wav"}})";
    const Case cases[] = {
        {"broken_json", [&](auto& t) { return mechvibes(t, R"({"defines": {"30": "a.wav")"); }, 1,
         "/pack: config.json: broken JSON at line 1"},
        {"missing_audio", [&](auto& t) { return mechvibes(t, R"({"key_define_type": "multi", "defines": {"30": "b.wav"}})"); }, 1,
         "config.json: key 30 names \"b.wav\", which the pack does not hold"},
        {"slice_after_the_end", [&](auto& t) { return mechvibes(t, R"({"sound": "a.wav", "defines": {"30": [5000, 50]}})"); }, 1,
         "a.wav (key A): the slice starts at 5000 ms, after the end of the sound (120 ms)"},
        {"slice_hours_into_the_file", [&](auto& t) { return mechvibes(t, R"({"sound": "a.wav", "defines": {"30": [36000000, 50]}})"); }, 1,
         "a.wav: a slice reaches 36000 s into it; rondu-scheme reads at most the first 300 s"},
        {"ten_hour_slice", [&](auto& t) { return mechvibes(t, R"({"sound": "a.wav", "defines": {"30": [0, 36000000]}})"); }, 1,
         "config.json: key 30 has a slice longer than 10 s"},
        {"unknown_format", [&](auto& t) { return mechvibes(t, R"({"keys": {}})"); }, 1, "config.json: not a pack format"},
        {"no_pack_files", [&](auto& t) { fs::create_directories(t.pack()); test::writeFile(t.dir / "pack/read.me", "");
                                          return std::vector<std::string>{t.pack()}; }, 1,
         "no config.json, config.txt or XX-1.wav key files"},
        {"not_audio", [&](auto& t) { auto a = mechvibes(t, multiA); test::writeFile(t.dir / "pack/a.wav", "text");
                                      return a; }, 1, "a.wav: not audio that rondu-scheme reads"},
        {"name_leaves_the_pack", [&](auto& t) { test::writeTone(t.dir / "out.wav", 500);
             return mechvibes(t, R"({"key_define_type": "multi", "defines": {"30": "../out.wav"}})"); }, 1,
         "config.json: key 30 names \"../out.wav\", which leaves the pack"},
        {"absolute_name", [&](auto& t) { return mechvibes(t, R"({"key_define_type": "multi", "defines": {"30": "/etc/passwd"}})"); }, 1,
         "which leaves the pack"},
        {"link_leads_out", [&](auto& t) { auto a = mechvibes(t, multiA); test::writeTone(t.dir / "out.wav", 500);
             fs::remove(t.dir / "pack/a.wav"); fs::create_symlink("../out.wav", t.dir / "pack/a.wav"); return a; }, 1,
         "a.wav: a link that leads out of the pack"},
        {"zip_entry_leaves", [&](auto& t) { return zipWith(t, "../evil.wav", "x"); }, 1,
         "../evil.wav: a file name that leaves the pack"},
        {"zip_entry_absolute", [&](auto& t) { return zipWith(t, "/tmp/evil.wav", "x"); }, 1, "a file name that leaves the pack"},
        {"zip_bomb_entry", [&](auto& t) { test::writeTone(t.dir / "a.wav", 500);
             test::writeZip(t.dir / "p.zip", {{"config.json", R"({"key_define_type": "multi", "defines": {"30": "a.wav"}})"},
                                               {"a.wav", std::string(65u << 20, '\0')}});
             return std::vector<std::string>{t.dir / "p.zip"}; }, 1, "a.wav: larger than 64 MiB"},
        {"huge_audio_file", [&](auto& t) { auto a = mechvibes(t, multiA);
             fs::resize_file(t.dir / "pack/a.wav", 2ull << 30); return a; }, 1, "a.wav: larger than 64 MiB"},
        {"not_a_pack_at_all", [&](auto& t) { return std::vector<std::string>{t.dir / "nothing"}; }, 1,
         "not a folder or .zip file"},
        {"existing_scheme", [&](auto& t) { fs::create_directories(t.sounds() + "/pack"); return mechvibes(t, multiA); }, 1,
         "/sound/pack: a scheme of that name exists (--force replaces it)"},
        {"no_pack_argument", [&](auto&) { return std::vector<std::string>{}; }, 2, "import takes one PACK"},
        {"unknown_option", [&](auto& t) { return std::vector<std::string>{t.pack(), "--fast"}; }, 2, "unknown option --fast"},
        {"name_without_value", [&](auto& t) { return std::vector<std::string>{t.pack(), "--name"}; }, 2, "--name needs a value"},
        {"unknown_option_with_value", [&](auto& t) { return std::vector<std::string>{t.pack(), "--fast=1"}; }, 2,
         "unknown option --fast=1"},
        {"force_with_value", [&](auto& t) { return std::vector<std::string>{t.pack(), "--force=yes"}; }, 2,
         "--force takes no value"},
        {"progress_with_value", [&](auto& t) { return std::vector<std::string>{t.pack(), "--progress=1"}; }, 2,
         "--progress takes no value"},
        {"keep_level_with_value", [&](auto& t) { return std::vector<std::string>{t.pack(), "--keep-level=no"}; }, 2,
         "--keep-level takes no value"},
        {"help_after_the_end_of_options", [&](auto& t) { return std::vector<std::string>{"--", t.pack(), "--help"}; }, 2,
         "import takes one PACK"},
    };
    // What --reasons adds for a program that runs the tool, by case.
    const std::map<std::string, std::string> reasons = {
        {"broken_json", "bad-pack"}, {"missing_audio", "bad-pack"}, {"slice_after_the_end", "bad-pack"},
        {"slice_hours_into_the_file", "too-large"}, {"ten_hour_slice", "bad-pack"}, {"unknown_format", "not-a-pack"},
        {"no_pack_files", "not-a-pack"}, {"not_audio", "audio"}, {"name_leaves_the_pack", "bad-pack"},
        {"absolute_name", "bad-pack"}, {"link_leads_out", "bad-pack"}, {"zip_entry_leaves", "bad-pack"},
        {"zip_entry_absolute", "bad-pack"}, {"zip_bomb_entry", "too-large"}, {"huge_audio_file", "too-large"},
        {"not_a_pack_at_all", "not-a-pack"}, {"existing_scheme", "exists pack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir.path());
        fs::create_directories(sounds());
        auto args = c.make(*this);
        args.insert(args.begin(), {"import", "--sound-dir", sounds()});
        const auto before = everything(sounds());
        const auto run = runTool(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("rondu-scheme: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(everything(sounds()), before);

        // The same line, and the reason on one of its own.
        args.insert(args.begin() + 1, "--reasons");
        const auto named = runTool(args);
        EXPECT_EQ(named.status, c.status);
        const auto reason = reasons.find(c.label);
        EXPECT_EQ(named.err, run.err + "reason: " + (reason != reasons.end() ? reason->second : "usage") + "\n");
        EXPECT_EQ(everything(sounds()), before);
    }
    EXPECT_EQ(runTool({}).status, 2);
    EXPECT_EQ(runTool({"export", pack()}).status, 2);
    EXPECT_EQ(runTool({"list", "--progress"}).status, 2);
    EXPECT_EQ(runTool({"list", "--keep-level"}).status, 2);
}

// --progress: a line "N/M" as each of the pack's M sound files is done, a
// file left out counted too, before the report, which is the same as without it.
TEST_F(SchemeToolTest, ProgressCountsTheDecodedFilesBeforeTheSameReport) {
    multiPack("wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1);
    test::writeFile(dir / "pack/broken.wav", "text");
    test::writeTone(dir / "pack/k31.wav", 3000);
    test::writeFile(dir / "pack/config.json",
                    R"({"name": "Multi", "key_define_type": "multi", "defines": {"30": "k30.wav", "57": "k57.wav",
                        "28": "k28.wav", "14": "k14.wav", "15": "k15.wav", "16": "broken.wav", "31": "k31.wav"}})");
    const auto quiet = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    ASSERT_NE(quiet.out.find("broken.wav"), std::string::npos) << quiet.out;
    const auto told = runTool({"import", "--progress", pack(), "--sound-dir", sounds(), "--force"});
    ASSERT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(told.out, "1/7\n2/7\n3/7\n4/7\n5/7\n6/7\n7/7\n" + quiet.out);
    EXPECT_EQ(told.err, "");
}

// A run killed while it wrote (Ctrl+C, the settings window's Cancel) leaves
// its scheme half-written under a hidden name, and perhaps the scheme it
// replaced moved aside: the next run of that name undoes it, and touches no
// other scheme's.
TEST_F(SchemeToolTest, TheNextRunUndoesARunKilledWhileWriting) {
    fs::create_directories(pack());
    test::writeTone(dir / "pack/1e-1.wav", 500);
    auto leave = [&](const std::string& name, const std::string& content) {
        fs::create_directories(sounds() + "/" + name);
        test::writeFile(sounds() + "/" + name + "/letter.wav", content);
    };
    // Killed while writing a new scheme.
    leave(".bucklespring.new-0123abcd", "half");
    leave(".Other.new-89abcdef", "another run's");
    auto run = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(sortedNames(sounds()), (std::vector<std::string>{".Other.new-89abcdef", "bucklespring"}));

    // Killed between moving the old scheme aside and renaming the new one into place.
    fs::rename(sounds() + "/bucklespring", sounds() + "/.bucklespring.old-4567cdef");
    test::writeFile(sounds() + "/.bucklespring.old-4567cdef/letter.wav", "mine");
    leave(".bucklespring.new-00000000", "half");
    run = runTool({"import", pack(), "--sound-dir", sounds()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("a scheme of that name exists"), std::string::npos) << run.err;
    EXPECT_EQ(test::readFile(scheme("bucklespring", "letter.wav")), "mine");
    EXPECT_EQ(sortedNames(sounds()), (std::vector<std::string>{".Other.new-89abcdef", "bucklespring"}));
}

// The real program, as the settings window will run it: a bucklespring
// folder of a few hundred files, killed with SIGTERM as soon as its progress
// says it has decoded the first file, then half of them. Nothing is written
// to the sound folder before every file is decoded, so a kill leaves it as
// it was; a run to the end leaves the scheme alone.
TEST_F(SchemeToolTest, KilledMidImportTheProgramLeavesTheSoundFolderAsItWas) {
    fs::create_directories(pack());
    for (int code = 1; code < 0x80; ++code) {
        char name[16];
        for (int direction : {0, 1}) {
            std::snprintf(name, sizeof name, "%02x-%d.wav", code, direction);
            test::writeTones(dir / ("pack/" + std::string(name)), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1,
                             {{0, 50}, {400.0 + code, 250}});
        }
    }
    fs::create_directories(sounds() + "/Mine");
    test::writeFile(sounds() + "/Mine/letter.wav", "mine");
    const auto before = everything(sounds());

    // What the program printed up to the line after which it was killed, and how it ended.
    struct Stopped {
        std::vector<std::string> lines;
        int status = 0;
    };
    auto runUntil = [&](std::function<bool(const std::string& line)> stopAfter) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(RONDU_SCHEME_PROGRAM, "rondu-scheme", "import", pack().c_str(), "--sound-dir", sounds().c_str(),
                    "--progress", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        Stopped stopped;
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            stopped.lines.push_back(line);
            if (stopAfter(line)) {
                ::kill(pid, SIGTERM);
                break;
            }
            line.clear();
        }
        ::close(out[0]);
        ::waitpid(pid, &stopped.status, 0);
        return stopped;
    };

    const auto first = runUntil([](const std::string&) { return true; });
    ASSERT_EQ(first.lines.size(), 1u);
    std::size_t done = 0, total = 0;
    ASSERT_EQ(std::sscanf(first.lines[0].c_str(), "%zu/%zu", &done, &total), 2) << first.lines[0];
    EXPECT_EQ(done, 1u);
    ASSERT_GT(total, 200u);
    EXPECT_TRUE(WIFSIGNALED(first.status) && WTERMSIG(first.status) == SIGTERM) << "it ended before the kill";
    EXPECT_EQ(everything(sounds()), before);

    const std::string half = std::to_string(total / 2) + "/" + std::to_string(total);
    const auto second = runUntil([&](const std::string& line) { return line == half; });
    EXPECT_EQ(second.lines.size(), total / 2);
    EXPECT_TRUE(WIFSIGNALED(second.status) && WTERMSIG(second.status) == SIGTERM) << "it ended before the kill";
    EXPECT_EQ(everything(sounds()), before);

    const auto whole = runUntil([](const std::string&) { return false; });
    EXPECT_EQ(whole.status, 0);
    ASSERT_GT(whole.lines.size(), total);
    for (std::size_t i = 0; i < total; ++i) EXPECT_EQ(whole.lines[i], std::to_string(i + 1) + "/" + std::to_string(total));
    EXPECT_EQ(whole.lines.back().rfind("Scheme \"bucklespring\" written", 0), 0u) << whole.lines.back();
    EXPECT_EQ(sortedNames(sounds()), (std::vector<std::string>{"Mine", "bucklespring"}));
}

// The forms of the command line: help from anywhere, values after "=", and
// "--" before a pack whose name begins with a dash.
TEST_F(SchemeToolTest, CommandLineForms) {
    struct Case {
        const char* label;
        std::vector<std::string> args;
        std::string out;     // a part of stdout
        std::string scheme;  // the scheme folder written, "" for none
    };
    const std::string sound = sounds();
    const Case cases[] = {
        {"help", {"--help"}, "usage: rondu-scheme import PACK", ""},
        {"short_help", {"-h"}, "usage: rondu-scheme import PACK", ""},
        {"help_after_import", {"import", "--help"}, "Pack formats, tried in this order:\n  MechvibesDX", ""},
        {"help_beside_a_pack", {"import", "-pack", "-h", "--name"}, "usage: rondu-scheme", ""},
        {"help_after_list", {"list", "--sound-dir", sound, "-h"}, "usage: rondu-scheme", ""},
        {"values_after_equals", {"import", "--sound-dir=" + sound, "--name=Equals", "--", dir / "-pack"},
         "Scheme \"Equals\" written", "Equals"},
        {"value_with_equals_in_it", {"import", "--name=a=b", "--sound-dir", sound, "--", dir / "-pack"},
         "Scheme \"a=b\" written", "a=b"},
        {"pack_after_the_end_of_options", {"--sound-dir", sound, "import", "--force", "--", "-pack"},
         "Scheme \"-pack\" written", "-pack"},
        {"list_with_equals", {"list", "--sound-dir=" + sound}, "", ""},
    };
    // A pack that gives no name of its own: the scheme takes its folder's.
    fs::create_directories(dir / "-pack");
    test::writeTone(dir / "-pack/a.wav", 500);
    test::writeFile(dir / "-pack/config.json", R"({"key_define_type": "multi", "defines": {"30": "a.wav"}})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(sounds());
        fs::create_directories(sounds());
        const auto cwd = fs::current_path();
        fs::current_path(dir.path());
        const auto run = runTool(c.args);
        fs::current_path(cwd);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_EQ(dir.namesIn("sound"), c.scheme.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.scheme});
    }
}

// A pack has no mouse sounds: the scheme takes those of the default scheme
// in the same sound folder, byte for byte, unless told not to or there are
// none to take; the default itself replaced keeps its own.
TEST_F(SchemeToolTest, ASchemeWithoutMouseSoundsTakesTheDefaultSchemes) {
    multiPack("wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1);
    const std::string tool = "mouse.wav, mouse-up.wav <- IncrediMail (the pack has no mouse sounds; --no-mouse leaves them out)";
    auto run = runTool({"import", pack(), "--sound-dir", sounds()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("mouse"), std::string::npos) << "no default scheme to take them from";
    EXPECT_FALSE(fs::exists(scheme("Multi", "mouse.wav")));

    fs::create_directories(sounds() + "/IncrediMail");
    test::writeTone(scheme("IncrediMail", "mouse.wav"), 3000);
    test::writeTone(scheme("IncrediMail", "mouse-up.wav"), 3500);
    const std::string press = test::readFile(scheme("IncrediMail", "mouse.wav"));
    const std::string release = test::readFile(scheme("IncrediMail", "mouse-up.wav"));
    run = runTool({"import", pack(), "--sound-dir", sounds(), "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(tool + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(test::readFile(scheme("Multi", "mouse.wav")), press);
    EXPECT_EQ(test::readFile(scheme("Multi", "mouse-up.wav")), release);

    run = runTool({"import", pack(), "--sound-dir", sounds(), "--force", "--no-mouse"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("mouse"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(scheme("Multi", "mouse.wav")));
    EXPECT_FALSE(fs::exists(scheme("Multi", "mouse-up.wav")));

    run = runTool({"import", pack(), "--sound-dir", sounds(), "--name", "IncrediMail", "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::readFile(scheme("IncrediMail", "mouse.wav")), press);
    EXPECT_EQ(test::readFile(scheme("IncrediMail", "mouse-up.wav")), release);

    EXPECT_EQ(runTool({"import", pack(), "--no-mouse=1"}).status, 2);
    EXPECT_EQ(runTool({"list", "--no-mouse"}).status, 2);
    EXPECT_EQ(runTool({"list", "--reasons"}).status, 2);
}

TEST_F(SchemeToolTest, ReadOnlySoundFolderIsRefusedAndLeftAsItWas) {
    fs::create_directories(pack());
    test::writeTone(dir / "pack/1e-1.wav", 500);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    ::chmod(sounds().c_str(), 0555);
    const auto result = test::asOrdinaryUser([&] {
        const auto run = runTool({"import", pack(), "--sound-dir", sounds()});
        return run.status == 1 && run.err.find("/sound: cannot write there") != std::string::npos &&
               std::count(run.err.begin(), run.err.end(), '\n') == 1 && fs::is_empty(sounds());
    });
    if (result == test::UserCheck::NoOrdinaryUser) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_EQ(result, test::UserCheck::Passed);
}

TEST_F(SchemeToolTest, ListShowsTheSchemesTheMenuShowsAndWhetherTheyPlay) {
    for (const char* name : {"Good", "v1.2", "Broken"}) fs::create_directories(sounds() + "/" + name);
    for (const char* file : kSchemeWaves) test::writeTone(scheme("Good", file), 500);
    // A link to a scheme outside the folder, as the launcher links the bundled ones.
    fs::copy(dir / "sound/Good", dir / "bundled");
    fs::create_directory_symlink(dir / "bundled", dir / "sound/Linked");
    for (const char* file : kSchemeWaves) test::writeTone(scheme("v1.2", file), 500);  // a dot: not in the menu
    test::writeFile(scheme("Broken", "letter.wav"), "text");
    for (const char* file : {"space.wav", "enter.wav", "backspace.wav"}) test::writeTone(scheme("Broken", file), 500);
    test::writeFile(sounds() + "/loose", "");
    const auto run = runTool({"list", "--sound-dir", sounds()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Broken: letter.wav does not play, bell.wav missing\nGood: all five sounds play\n"
                       "Linked: all five sounds play\n");
}

// The submenu's order: letter case aside, as NTFS keeps names, where bytes
// would put "beta" after "Gamma".
TEST_F(SchemeToolTest, ListFollowsTheMenusOrder) {
    for (const char* name : {"beta", "Gamma", "Alpha"}) fs::create_directories(sounds() + "/" + name);
    const auto run = runTool({"list", "--sound-dir", sounds()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string missing = ": letter.wav missing, space.wav missing, enter.wav missing, backspace.wav missing, bell.wav missing\n";
    EXPECT_EQ(run.out, "Alpha" + missing + "beta" + missing + "Gamma" + missing);
    EXPECT_EQ(runTool({"list", "--sound-dir", dir / "nowhere"}).status, 1);
}

TEST(SchemeToolPaths, DefaultSoundFolder) {
    EXPECT_EQ(linuxSoundDir(false, "/x", "/home/u"), fs::path("sound"));
    EXPECT_EQ(linuxSoundDir(true, "/data", "/home/u"), fs::path("/data/rondu/sound"));
    EXPECT_EQ(linuxSoundDir(true, "relative", "/home/u"), fs::path("/home/u/.local/share/rondu/sound"));
    EXPECT_EQ(linuxSoundDir(true, nullptr, "/home/u"), fs::path("/home/u/.local/share/rondu/sound"));
}

}  // namespace
}  // namespace rondu::packs
