#pragma once
// A toolkit for tests: keeps windows, timers and popups as plain records and
// lets the test drive them (fire ticks, send tray messages, pump events).
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/Toolkit.h"

namespace rondu::ui::fake {

struct PopupRecord {
    const MenuItem* menu;
    int flags;
    const MenuItem* defaultEntry;
};

class FakeToolkit : public Toolkit {
public:
    // Toolkit
    WindowHandle createWindow(Form& form) override;
    void setWindowVisible(Form& form, bool visible) override;
    void destroyWindow(Form& form) override;
    std::uint32_t windowIcon(Form&) override { return kIconHandle; }
    std::uint32_t dimmedWindowIcon(Form&) override { return kDimmedIconHandle; }
    void startTimer(Timer& timer) override { timers.insert(&timer); }
    void stopTimer(Timer& timer) override;
    void setKeyPressTicks(Timer& timer, bool on) override;
    void setKeyReleaseTicks(Timer& timer, bool on) override;
    void menuChanged(const MenuItem&) override { ++menuChanges; }
    void controlChanged(Form& form, const Control& control) override {
        windowLog.push_back("caption " + form.name() + " " + control.name + " " + std::to_string(control.index));
    }
    void popupMenu(Form& owner, MenuItem& menu, int flags, const MenuItem* defaultEntry) override;
    void showPanel(PanelModel& model) override;
    std::string choosePack(const std::string& caption) override;
    bool confirm(const std::string& caption, const std::string& question) override;

    // Probe
    static constexpr std::uint32_t kIconHandle = 0x4D2;
    static constexpr std::uint32_t kDimmedIconHandle = 0x4D3;
    void fireTick();                                  // every running timer once
    void sendTrayMessage(Form& window, int message);  // mouse move with X = message * 15
    void pressKey();    // a new key press, as the system reports it
    void releaseKey();  // a key release, as the system reports it
    bool windowExists(const Form& form) const { return windows.count(&form) != 0; }
    // The user moves the highlight of a row's list, as a real window tells it.
    void highlight(const std::string& row, const std::string& item);
    bool windowShown(const Form& form) const;

    std::map<const Form*, bool> windows;  // live native windows and whether shown
    std::vector<std::string> windowLog;   // "create frmAbout", "show frmAbout", ...
    std::set<Timer*> timers;
    std::set<Timer*> keyPressTimers;      // the timers that tick on key presses
    std::vector<std::string> keyPressLog;  // "on" / "off", in order
    std::set<Timer*> keyReleaseTimers;      // the timers that also tick on key releases
    std::vector<std::string> keyReleaseLog;  // "on" / "off", in order
    std::vector<PopupRecord> popups;
    int menuChanges = 0;
    // The settings window: the model shown, how often it was shown, how often
    // the model asked for it to be drawn again; the picker's and the
    // question's scripted answers and what they were asked.
    PanelModel* panel = nullptr;
    int panelShows = 0;
    int panelRedraws = 0;
    std::string packChoice;
    std::vector<std::string> pickerCaptions;
    bool confirmAnswer = true;
    std::vector<std::string> questions;
    int pumps = 0;
    bool quitCalled = false;
    std::function<void()> onPump;  // what happens while events are pumped

protected:
    void pumpEvents() override;
    void quit() override;

private:
    WindowHandle nextHandle_ = 0x100;
};

}  // namespace rondu::ui::fake
