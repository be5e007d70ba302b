#include "typing/KeyboardPoll.h"

#include <array>
#include <bitset>
#include <initializer_list>

#include "platform/System.h"
#include "platform/VirtualKeys.h"

namespace rondu::typing {
namespace {

using namespace platform;  // the virtual-key codes

using Sound = KeyClass;

struct SingleKey {
    int code;
    Sound sound;
};

// Keys that sound whenever they were pressed, in the order they are read.
constexpr std::array<SingleKey, 17> kControlKeys{{
    {VK_BACK, Sound::Backspace}, {VK_TAB, Sound::Bell},   {VK_RETURN, Sound::Enter}, {VK_SHIFT, Sound::Bell},
    {VK_CONTROL, Sound::None},   {VK_MENU, Sound::None},  {VK_PAUSE, Sound::Bell},   {VK_ESCAPE, Sound::Bell},
    {VK_SPACE, Sound::Space},    {VK_END, Sound::Bell},   {VK_HOME, Sound::Bell},    {VK_LEFT, Sound::None},
    {VK_RIGHT, Sound::None},     {VK_UP, Sound::None},    {VK_DOWN, Sound::None},    {VK_INSERT, Sound::Bell},
    {VK_DELETE, Sound::Bell},
}};
constexpr std::array<int, 11> kPunctuation{VK_OEM_1, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS,
                                           VK_OEM_PERIOD, VK_OEM_2, VK_OEM_3, VK_OEM_4,
                                           VK_OEM_5, VK_OEM_6, VK_OEM_7};
constexpr std::array<int, 5> kKeypadOperators{VK_MULTIPLY, VK_DIVIDE, VK_ADD, VK_SUBTRACT, VK_DECIMAL};
constexpr std::array<int, 5> kLockAndPagingKeys{VK_NUMLOCK, VK_SCROLL, VK_PRINT, VK_PRIOR, VK_NEXT};
constexpr std::array<int, 10> kKeypadDigits{VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5,
                                            VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_NUMPAD0};
constexpr std::array<int, 10> kDigits{VK_1, VK_2, VK_3, VK_4, VK_5, VK_6, VK_7, VK_8, VK_9, VK_0};

// Shift, Ctrl and Alt with their left and right keys. Wine sets bit 0 only
// in the words of the side keys, never in Shift's, Ctrl's and Alt's own, so
// only those tell of a modifier pressed and let go between two reads.
struct Modifier {
    int code, left, right;
};
constexpr Modifier kShiftKeys{VK_SHIFT, VK_LSHIFT, VK_RSHIFT}, kCtrlKeys{VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    kAltKeys{VK_MENU, VK_LMENU, VK_RMENU};

bool pressed(std::int32_t word) { return (word & 1) != 0; }
bool downNow(std::int32_t word) { return (word & 0x8000) != 0; }

// Every key of the lists above, and Caps Lock, which only the tracker reads:
// a key of a scheme's own files outside them is read at the end of a tick.
std::bitset<256> keysOfThePoll() {
    std::bitset<256> keys;
    for (int code = VK_A; code <= VK_Z; ++code) keys.set(code);
    for (int code = VK_F1; code <= VK_F12; ++code) keys.set(code);
    for (const SingleKey& key : kControlKeys) keys.set(key.code);
    auto setAll = [&keys](const auto& codes) {
        for (int code : codes) keys.set(code);
    };
    setAll(kPunctuation), setAll(kDigits), setAll(kKeypadDigits), setAll(kKeypadOperators);
    setAll(kLockAndPagingKeys);
    keys.set(VK_CAPITAL);
    return keys;
}

class Tick {
public:
    Tick(platform::System& system, TypingTarget& target, KeysDown& keysDown)
        : system_(system), target_(target), keysDown_(keysDown) {}

    void run() {
        shiftState_ = readKey(VK_SHIFT, Sound::Bell);
        for (int code = VK_A; code <= VK_Z; ++code) letter(code);
        for (int code : kDigits) shifted(code);
        for (const SingleKey& key : kControlKeys) single(key.code, key.sound);
        for (int code : kPunctuation) shifted(code);
        for (int code : kKeypadOperators) single(code, Sound::Letter);
        for (int code = VK_F1; code <= VK_F11; ++code) single(code, Sound::Bell);
        functionKey12();
        for (int code : kLockAndPagingKeys) single(code, Sound::Bell);
        for (int code : kKeypadDigits) single(code, Sound::Letter);
        static const std::bitset<256> polled = keysOfThePoll();
        for (int code : target_.extraKeys())
            if (code > 0 && code < 256 && !polled[code]) single(code, Sound::None);
        if (!hotkey_.isDefault() && !polled[hotkey_.key] && !readThisTick_[hotkey_.key])
            single(hotkey_.key, Sound::None);
        if (target_.readsMouseButtons())
            for (int code : kMouseButtons) single(code, Sound::Mouse);
    }

private:
    // Widened with its sign, as the poll keeps every word in a 32-bit local.
    // A word peeked at before the key's turn is that turn's read, so the peek
    // takes no press from it.
    std::int32_t read(int code) {
        if (peeked_[code]) {
            peeked_.reset(code);
            return peekedWords_[code];
        }
        return noteModifier(code, system_.getAsyncKeyState(code));
    }
    std::int32_t peek(int code) {
        if (!peeked_[code]) {
            peekedWords_[code] = noteModifier(code, system_.getAsyncKeyState(code));
            peeked_.set(code);
        }
        return peekedWords_[code];
    }
    // A read that finds a modifier down or pressed counts for a hotkey of the
    // user's own until its key's next read, whenever in the tick each falls.
    std::int32_t noteModifier(int code, std::int32_t word) {
        if (!hotkey_.isDefault() && word != 0 && (code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU))
            keysDown_.modifiersSeen.set(code);
        return word;
    }
    bool shiftHeld() const { return shiftState_ != 0; }

    // A key's first read in the tick also tells whether it went up since the
    // previous tick: down then, not down now.
    std::int32_t readKey(int code, Sound sound) {
        const std::int32_t word = read(code);
        if (!readThisTick_[code]) {
            readThisTick_.set(code);
            if (keysDown_.down[code] && !downNow(word)) target_.keyReleased(code, sound);
            keysDown_.down[code] = downNow(word);
        }
        return word;
    }

    // Upper case (Shift or Caps Lock, not both) takes the first test, lower
    // case the second. Every side asks the tracker, with no short cut, so
    // the tracker sees a Caps Lock press wherever it happens in the tick.
    void letter(int code) {
        const std::int32_t word = readKey(code, Sound::Letter);
        if (takenByHotkey(code, word)) return;
        const bool down = pressed(word);
        const bool shift = shiftHeld();
        const bool upperOn = (target_.capsState() == -1) & !shift & down;
        const bool upperShift = (target_.capsState() == 0) & shift & down;
        if (upperOn | upperShift) target_.keyPressed(code, Sound::Letter);
        const bool lowerOff = (target_.capsState() == 0) & !shift & down;
        const bool lowerShift = (target_.capsState() == -1) & shift & down;
        if (lowerOff | lowerShift) target_.keyPressed(code, Sound::Letter);
    }

    void shifted(int code) {
        const std::int32_t word = readKey(code, Sound::Letter);
        if (takenByHotkey(code, word)) return;
        const bool down = pressed(word);
        if (!shiftHeld() && down) target_.keyPressed(code, Sound::Letter);
        if (shiftHeld() && down) target_.keyPressed(code, Sound::Letter);
    }

    // Shift's first read, at the start of the tick, takes its press bit, so
    // its bell rings only for a press between its two reads. A press the
    // first read took is still a press of the key itself (classless), for a
    // file of its own.
    void single(int code, Sound sound) {
        const std::int32_t word = readKey(code, sound);
        if (takenByHotkey(code, word)) return;
        if (pressed(word)) target_.keyPressed(code, sound);
        else if (code == VK_SHIFT && pressed(shiftState_)) target_.keyPressed(code, Sound::None);
    }

    // F12 rings the bell; Ctrl+Shift+F12 rings it under the old setting and
    // then switches sounds off or on. Shift+F12 alone does nothing. With a
    // hotkey of the user's own F12 is a function key like the others.
    void functionKey12() {
        if (!hotkey_.isDefault()) return single(VK_F12, Sound::Bell);
        const std::int32_t f12 = readKey(VK_F12, Sound::Bell);
        if (!shiftHeld() && pressed(f12)) target_.keyPressed(VK_F12, Sound::Bell);
        const std::int32_t control = read(VK_CONTROL);
        if (shiftHeld() && control != 0 && pressed(f12)) {
            switchSounds(VK_F12);
        }
    }

    // The bell under the old setting, then the switch.
    void switchSounds(int code) {
        target_.keyPressed(code, Sound::Bell);
        std::int16_t& soundYes = target_.soundYes();
        soundYes = soundYes == 1 ? 0 : 1;
    }

    // A hotkey of the user's own: while its modifiers are held (down, or
    // pressed since the key's last read, as Ctrl counts for Ctrl+Shift+F12)
    // its key plays nothing of its own; a press switches sounds. A chord let
    // go before a late tick reads its key still counts.
    bool takenByHotkey(int code, std::int32_t word) {
        if (hotkey_.isDefault() || code != hotkey_.key) return false;
        // Each modifier is looked at on each read of the key, so that the
        // side keys' bit 0 never tells of a press from before the last one.
        const bool shift = !hotkey_.shift || heldSinceKeyRead(kShiftKeys);
        const bool ctrl = !hotkey_.ctrl || heldSinceKeyRead(kCtrlKeys);
        const bool alt = !hotkey_.alt || heldSinceKeyRead(kAltKeys);
        keysDown_.modifiersSeen.reset();
        if (!(shift && ctrl && alt)) return false;
        if (pressed(word)) switchSounds(code);
        return true;
    }

    // Shift was read at the start of the tick; Ctrl and Alt are peeked at.
    bool heldSinceKeyRead(const Modifier& modifier) {
        const bool now = modifier.code == VK_SHIFT ? shiftHeld() : peek(modifier.code) != 0;
        const std::int32_t left = system_.getAsyncKeyState(modifier.left);
        const std::int32_t right = system_.getAsyncKeyState(modifier.right);
        return now || left != 0 || right != 0 || keysDown_.modifiersSeen[modifier.code];
    }

    platform::System& system_;
    TypingTarget& target_;
    KeysDown& keysDown_;
    const Hotkey& hotkey_ = target_.hotkey();
    std::bitset<256> readThisTick_;
    std::bitset<256> peeked_;
    std::array<std::int32_t, 256> peekedWords_{};
    std::int32_t shiftState_ = 0;
};

}  // namespace

void runKeyboardPoll(platform::System& system, TypingTarget& target, KeysDown& keysDown) {
    Tick(system, target, keysDown).run();
}

}  // namespace rondu::typing
