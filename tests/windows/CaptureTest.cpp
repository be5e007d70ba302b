// Recording through WASAPI under Wine, whose capture endpoints are the
// session's PulseAudio sources: they are listed by name, the default one
// records at its rate for as long as asked, and a device that is not there
// is refused by name.
#include <gtest/gtest.h>

#include <chrono>
#include <windows.h>

#include "audio/win32/WasapiCapture.h"

namespace rondu::audio::win32 {
namespace {

TEST(WasapiCapture, ListsTheInputsByName) {
    WasapiCapture capture;
    const auto devices = capture.devices();
    ASSERT_FALSE(devices.empty()) << "the session's sound server has sources";
    for (const InputDevice& device : devices) {
        EXPECT_FALSE(device.id.empty());
        EXPECT_FALSE(device.description.empty()) << device.id;
    }
}

TEST(WasapiCapture, RecordsTheDefaultInputForAsLongAsAsked) {
    WasapiCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.start("", problem)) << problem;
    const auto began = std::chrono::steady_clock::now();
    Sleep(600);
    EXPECT_TRUE(capture.recording());
    const auto ended = std::chrono::steady_clock::now();
    // The clock counts forward at the recording's rate.
    const double frames = capture.frameAt(ended) - capture.frameAt(began);
    const Captured captured = capture.stop();
    EXPECT_FALSE(capture.recording());
    EXPECT_FALSE(captured.deviceLost);
    ASSERT_GT(captured.rate, 0u);
    const double seconds = static_cast<double>(captured.samples.size()) / captured.rate;
    EXPECT_GT(seconds, 0.3) << "recorded " << captured.samples.size() << " frames at " << captured.rate;
    EXPECT_LT(seconds, 1.5);
    EXPECT_NEAR(frames / captured.rate, std::chrono::duration<double>(ended - began).count(), 0.05);
}

TEST(WasapiCapture, RefusesADeviceThatIsNotThere) {
    WasapiCapture capture;
    std::string problem;
    EXPECT_FALSE(capture.start("{0.0.1.00000000}.{no-such-microphone}", problem));
    EXPECT_EQ(problem, "no such input device: {0.0.1.00000000}.{no-such-microphone}");
    EXPECT_FALSE(capture.recording());
}

}  // namespace
}  // namespace rondu::audio::win32
