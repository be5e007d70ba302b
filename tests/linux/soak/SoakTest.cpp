// Hours of typing at machine pace through the real media commands into a
// sound server of our own: memory and open files stay flat, and when the
// server dies and comes back the sounds return by themselves.
// RONDU_SOAK_PRESSES sets the number of presses (default 300,000).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../badinput/WaveBytes.h"
#include "../audio/PrivateServer.h"
#include "../files/TempFolder.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::test {
// AddressSanitizer keeps freed memory in quarantine, so resident memory grows
// with every allocation there: memory is judged in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif
#else
constexpr bool kMeasuresMemory = true;
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

std::size_t openFiles() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

long pressesWanted() {
    const char* text = std::getenv("RONDU_SOAK_PRESSES");
    return text ? std::atol(text) : 300000;
}

TEST(Soak, MemoryAndOpenFilesStayFlatAndSoundsReturnAfterTheServerRestarts) {
    TempFolder dir;
    const fs::path socket = dir.path() / "native";
    ScopedEnv server("PULSE_SERVER", "unix:" + socket.string());

    // A scheme of five files of different lengths, as a real one has.
    std::vector<std::string> opens;
    for (const char* name : {"letter", "space", "enter", "backspace", "bell"}) {
        const std::string path = dir / (std::string(name) + ".wav");
        writeFile(path, waveBytes(WaveHeader{}, 2400 + 960 * opens.size()));
        opens.push_back("open " + path + " type WAVEAudio alias MyWav");
    }
    long presses = 0;
    // One key press as the player sends it; true when it played.
    auto press = [&](audio::MediaCommands& media) {
        media.send("close MyWav");
        media.send(opens[static_cast<std::size_t>(presses++) % opens.size()]);
        return media.send("play MyWav") == 0;
    };
    auto playsWithin = [&](audio::MediaCommands& media, std::chrono::milliseconds limit) {
        for (auto until = Clock::now() + limit; Clock::now() < until;) {
            if (press(media)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // Counted presses must play: the server is up all through a phase.
    // A press per millisecond: a hundred times a fast typist, yet no faster
    // than the server drains, so what piles up is the program's, not a backlog.
    auto typeFor = [&](audio::MediaCommands& media, long count) {
        long silent = 0;
        auto next = Clock::now();
        for (long i = 0; i < count; ++i) {
            silent += press(media) ? 0 : 1;
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
        return silent;
    };

    const long total = pressesWanted();
    const long warmUp = 3000;
    const long half = std::max(0L, total / 2 - warmUp);

    std::optional<PrivateServer> pulse;
    pulse.emplace(dir.path(), socket);
    if (!pulse->started()) GTEST_SKIP() << "pulseaudio could not be started";
    ::testing::internal::CaptureStderr();
    {
        audio::MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
        ASSERT_TRUE(playsWithin(media, std::chrono::seconds(15))) << "the private sound server never answered";

        // Before the restart.
        typeFor(media, warmUp);
        const long rss1 = statusKb("VmRSS");
        const std::size_t files = openFiles();
        EXPECT_EQ(typeFor(media, half), 0) << "silent presses with the server up";
        if (kMeasuresMemory) {
            EXPECT_LE(statusKb("VmRSS") - rss1, 1024) << "kB of growth over " << half << " presses";
        }
        EXPECT_EQ(openFiles(), files);

        // The server crashes; a new one takes its place.
        pulse->crash();
        bool lost = false;
        for (auto until = Clock::now() + std::chrono::seconds(10); !lost && Clock::now() < until;) {
            lost = !press(media);
            if (!lost) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(lost) << "the server's end went unnoticed";
        pulse.emplace(dir.path(), socket);
        ASSERT_TRUE(pulse->started());
        // Counted from the moment the new server takes connections.
        for (auto until = Clock::now() + std::chrono::seconds(15); !fs::exists(socket) && Clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(fs::exists(socket)) << "the new server never opened its socket";
        const auto restarted = Clock::now();
        EXPECT_TRUE(playsWithin(media, std::chrono::seconds(3))) << "no sound within 3 s of the restart";
        std::cout << "sounds back after "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - restarted).count()
                  << " ms\n";

        // After the restart: a fresh connection warms up again.
        typeFor(media, warmUp);
        const long rss2 = statusKb("VmRSS");
        EXPECT_EQ(typeFor(media, half), 0) << "silent presses with the server up";
        if (kMeasuresMemory) {
            EXPECT_LE(statusKb("VmRSS") - rss2, 1024) << "kB of growth over " << half << " presses";
        }
        EXPECT_EQ(openFiles(), files) << "open files after the restart";
        std::cout << "anon " << statusKb("RssAnon") << " shmem " << statusKb("RssShmem") << " file " << statusKb("RssFile") << "\n";
        std::cout << presses << " presses; RSS " << rss1 << " kB then " << statusKb("VmRSS") << " kB\n";
        media.send("close all");
    }
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace rondu::test
