#include "tests/linux/desktop/DesktopHarness.h"


#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include <X11/Xlib.h>

namespace rondu::test {
namespace {

namespace fs = std::filesystem;

fs::path makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "rondu-desktop.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    const fs::path folder(pattern);
    // Two schemes, so the submenu has a checked and an unchecked entry.
    for (const char* scheme : {"IncrediMail", "Typewriter"}) fs::create_directories(folder / "sound" / scheme);
    fs::create_directories(folder / "config");
    return folder;
}

// Whether window sits inside another program's window (an XEmbed tray)
// rather than on the root, and the tray has mapped it: only then does a
// click at its place reach it.
bool docked(unsigned long window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    XWindowAttributes attributes{};
    return parent != 0 && parent != root && XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, int deadlineMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void runEventsFor(int ms) { waitUntil([] { return false; }, ms); }

bool xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

std::vector<QAction*> shown(QMenu* menu) {
    std::vector<QAction*> actions;
    for (QAction* action : menu->actions())
        if (action->isVisible()) actions.push_back(action);
    return actions;
}

std::string text(const QAction* action) { return shownText(action->text()); }

std::string shownText(const QString& caption) {
    QString shown = caption;
    // A key the caption does not hold stands after it: "立体声(&S)".
    static const QRegularExpression added(R"(\(&[^&]\)$)");
    shown.remove(added);
    QString plain;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&' && i + 1 < shown.size()) ++i;
        plain += shown[i];
    }
    return plain.toStdString();
}

DesktopTest::DesktopTest()
    : folder(makeFolder()),
      previous(fs::current_path()),
      shell({[this](std::uint32_t window, int message, bool byHost) { toolkit.trayMessage(window, message, byHost); },
             [this](std::uint32_t) { return toolkit.trayMenu(); },
             [this](std::uint32_t icon) { return toolkit.icon(icon); }}),
      linuxSystem(shell) {
    fs::current_path(folder);
    program.start();
}

DesktopTest::~DesktopTest() {
    if (!toolkit.ended()) program.icon().Unload();
    // The program's end asks the application to quit; with no exec() of its
    // own running here that stays set, and every event loop a later test
    // opens (a question's) would end at once. One short exec() clears it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    // Let the windows scheduled for deletion go before the next test.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::current_path(previous);
    fs::remove_all(folder);
}

unsigned long DesktopTest::trayWindow() const {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible() && docked(widget->winId()))
            return widget->winId();
    return 0;
}

bool DesktopTest::clickTray(int button, const std::function<bool()>& effect) {
    // A tray that is still laying out its icons may move ours away under
    // the pointer: a click that missed is sent again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        unsigned long window = 0;
        if (!waitUntil([&] { return (window = trayWindow()) != 0; })) return false;
        if (!xdotool("mousemove --window " + std::to_string(window) + " 8 8 click " + std::to_string(button)))
            return false;
        if (waitUntil(effect, 4000)) return true;
    }
    return false;
}

bool DesktopTest::chooseLanguage(const std::string& name) {
    for (QAction* entry : toolkit.actionOf(program.icon().menuEntry(app::SettingId::Language))->menu()->actions())
        if (text(entry) == name) {
            entry->trigger();
            return true;
        }
    return false;
}

}  // namespace rondu::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fputs("these tests need a desktop session: run them under scripts/desktop-session\n", stderr);
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
