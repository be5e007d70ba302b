#pragma once
// The settings window's desktop tests: the program on the real desktop with
// its settings window open, found by the names its controls carry.
#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/packs/PackFixtures.h"
#include "ui/qt/PanelWindow.h"

namespace rondu::test {

namespace fs = std::filesystem;

class SettingsDesktop : public DesktopTest {
protected:
    SettingsDesktop() {
        QAction* entry = toolkit.actionOf(program.icon().mnuSettings);
        if (entry) entry->trigger();
    }
    ui::qt::PanelWindow* window() { return toolkit.panelWindow(); }
    template <typename Widget>
    Widget* find(const char* name) {
        return window() ? window()->findChild<Widget*>(name) : nullptr;
    }
    // Shows the page that holds widget, as a click on its tab would.
    void reveal(QWidget* widget) {
        auto* pages = find<QTabWidget>("Pages");
        if (!pages || !widget) return;
        for (int p = 0; p < pages->count(); ++p)
            if (pages->widget(p)->isAncestorOf(widget)) pages->setCurrentIndex(p);
    }
    std::string message() {
        auto* label = find<QLabel>("Message");
        return label && label->isVisible() ? label->text().toStdString() : std::string();
    }
    std::string settings() {
        std::ifstream in(folder / "config/sound.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool settingsHave(const std::string& line) { return settings().find(line + "\r\n") != std::string::npos; }
    // Dropped as a file manager drops them: a list of file addresses.
    void dropOnWindow(const std::vector<fs::path>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const fs::path& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &drop);
    }
    // A Mechvibes pack: one file per key, the five keys a scheme needs.
    fs::path mechvibesFolder(const std::string& name, double hertz) {
        const fs::path pack = folder.parent_path() / (folder.filename().string() + "-" + name);
        fs::create_directories(pack);
        std::string defines;
        for (const char* code : {"30", "57", "28", "14", "15"}) {
            writeTone((pack / (std::string("key") + code + ".wav")).string(), hertz += 100);
            defines += std::string(defines.empty() ? "" : ", ") + "\"" + code + "\": \"key" + code + ".wav\"";
        }
        std::ofstream(pack / "config.json") << R"({"id": "x", "name": ")" << name
                                            << R"(", "key_define_type": "multi", "defines": {)" << defines << "}}";
        created_.push_back(pack);
        return pack;
    }
    std::vector<std::string> soundFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "sound")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool imported(const std::string& scheme) { return fs::exists(folder / "sound" / scheme / "letter.wav"); }
    ~SettingsDesktop() override {
        for (const fs::path& path : created_) fs::remove_all(path);
    }
    std::vector<fs::path> created_;
};

}  // namespace rondu::test
