#pragma once
// Requests from later starts of the program into Qt's event loop: a socket
// notifier on the one-copy socket (platform/linux/SingleInstance) reads
// every request as it arrives and hands each that asks for the settings
// window to the program. A copy without the socket hears none.
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "platform/linux/SingleInstance.h"

namespace rondu::ui::qt {

class InstanceRequests {
public:
    InstanceRequests(platform::linux_::SingleInstance& instance, std::function<void()> openSettings);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace rondu::ui::qt
