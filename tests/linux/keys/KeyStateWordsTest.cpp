#include "platform/linux/KeyStateWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"

namespace rondu::platform::linux_ {
namespace {

constexpr std::int16_t kUp = 0;
constexpr std::int16_t kTapped = 1;
constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t kPressedAndDown = static_cast<std::int16_t>(0x8001);

// Physical keys of one source; the numbers only have to differ.
constexpr int kKeyA = 30;
constexpr int kKeyB = 48;
constexpr int kLeftShift = 42;
constexpr int kRightShift = 54;
constexpr int kKeypad1 = 79;

struct Step {
    enum Kind { Press, Release, ReleaseKeys, Read, State, Releases } kind;
    int a;
    int b = 0;
    std::int16_t expected = 0;
};
Step press(int key, int virtualKey) { return {Step::Press, key, virtualKey}; }
Step release(int key) { return {Step::Release, key}; }
Step releaseKeys(int first, int last) { return {Step::ReleaseKeys, first, last}; }
Step read(int virtualKey, std::int16_t expected) { return {Step::Read, virtualKey, 0, expected}; }
// Whether any key is down, and the new presses so far.
Step state(bool anyDown, int presses) { return {Step::State, anyDown, presses}; }
// The codes gone up so far.
Step releases(int count) { return {Step::Releases, count}; }

struct Case {
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyStateWordsCase : public ::testing::TestWithParam<Case> {};

TEST_P(KeyStateWordsCase, ReadsGiveTheWords) {
    KeyStateWords words;
    int readNumber = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Press: words.press(step.a, step.b); break;
            case Step::Release: words.release(step.a); break;
            case Step::ReleaseKeys: words.releaseKeys(step.a, step.b); break;
            case Step::Read:
                ++readNumber;
                EXPECT_EQ(words.read(step.a), step.expected) << "read " << readNumber << " of code " << step.a;
                break;
            case Step::State:
                EXPECT_EQ(words.anyDown(), step.a != 0) << "after read " << readNumber;
                EXPECT_EQ(words.presses(), static_cast<std::uint64_t>(step.b)) << "after read " << readNumber;
                break;
            case Step::Releases:
                EXPECT_EQ(words.releases(), static_cast<std::uint64_t>(step.a)) << "after read " << readNumber;
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStateWordsCase,
    ::testing::Values(
        Case{"TapBetweenReads",
             {state(false, 0), read(VK_A, kUp), press(kKeyA, VK_A), state(true, 1), release(kKeyA), state(false, 1),
              read(VK_A, kTapped), read(VK_A, kUp)}},
        Case{"TwoTapsGiveOneBit",
             {press(kKeyA, VK_A), release(kKeyA), press(kKeyA, VK_A), release(kKeyA), read(VK_A, kTapped),
              read(VK_A, kUp)}},
        Case{"HeldKey",
             {press(kKeyA, VK_A), read(VK_A, kPressedAndDown), read(VK_A, kDown), read(VK_A, kDown),
              release(kKeyA), read(VK_A, kUp)}},
        Case{"OtherCodesUntouched",
             {press(kKeyA, VK_A), read('B', kUp), release(kKeyA), read(VK_A, kTapped)}},
        Case{"ReleaseWithoutPress",
             {release(kKeyA), read(VK_A, kUp), press(kKeyA, VK_A), release(kKeyA), release(kKeyA),
              read(VK_A, kTapped), read(VK_A, kUp)}},
        Case{"AutoRepeatIsNoNewPress",
             {press(kKeyA, VK_A), read(VK_A, kPressedAndDown), press(kKeyA, VK_A), press(kKeyA, VK_A),
              read(VK_A, kDown), state(true, 1), release(kKeyA), read(VK_A, kUp)}},
        Case{"BothShiftsFoldIntoOneCode",
             {press(kLeftShift, VK_SHIFT), press(kRightShift, VK_SHIFT), release(kLeftShift),
              read(VK_SHIFT, kPressedAndDown), release(kRightShift), read(VK_SHIFT, kUp)}},
        Case{"SecondShiftPressedWhileFirstHeld",
             {press(kLeftShift, VK_SHIFT), read(VK_SHIFT, kPressedAndDown), press(kRightShift, VK_SHIFT),
              read(VK_SHIFT, kPressedAndDown)}},
        // Num Lock switched off while keypad 1 is held: the repeat keeps its
        // first meaning and the release lets go of that code.
        Case{"ReleasedAsTheCodeItWentDownAs",
             {press(kKeypad1, VK_NUMPAD1), press(kKeypad1, VK_END), read(VK_END, kUp), release(kKeypad1),
              read(VK_NUMPAD1, kTapped), read(VK_END, kUp)}},
        Case{"DeviceGoneReleasesItsKeys",
             {press(256 + kKeyA, VK_A), press(512 + kKeyB, 'B'), press(512 + kKeyA, VK_A),
              releaseKeys(512, 767), read(VK_A, kPressedAndDown), read('B', kTapped), state(true, 3),
              release(256 + kKeyA), state(false, 3), read(VK_A, kUp)}},
        // A code goes up when its last key does; a key never down, a repeat
        // and a held key of another code count for nothing.
        Case{"ReleasesCountCodesGoingUp",
             {release(kKeyA), releases(0), press(kLeftShift, VK_SHIFT), press(kRightShift, VK_SHIFT),
              press(kKeyA, VK_A), press(kKeyA, VK_A), release(kLeftShift), releases(0), release(kRightShift),
              releases(1), release(kKeyA), releases(2), press(256 + kKeyA, VK_A), press(256 + kKeyB, 'B'),
              releaseKeys(256, 511), releases(4)}},
        Case{"CodesOutOfRangeIgnored",
             {press(1, 0), press(2, 256), press(3, -5), state(false, 0), read(0, kUp), read(256, kUp), read(-5, kUp),
              release(1), release(2), release(3)}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace rondu::platform::linux_
