#pragma once
// The desktop's shell services on Linux, over Qt:
//  - the notification-area icon: QSystemTrayIcon, which speaks
//    StatusNotifierItem where a host is registered on the session bus and
//    XEmbed otherwise; its clicks go back as the mouse messages the Windows
//    shell would send (513 left press, 515 left double click, 516 right press).
//    It comes back to a new tray: Qt docks it in a new XEmbed tray itself,
//    and here it registers again with a StatusNotifierWatcher started anew;
//  - opening an address with the desktop's default program for its scheme
//    (QDesktopServices: the browser, the mail program for "mailto:").
#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/NotifyIconData.h"
#include "platform/linux/DesktopServices.h"

namespace rondu::ui::qt {

using platform::NotifyIconData;

// Where the icon's activity goes, supplied by the window toolkit.
struct TrayRoute {
    // A mouse message over the icon for the window the record names;
    // menuShownByHost: the tray host is showing the menu itself.
    std::function<void(std::uint32_t window, int message, bool menuShownByHost)> deliver;
    // The menu a StatusNotifierItem host shows on its own on a right click.
    std::function<QMenu*(std::uint32_t window)> hostMenu;
    std::function<QIcon(std::uint32_t icon)> icon;
};

class DesktopShell : public platform::linux_::DesktopServices {
public:
    explicit DesktopShell(TrayRoute route);
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    bool notifyIcon(std::uint32_t message, const NotifyIconData& data) override;
    void showNotice(const std::string& text) override;
    bool open(std::string_view target) override;
    bool moveToTrash(const std::string& path) override;

    // For tests: the icon while it is added (nullptr otherwise).
    QSystemTrayIcon* trayIcon() const { return tray_.get(); }

private:
    bool add(const NotifyIconData& data);
    void apply(const NotifyIconData& data);
    void followHosts();
    void activated(QSystemTrayIcon::ActivationReason reason);
    void deliver(int message, bool menuShownByHost);

    TrayRoute route_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QTimer> registerAgain_;  // started by a host's registration
    QMetaObject::Connection hostMenuShown_;
    std::uint32_t window_ = 0;
    bool reportsMessages_ = false;
    bool hostOpensMenu_ = false;
    bool toldNoTray_ = false;
};

}  // namespace rondu::ui::qt
