#include "ui/qt/InstanceRequests.h"

#include <utility>

namespace rondu::ui::qt {

InstanceRequests::InstanceRequests(platform::linux_::SingleInstance& instance, std::function<void()> openSettings) {
    const int fd = instance.requestFd();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [&instance, open = std::move(openSettings)] {
                         for (int n = instance.takeRequests(); n > 0; --n) open();
                     });
}

}  // namespace rondu::ui::qt
