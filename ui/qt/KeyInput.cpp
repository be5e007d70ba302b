#include "ui/qt/KeyInput.h"

namespace rondu::ui::qt {

KeyInput::KeyInput(QtToolkit& toolkit, platform::linux_::LinuxSystem& system) {
    toolkit.letTimersRest([&system] { return system.keysQuiet(); });
    system.onKeysStirred([&toolkit] { toolkit.wakeTimers(); });
    system.onKeyPressed([&toolkit] { toolkit.keyPressed(); });
    system.onKeyReleased([&toolkit] { toolkit.keyReleased(); });
    const int fd = system.keyInputFd();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [&system] { system.takeKeyInput(); });
}

}  // namespace rondu::ui::qt
