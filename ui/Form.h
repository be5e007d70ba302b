#pragma once
// A window of the program, with load / show / hide / unload as the program
// sees them. The toolkit makes the native window when the form loads and
// delivers its events here; events of an unloaded form, or after the
// program has ended, are dropped.
#include <functional>
#include <string>
#include <vector>

#include "ui/Controls.h"

namespace rondu::ui {

class Toolkit;
class Form;

// A timer owned by a form: ticks from the moment the form loads until it
// unloads, or, made not to start with the form, from Toolkit::startTimer to
// Toolkit::stopTimer (within the form's life), for work that comes and goes.
class Timer {
public:
    Timer(Form& owner, int intervalMs, bool startsWithForm = true);
    int interval() const { return interval_; }
    bool startsWithForm() const { return startsWithForm_; }
    Form& owner() const { return owner_; }

    std::function<void()> onTick;
    // Called by the toolkit on every interval.
    void fire();

    // Called by the toolkit for a new key press while the owner asked for
    // key-press ticks (Toolkit::setKeyPressTicks).
    std::function<void()> onKeyPress;
    void keyPressed();

private:
    Form& owner_;
    int interval_;
    bool startsWithForm_;
};

class Form {
public:
    Form(Toolkit& toolkit, std::string name);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    void Load();
    // Modeless, without owner; loads the form first when it is not loaded.
    void Show();
    void Hide();
    bool Visible() const { return loaded_ && visible_; }
    void Unload();
    bool loaded() const { return loaded_; }
    WindowHandle hWnd() const { return handle_; }

    virtual const WindowStyle& style() const = 0;
    virtual const std::vector<Control>& controls() const;
    const std::vector<Timer*>& timers() const { return timers_; }

    // Events, called by the toolkit.
    void mouseMove(int button, int shift, float x, float y);
    void controlClick(const std::string& control, int index);
    void closeBox();
    // The desktop made its notification area anew (a restarted taskbar):
    // icons added before are gone from it.
    void notificationAreaCreated();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
    virtual void Control_Click(const std::string& /*control*/, int /*index*/) {}
    virtual void Form_NotificationAreaCreated() {}

    Toolkit& toolkit_;

private:
    friend class Timer;
    bool acceptsEvents() const;

    std::string name_;
    std::vector<Timer*> timers_;
    bool loaded_ = false;
    bool visible_ = false;
    WindowHandle handle_ = 0;
};

}  // namespace rondu::ui
