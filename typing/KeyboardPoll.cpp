#include "typing/KeyboardPoll.h"

#include <array>
#include <initializer_list>

#include "platform/System.h"

namespace rondu::typing {
namespace {

constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_F12 = 123;

enum class Sound { None, Letter, Space, Enter, Backspace, Bell };

struct SingleKey {
    int code;
    Sound sound;
};

// Keys that sound whenever they were pressed, in the order they are read.
constexpr std::array<SingleKey, 17> kControlKeys{{
    {8, Sound::Backspace}, {9, Sound::Bell},  {13, Sound::Enter}, {VK_SHIFT, Sound::Bell},
    {VK_CONTROL, Sound::None}, {18, Sound::None}, {19, Sound::Bell}, {27, Sound::Bell},
    {32, Sound::Space},    {35, Sound::Bell}, {36, Sound::Bell},  {37, Sound::None},
    {39, Sound::None},     {38, Sound::None}, {40, Sound::None},  {45, Sound::Bell},
    {46, Sound::Bell},
}};
constexpr std::array<int, 11> kPunctuation{186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
constexpr std::array<int, 5> kKeypadOperators{106, 111, 107, 109, 110};
constexpr std::array<int, 5> kLockAndPagingKeys{144, 145, 42, 33, 34};
constexpr std::array<int, 10> kKeypadDigits{97, 98, 99, 100, 101, 102, 103, 104, 105, 96};
constexpr std::array<int, 10> kDigits{49, 50, 51, 52, 53, 54, 55, 56, 57, 48};

bool pressed(std::int32_t word) { return (word & 1) != 0; }

class Tick {
public:
    Tick(platform::System& system, TypingTarget& target) : system_(system), target_(target) {}

    void run() {
        shiftState_ = read(VK_SHIFT);
        for (int code = 65; code <= 90; ++code) letter(code);
        for (int code : kDigits) shifted(code);
        for (const SingleKey& key : kControlKeys) single(key.code, key.sound);
        for (int code : kPunctuation) shifted(code);
        for (int code : kKeypadOperators) single(code, Sound::Letter);
        for (int code = 112; code <= 122; ++code) single(code, Sound::Bell);
        functionKey12();
        for (int code : kLockAndPagingKeys) single(code, Sound::Bell);
        for (int code : kKeypadDigits) single(code, Sound::Letter);
    }

private:
    // Widened with its sign, as the poll keeps every word in a 32-bit local.
    std::int32_t read(int code) { return system_.getAsyncKeyState(code); }
    bool shiftHeld() const { return shiftState_ != 0; }

    void play(Sound sound) {
        switch (sound) {
            case Sound::None: break;
            case Sound::Letter: target_.PlayLetter(); break;
            case Sound::Space: target_.PlaySpace(); break;
            case Sound::Enter: target_.PlayEnter(); break;
            case Sound::Backspace: target_.PlayBackspace(); break;
            case Sound::Bell: target_.PlayBell(); break;
        }
    }

    // Upper case (Shift or Caps Lock, not both) takes the first test, lower
    // case the second. Every side asks the tracker, with no short cut, so
    // the tracker sees a Caps Lock press wherever it happens in the tick.
    void letter(int code) {
        const bool down = pressed(read(code));
        const bool shift = shiftHeld();
        const bool upperOn = (target_.capsState() == -1) & !shift & down;
        const bool upperShift = (target_.capsState() == 0) & shift & down;
        if (upperOn | upperShift) target_.PlayLetter();
        const bool lowerOff = (target_.capsState() == 0) & !shift & down;
        const bool lowerShift = (target_.capsState() == -1) & shift & down;
        if (lowerOff | lowerShift) target_.PlayLetter();
    }

    void shifted(int code) {
        const bool down = pressed(read(code));
        if (!shiftHeld() && down) target_.PlayLetter();
        if (shiftHeld() && down) target_.PlayLetter();
    }

    void single(int code, Sound sound) {
        if (pressed(read(code))) play(sound);
    }

    // F12 rings the bell; Ctrl+Shift+F12 rings it under the old setting and
    // then switches sounds off or on. Shift+F12 alone does nothing.
    void functionKey12() {
        const std::int32_t f12 = read(VK_F12);
        if (!shiftHeld() && pressed(f12)) target_.PlayBell();
        const std::int32_t control = read(VK_CONTROL);
        if (shiftHeld() && control != 0 && pressed(f12)) {
            target_.PlayBell();
            std::int16_t& soundYes = target_.soundYes();
            soundYes = soundYes == 1 ? 0 : 1;
        }
    }

    platform::System& system_;
    TypingTarget& target_;
    std::int32_t shiftState_ = 0;
};

}  // namespace

void runKeyboardPoll(platform::System& system, TypingTarget& target) { Tick(system, target).run(); }

}  // namespace rondu::typing
