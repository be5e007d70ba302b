#include "ui/qt/RestingTimer.h"

#include <algorithm>

namespace rondu::ui::qt {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

milliseconds untilNextBeat(milliseconds interval, steady_clock::duration sinceLastTick) {
    interval = std::max(interval, milliseconds(1));
    return std::chrono::ceil<milliseconds>(interval - sinceLastTick % interval);
}

RestingTimer::RestingTimer(Timer& timer, const std::function<bool()>& mayRest)
    : timer_(timer), mayRest_(mayRest), lastTick_(steady_clock::now()) {
    QObject::connect(&qtimer_, &QTimer::timeout, this, [this] { tick(); });
    qtimer_.start(timer_.interval());
}

void RestingTimer::tick() {
    lastTick_ = steady_clock::now();
    // The first tick after a wake came after part of an interval.
    if (qtimer_.interval() != timer_.interval()) qtimer_.setInterval(timer_.interval());
    // A tick that comes while an earlier one pumps events (the Caps Lock
    // wait) is the core's to turn away; the rest check belongs to the outer
    // tick, which has not read all its keys yet.
    if (inTick_) return timer_.fire();
    inTick_ = true;
    timer_.fire();
    inTick_ = false;
    if (stopped_ || !mayRest_ || !mayRest_()) return;
    qtimer_.stop();
}

void RestingTimer::wake() {
    if (!resting()) return;
    qtimer_.start(untilNextBeat(milliseconds(timer_.interval()), steady_clock::now() - lastTick_));
}

void RestingTimer::stop() {
    stopped_ = true;
    qtimer_.stop();
}

}  // namespace rondu::ui::qt
