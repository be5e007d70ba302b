#pragma once
// Key sources take in their pending input on every read, because the Caps
// Lock wait reads the key state over and over without running the event
// loop. A tick makes about two hundred reads in a few microseconds, though:
// checking the input once per tick of the coarse clock (1–4 ms, read from
// the vDSO without a system call) hears the same keys without a poll per
// read. The event loop's notifier still takes input in as it arrives.
#include <time.h>

namespace rondu::platform::linux_ {

class DrainThrottle {
public:
    // True at most once per tick of the coarse clock.
    bool due() {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        if (now.tv_sec == last_.tv_sec && now.tv_nsec == last_.tv_nsec) return false;
        last_ = now;
        return true;
    }

private:
    timespec last_{-1, 0};
};

}  // namespace rondu::platform::linux_
