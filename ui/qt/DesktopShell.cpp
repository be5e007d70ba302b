#include "ui/qt/DesktopShell.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDesktopServices>
#include <QFile>
#include <QDir>
#include <QUrl>
#include <cstring>

#include "base/Diagnostics.h"

namespace rondu::ui::qt {

using namespace platform;  // the tray record and its messages
namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

// The same question Qt asks before it uses StatusNotifierItem for the icon.
bool statusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusInterface watcher(kWatcher, kWatcherPath, kWatcher, bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

QString tipOf(const NotifyIconData& data) {
    return QString::fromUtf8(data.szTip, static_cast<qsizetype>(strnlen(data.szTip, sizeof data.szTip)));
}

}  // namespace

DesktopShell::DesktopShell(TrayRoute route) : route_(std::move(route)) {}

DesktopShell::~DesktopShell() { QObject::disconnect(hostMenuShown_); }

bool DesktopShell::notifyIcon(std::uint32_t message, const NotifyIconData& data) {
    switch (message) {
    case NIM_ADD:
        return add(data);
    case NIM_MODIFY:
        if (!tray_) return false;
        apply(data);
        return true;
    case NIM_DELETE:
        if (!tray_) return false;
        QObject::disconnect(hostMenuShown_);
        registerAgain_.reset();
        tray_->hide();
        tray_.reset();
        return true;
    default:
        return false;
    }
}

bool DesktopShell::add(const NotifyIconData& data) {
    if (tray_) return false;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!toldNoTray_)
            base::report("rondu: no notification area (system tray) on this desktop; running without an icon,"
                                     " Ctrl+Shift+F12 still switches the sounds");
        toldNoTray_ = true;
        return false;
    }
    window_ = data.hWnd;
    tray_ = std::make_unique<QSystemTrayIcon>();
    apply(data);

    // A StatusNotifierItem host shows the menu on its own and never reports
    // the right click: the menu about to show is the right press. The same
    // holds on XEmbed if Qt pops the menu itself, so the Context activation
    // is then left out either way.
    hostOpensMenu_ = statusNotifierHostRegistered() && route_.hostMenu;
    if (hostOpensMenu_) {
        if (QMenu* menu = route_.hostMenu(window_)) {
            tray_->setContextMenu(menu);
            hostMenuShown_ = QObject::connect(menu, &QMenu::aboutToShow, tray_.get(),
                                              [this] { deliver(kRightButtonDown, true); });
        } else {
            hostOpensMenu_ = false;
        }
        followHosts();
    }
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    tray_->show();
    return true;
}

// A watcher started anew (the panel restarted) knows no items: Qt tries to
// register with it as its name appears, before it has its object, and so
// the icon is gone for good. A host registering with a watcher is the
// moment the item can be registered: the icon is shown again then, once
// the signal's dispatch is over. Told by the bus, never polled.
void DesktopShell::followHosts() {
    registerAgain_ = std::make_unique<QTimer>();
    registerAgain_->setSingleShot(true);
    registerAgain_->setInterval(0);
    QObject::connect(registerAgain_.get(), &QTimer::timeout, registerAgain_.get(), [this] {
        if (!tray_) return;
        tray_->hide();
        tray_->show();
    });
    QDBusConnection::sessionBus().connect(QString(), kWatcherPath, kWatcher, "StatusNotifierHostRegistered",
                                          registerAgain_.get(), SLOT(start()));
}

void DesktopShell::apply(const NotifyIconData& data) {
    if (data.uFlags & NIF_ICON) tray_->setIcon(route_.icon ? route_.icon(data.hIcon) : QIcon());
    if (data.uFlags & NIF_TIP) tray_->setToolTip(tipOf(data));
    if (data.uFlags & NIF_MESSAGE) reportsMessages_ = true;
}

void DesktopShell::activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        deliver(kLeftButtonDown, false);
        break;
    case QSystemTrayIcon::DoubleClick:
        deliver(kLeftButtonDoubleClick, false);
        break;
    case QSystemTrayIcon::Context:
        if (!hostOpensMenu_) deliver(kRightButtonDown, false);
        break;
    case QSystemTrayIcon::MiddleClick:
        deliver(kMiddleButtonDown, false);
        break;
    case QSystemTrayIcon::Unknown:
        break;
    }
}

void DesktopShell::deliver(int message, bool menuShownByHost) {
    if (reportsMessages_ && route_.deliver) route_.deliver(window_, message, menuShownByHost);
}

void DesktopShell::showNotice(const std::string& text) {
    if (tray_) tray_->showMessage("Rondu", QString::fromStdString(text), QSystemTrayIcon::Warning);
}

bool DesktopShell::open(std::string_view target) {
    const QString text = QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size()));
    const QUrl url = QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopShell::moveToTrash(const std::string& path) {
    return QFile::moveToTrash(QString::fromStdString(path));
}

}  // namespace rondu::ui::qt
