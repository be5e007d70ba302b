#pragma once
// Where the Linux system backend gets the global key state from. A source
// hears every key of the desktop, whichever program has the focus, and keeps
// it as the words the program's keyboard poll expects.
//
// What every source shares lives here: the key-state words, the three lock
// toggles, and the reads, which take pending input in first (at most once
// per tick of the coarse clock, see DrainThrottle). A source supplies only
// how input arrives: a descriptor for the event loop and the take-in, and
// how it starts and stops listening to the mouse buttons.
#include <cstdint>

#include "platform/linux/DrainThrottle.h"
#include "platform/linux/KeyStateWords.h"

namespace rondu::platform::linux_ {

class KeySource {
public:
    virtual ~KeySource() = default;

    // Readable while the source has input to take in, for an event-loop
    // notifier, which then calls processPending.
    virtual int pollFd() const = 0;
    // Takes in the pending input without blocking.
    virtual void processPending() = 0;

    // The Windows key-state word of a virtual-key code: bit 15 while down, bit 0 set by a press and
    // cleared by the next read of that code. The program's Caps Lock wait reads the key over and
    // over without running the event loop, so every read may take input in.
    std::int16_t asyncKeyState(int virtualKey);
    // Bit 0: the toggle of Caps Lock / Num Lock / Scroll Lock; 0 for any other code.
    std::int16_t keyState(int virtualKey);
    // As far as the input taken in so far tells (neither takes input in):
    // whether any key is down, and how many new presses and releases there were.
    bool anyKeyDown() const { return words_.anyDown(); }
    std::uint64_t presses() const { return words_.presses(); }
    std::uint64_t releases() const { return words_.releases(); }

    // While followed, the left, right and middle mouse buttons are keys too
    // (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON); while not (at first) the source
    // does not listen to them at all. Stopping lets go of the buttons held,
    // whose releases it will no longer hear.
    void followButtons(bool on);

protected:
    // Starts or stops taking button input in; called only on a change.
    virtual void listenToButtons(bool on) = 0;
    // Input already queued may still hold button events after the source
    // stopped listening: they are dropped by this.
    bool buttonsFollowed() const { return buttonsFollowed_; }

    // One physical key of one device, for the words: keys of different
    // keyboards are different keys, so one keyboard's release does not end
    // another's hold, and a vanished keyboard's keys are one range.
    static int keyId(int device, int code);
    static int lastKeyId(int device) { return keyId(device + 1, 0) - 1; }

    KeyStateWords words_;
    bool capsLock_ = false;
    bool numLock_ = false;
    bool scrollLock_ = false;

private:
    DrainThrottle readThrottle_;
    bool buttonsFollowed_ = false;
};

}  // namespace rondu::platform::linux_
