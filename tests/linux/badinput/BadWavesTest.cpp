// Bad wave files through the media commands exactly as the player sends
// them: each one opens with its documented result, its play is silent or
// plays what the file really holds, nothing crashes, and the next good file
// still plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../files/TempFolder.h"
#include "audio/MediaCommandParse.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseOutput.h"
#include "WaveBytes.h"

namespace rondu::test {
namespace {

namespace mci = audio::mci;
using audio::MediaCommands;

struct WaveCase {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::uint32_t openResult;  // 0: the file's readable part plays
};

void bytes(const std::string& path, const std::string& content) { writeFile(path, content); }

std::vector<WaveCase> waveCases() {
    using W = WaveHeader;
    auto file = [](std::string content) { return [content](const std::string& p) { bytes(p, content); }; };
    auto wave = [](W header, std::size_t dataBytes) {
        return [header, dataBytes](const std::string& p) { bytes(p, waveBytes(header, dataBytes)); };
    };
    W zeroChannels;
    zeroChannels.channels = 0;
    W manyChannels;
    manyChannels.channels = 65535;
    W zeroRate;
    zeroRate.rate = 0;
    W hugeRate;
    hugeRate.rate = 0xFFFFFFFF;
    W zeroBits;
    zeroBits.bits = 0;
    W oddBits;
    oddBits.bits = 13;  // valid: 13-bit samples in 16-bit containers
    W unknownTag;
    unknownTag.formatTag = 0x1234;
    W floatTag16;
    floatTag16.formatTag = 3;  // float samples of 16 bits do not exist
    W hugeRiff;
    hugeRiff.riffSize = 0xFFFFFFFF;
    W hugeData;
    hugeData.dataSize = 0xFFFFFFF0;  // claims 4 GB, holds 200 bytes
    W hugeFmt;
    hugeFmt.fmtSize = 0xFFFFFF00;
    W noData;
    noData.dataChunk = false;
    W bigEndianTag;
    bigEndianTag.riff = "RIFX";  // big-endian RIFF: every field below then reads wrong
    W wrongMagic;
    wrongMagic.riff = "RIFY";

    const std::string good = waveBytes(W{}, 200);
    return {
        {"empty file", file(""), mci::kInvalidFile},
        {"four bytes", file("RIFF"), mci::kInvalidFile},
        {"cut inside the header", file(good.substr(0, 20)), mci::kInvalidFile},
        {"header, no samples", wave(W{}, 0), mci::kInvalidFile},
        {"cut inside the samples", file(good.substr(0, 44 + 101)), 0},
        {"one sample", wave(W{}, 2), 0},
        {"huge RIFF size", wave(hugeRiff, 200), 0},
        {"huge data size", wave(hugeData, 200), 0},
        {"huge fmt size", wave(hugeFmt, 200), mci::kInvalidFile},
        {"no data chunk", wave(noData, 0), mci::kInvalidFile},
        {"zero channels", wave(zeroChannels, 200), mci::kInvalidFile},
        {"65535 channels", wave(manyChannels, 200), mci::kInvalidFile},
        {"zero sample rate", wave(zeroRate, 200), mci::kInvalidFile},
        {"huge sample rate", wave(hugeRate, 200), mci::kInvalidFile},
        {"zero bits per sample", wave(zeroBits, 200), mci::kInvalidFile},
        {"13 bits per sample", wave(oddBits, 200), 0},
        {"unknown format tag", wave(unknownTag, 200), mci::kInvalidFile},
        {"16-bit float tag", wave(floatTag16, 200), mci::kInvalidFile},
        {"wrong magic", wave(wrongMagic, 200), mci::kInvalidFile},
        {"text file", file("not a sound\n"), mci::kInvalidFile},
        {"noise", file(noise(4096, 7)), mci::kInvalidFile},
        {"RIFX magic over little-endian fields", wave(bigEndianTag, 200), mci::kInvalidFile},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, mci::kInvalidFile},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, mci::kInvalidFile},
        {"missing", [](const std::string&) {}, mci::kFileNotFound},
    };
}

bool serverExpected() { return std::getenv("RONDU_SINK_MONITOR") != nullptr; }

// The output connects in the background: poll the good file until it plays.
bool waitForServer(MediaCommands& media, const std::string& good) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        media.send("close MyWav");
        media.send("open " + good + " type WAVEAudio alias MyWav");
        if (media.send("play MyWav") == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(BadWaves, EachGivesItsResultAndTheNextGoodFilePlays) {
    TempFolder dir;
    const std::string good = dir / "good.wav";
    writeFile(good, waveBytes(WaveHeader{}, 4800));
    MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
    const std::uint32_t played = serverExpected() ? 0 : mci::kDeviceNotReady;
    if (serverExpected()) {
        ASSERT_TRUE(waitForServer(media, good)) << "the session's sound server never answered";
    }

    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.what);
        // The player does not quote paths: a name without blanks.
        std::string name = c.what;
        std::replace(name.begin(), name.end(), ' ', '-');
        const std::string bad = dir / (name + ".wav");
        c.make(bad);
        // The player's three commands, as it sends them, paths unquoted.
        media.send("close MyWav");
        EXPECT_EQ(media.send("open " + bad + " type WAVEAudio alias MyWav"), c.openResult);
        const std::uint32_t play = media.send("play MyWav");
        EXPECT_EQ(play, c.openResult == 0 ? played : mci::kInvalidDeviceName);

        media.send("close MyWav");
        ASSERT_EQ(media.send("open " + good + " type WAVEAudio alias MyWav"), 0u);
        EXPECT_EQ(media.send("play MyWav"), played);
    }
    media.send("close all");
}

// The cache keeps bad results too: a file repaired in place is read again.
TEST(BadWaves, AFileRepairedInPlacePlaysAgain) {
    TempFolder dir;
    const std::string path = dir / "letter.wav";
    writeFile(path, "garbage");
    MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
    EXPECT_EQ(media.send("open " + path + " type WAVEAudio alias MyWav"), mci::kInvalidFile);
    writeFile(path, waveBytes(WaveHeader{}, 4800 + 2));  // another size: the change is seen at once
    EXPECT_EQ(media.send("open " + path + " type WAVEAudio alias MyWav"), 0u);
    media.send("close all");
}

}  // namespace
}  // namespace rondu::test
