#pragma once
// News of the output devices from the Linux system into Qt's event loop: a
// socket notifier on the system's device descriptor takes each piece in as
// it comes, and the system tells the core from there. Nothing runs while no
// device comes or goes.
#include <QSocketNotifier>
#include <memory>

#include "platform/linux/LinuxSystem.h"

namespace rondu::ui::qt {

class DeviceEvents {
public:
    explicit DeviceEvents(platform::linux_::LinuxSystem& system);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace rondu::ui::qt
