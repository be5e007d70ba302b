#include "ui/Form.h"

#include "ui/Toolkit.h"

namespace rondu::ui {

Timer::Timer(Form& owner, int intervalMs, bool startsWithForm)
    : owner_(owner), interval_(intervalMs), startsWithForm_(startsWithForm) {
    owner_.timers_.push_back(this);
}

namespace {

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProgramEnded&) {
        // A handler run inside the tick's event pumping ended the program.
    }
}

}  // namespace

void Timer::fire() {
    if (owner_.acceptsEvents() && onTick) runHandler(onTick);
}

void Timer::keyPressed() {
    if (owner_.acceptsEvents() && onKeyPress) runHandler(onKeyPress);
}

Form::Form(Toolkit& toolkit, std::string name) : toolkit_(toolkit), name_(std::move(name)) {}

const std::vector<Control>& Form::controls() const {
    static const std::vector<Control> none;
    return none;
}

void Form::Load() {
    if (loaded_ || toolkit_.ended()) return;
    loaded_ = true;
    visible_ = false;
    handle_ = toolkit_.createWindow(*this);
    for (Timer* timer : timers_)
        if (timer->startsWithForm()) toolkit_.startTimer(*timer);
    Form_Load();
}

void Form::Show() {
    Load();
    if (!loaded_) return;
    visible_ = true;
    toolkit_.setWindowVisible(*this, true);
}

void Form::Hide() {
    if (!loaded_) return;
    visible_ = false;
    toolkit_.setWindowVisible(*this, false);
}

void Form::Unload() {
    if (!loaded_) return;
    // The handler may end the program; the window goes away either way.
    Form_Unload();
    loaded_ = false;
    visible_ = false;
    for (Timer* timer : timers_) toolkit_.stopTimer(*timer);
    toolkit_.destroyWindow(*this);
    handle_ = 0;
}

bool Form::acceptsEvents() const { return loaded_ && !toolkit_.ended(); }

void Form::mouseMove(int button, int shift, float x, float y) {
    if (acceptsEvents()) Form_MouseMove(button, shift, x, y);
}

void Form::notificationAreaCreated() {
    if (acceptsEvents()) Form_NotificationAreaCreated();
}

void Form::controlClick(const std::string& control, int index) {
    if (acceptsEvents()) Control_Click(control, index);
}

void Form::closeBox() {
    if (acceptsEvents()) Unload();
}

}  // namespace rondu::ui
