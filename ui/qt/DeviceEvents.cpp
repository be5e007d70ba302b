#include "ui/qt/DeviceEvents.h"

#include "ui/qt/CoreCall.h"

namespace rondu::ui::qt {

DeviceEvents::DeviceEvents(platform::linux_::LinuxSystem& system) {
    const int fd = system.deviceEventFd();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [&system] { callCore([&] { system.takeDeviceEvents(); }); });
}

}  // namespace rondu::ui::qt
