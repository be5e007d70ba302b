// GoogleTest's Notification (which only its own threading tests use) for the
// win32 thread model of the 32-bit build, whose library has no std::mutex or
// std::condition_variable to make the stock one of. Included before
// GoogleTest's headers; GTEST_HAS_NOTIFICATION_ tells them it is here.
#pragma once
#include <atomic>

namespace testing::internal {
class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    void Notify() { notified_.store(true); }
    void WaitForNotification() const
    {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};
} // namespace testing::internal
