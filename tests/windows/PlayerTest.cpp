// The portable player on Windows, under Wine: the media command table shared
// with the Linux suite, through Win32System as the program sends it; the
// WASAPI stream's life cycle and its endpoint; and, with Wine's audio
// drivers switched off (RONDU_EXPECT_NO_DEVICE=1, tests/windows/fallback.sh),
// the fall back to the media control interface.
#include <gtest/gtest.h>

#include "audio/win32/WasapiOutput.h"
#include "platform/win32/Win32System.h"
#include "tests/audio/MediaCommandCases.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rondu::platform::win32 {
namespace {

namespace fs = std::filesystem;
using audio::win32::WasapiOutput;

bool deviceExpected() { return !std::getenv("RONDU_EXPECT_NO_DEVICE"); }

TEST(Player, ChosenWhereThereIsADevice) {
    Win32System system;
    EXPECT_EQ(system.usesPlayer(), deviceExpected());
    EXPECT_EQ(WasapiOutput::endpointPresent(), deviceExpected());
}

TEST(Player, CommandTableAsOnLinux) {
    if (!deviceExpected()) GTEST_SKIP() << "no device: the media control interface answers";
    const fs::path folder = fs::current_path() / "cases";
    test::audio::writeCaseFiles(folder);
    Win32System system;
    for (const auto& step : test::audio::mediaCommandCases(folder))
        EXPECT_EQ(system.mciSendString(step.command), step.result) << step.command;
    // Windows paths: backslashes and a relative path.
    EXPECT_EQ(system.mciSendString("open \"cases\\My Scheme\\letter.wav\" type waveaudio alias w"), 0u);
    EXPECT_EQ(system.mciSendString("play w"), 0u);
    EXPECT_EQ(system.mciSendString("close w"), 0u);
}

TEST(Player, WithoutADeviceTheProgramGoesOnQuietly) {
    if (deviceExpected()) GTEST_SKIP() << "a device is there";
    const fs::path folder = fs::current_path() / "cases";
    test::audio::writeCaseFiles(folder);
    Win32System system;
    system.setOutputVolume(50);
    // Whatever the media control interface answers without a driver, the
    // player's sequence returns.
    for (int i = 0; i < 3; ++i) {
        system.mciSendString("close MyWav");
        system.mciSendString("open \"" + (folder / "My Scheme" / "letter.wav").string() + "\" type WAVEAudio alias MyWav");
        system.mciSendString("play MyWav");
    }
    WasapiOutput output;
    auto pcm = std::make_shared<audio::Pcm>(audio::Pcm{48000, 1, std::vector<std::int16_t>(4800, 1000)});
    output.start(pcm);
    Sleep(300);
    EXPECT_EQ(output.counts().clients, 0u);
}

TEST(Player, TheStreamLivesWhileSoundsPlayAndASecondAfter) {
    if (!deviceExpected()) GTEST_SKIP() << "no device";
    WasapiOutput output;
    auto pcm = std::make_shared<audio::Pcm>(audio::Pcm{48000, 1, std::vector<std::int16_t>(4800, 1000)});
    EXPECT_FALSE(output.counts().threadAlive) << "nothing before the first sound";
    output.start(pcm);
    Sleep(300);
    EXPECT_EQ(output.counts().clients, 1u);
    EXPECT_TRUE(output.counts().threadAlive);
    output.start(pcm);  // within the quiet second: the same client
    Sleep(300);
    EXPECT_EQ(output.counts().clients, 1u);
    Sleep(1500);
    const auto rest = output.counts();
    EXPECT_FALSE(rest.threadAlive) << "released after a quiet second";
    Sleep(1000);
    EXPECT_EQ(output.counts().wakeups, rest.wakeups) << "no wake-up at rest";
    output.start(pcm);
    Sleep(300);
    EXPECT_EQ(output.counts().clients, 2u) << "a new client for the next sound";
    EXPECT_EQ(output.counts().gaps, 0u);
    // Another format on a live stream: a client of its own.
    output.start(std::make_shared<audio::Pcm>(audio::Pcm{22050, 2, std::vector<std::int16_t>(4410, 1000)}));
    Sleep(300);
    EXPECT_EQ(output.counts().clients, 3u);
}

TEST(Player, SoundsGoToTheChosenEndpointWhileItOpens) {
    if (!deviceExpected()) GTEST_SKIP() << "no device";
    WasapiOutput output;
    const auto devices = output.devices();
    ASSERT_FALSE(devices.empty());
    for (const auto& device : devices) EXPECT_FALSE(device.id.empty()) << device.description;
    auto pcm = std::make_shared<audio::Pcm>(audio::Pcm{48000, 1, std::vector<std::int16_t>(4800, 1000)});
    // An id the system does not know: the default plays.
    output.setDevice("{0.0.0.00000000}.{00000000-0000-0000-0000-000000000000}");
    output.start(pcm);
    Sleep(300);
    const auto onDefault = output.counts();
    EXPECT_EQ(onDefault.clients, 1u);
    EXPECT_FALSE(onDefault.endpoint.empty());
    // Another endpoint chosen while the client lives: the next sound plays there.
    const auto other = std::find_if(devices.begin(), devices.end(),
                                    [&](const base::OutputDevice& d) { return d.id != onDefault.endpoint; });
    ASSERT_NE(other, devices.end());
    output.setDevice(other->id);
    output.start(pcm);
    Sleep(300);
    EXPECT_EQ(output.counts().endpoint, other->id);
    EXPECT_EQ(output.counts().clients, 2u);
}

}  // namespace
}  // namespace rondu::platform::win32
