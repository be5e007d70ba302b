#pragma once
// A slim reader/writer lock held exclusively for a scope: the lock of the
// player's and the recording's threads, which the i686 build's threading
// model (mingw-w64's win32 threads) has no std::mutex for.
#include <windows.h>

namespace rondu::base {

class SrwLock {
public:
    explicit SrwLock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~SrwLock() { ReleaseSRWLockExclusive(&lock_); }
    SrwLock(const SrwLock&) = delete;
    SrwLock& operator=(const SrwLock&) = delete;

private:
    SRWLOCK& lock_;
};

}  // namespace rondu::base
