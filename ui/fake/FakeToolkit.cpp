#include "ui/fake/FakeToolkit.h"

namespace rondu::ui::fake {

WindowHandle FakeToolkit::createWindow(Form& form) {
    windows[&form] = false;
    windowLog.push_back("create " + form.name());
    return nextHandle_++;
}

void FakeToolkit::setWindowVisible(Form& form, bool visible) {
    windows[&form] = visible;
    windowLog.push_back((visible ? "show " : "hide ") + form.name());
}

void FakeToolkit::destroyWindow(Form& form) {
    windows.erase(&form);
    windowLog.push_back("destroy " + form.name());
}

void FakeToolkit::showPanel(PanelModel& model) {
    if (panel != &model) model.onChange = [this] { ++panelRedraws; };
    panel = &model;
    ++panelShows;
}

void FakeToolkit::highlight(const std::string& row, const std::string& item) {
    if (panel) panel->select(row, item);
}

std::string FakeToolkit::choosePack(const std::string& caption) {
    pickerCaptions.push_back(caption);
    return packChoice;
}

bool FakeToolkit::confirm(const std::string&, const std::string& question) {
    questions.push_back(question);
    return confirmAnswer;
}

void FakeToolkit::popupMenu(Form&, MenuItem& menu, int flags, const MenuItem* defaultEntry) {
    popups.push_back({&menu, flags, defaultEntry});
}

void FakeToolkit::fireTick() {
    // Copy: a tick may unload the window and stop its timer.
    const std::vector<Timer*> running(timers.begin(), timers.end());
    for (Timer* timer : running)
        if (timers.count(timer)) timer->fire();
}

void FakeToolkit::stopTimer(Timer& timer) {
    timers.erase(&timer);
    keyPressTimers.erase(&timer);
    keyReleaseTimers.erase(&timer);
}

void FakeToolkit::setKeyPressTicks(Timer& timer, bool on) {
    keyPressLog.push_back(on ? "on" : "off");
    if (on) keyPressTimers.insert(&timer);
    else keyPressTimers.erase(&timer);
}

void FakeToolkit::setKeyReleaseTicks(Timer& timer, bool on) {
    keyReleaseLog.push_back(on ? "on" : "off");
    if (on) keyReleaseTimers.insert(&timer);
    else keyReleaseTimers.erase(&timer);
}

void FakeToolkit::releaseKey() {
    const std::vector<Timer*> listening(keyReleaseTimers.begin(), keyReleaseTimers.end());
    for (Timer* timer : listening)
        if (keyReleaseTimers.count(timer) && keyPressTimers.count(timer)) timer->keyPressed();
}

void FakeToolkit::pressKey() {
    const std::vector<Timer*> listening(keyPressTimers.begin(), keyPressTimers.end());
    for (Timer* timer : listening)
        if (keyPressTimers.count(timer)) timer->keyPressed();
}

void FakeToolkit::sendTrayMessage(Form& window, int message) {
    window.mouseMove(0, 0, static_cast<float>(message * kTwipsPerPixel), 0.0f);
}

bool FakeToolkit::windowShown(const Form& form) const {
    const auto it = windows.find(&form);
    return it != windows.end() && it->second;
}

void FakeToolkit::pumpEvents() {
    ++pumps;
    if (onPump) onPump();
}

void FakeToolkit::quit() {
    quitCalled = true;
    windows.clear();
    timers.clear();
}

}  // namespace rondu::ui::fake
