#pragma once
// A form's timer on a QTimer that can rest while its ticks have nothing to
// do. After each tick it asks the rest check; when that says so it stops,
// and wake() starts it again on its old beat, so the next tick comes when it
// would have come had the timer run all along. The keyboard poll's ticks find
// nothing while no key is down and none was pressed: resting then spares the
// ten wake-ups a second that an idle program would otherwise make all day.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

#include "ui/Form.h"

namespace rondu::ui::qt {

// How long after now the next tick falls due when the last one was
// sinceLastTick ago: ticks keep to the beat they started on.
std::chrono::milliseconds untilNextBeat(std::chrono::milliseconds interval,
                                        std::chrono::steady_clock::duration sinceLastTick);

class RestingTimer : public QObject {
public:
    // mayRest is asked after every tick; empty, the timer never rests. It is
    // the toolkit's, so it may be set after the timer started.
    RestingTimer(Timer& timer, const std::function<bool()>& mayRest);

    void wake();
    // Stops for good; the caller deletes it later (it may be inside its tick).
    void stop();
    bool resting() const { return !stopped_ && !qtimer_.isActive(); }

private:
    void tick();

    Timer& timer_;
    const std::function<bool()>& mayRest_;
    QTimer qtimer_;
    std::chrono::steady_clock::time_point lastTick_;
    bool inTick_ = false;
    bool stopped_ = false;
};

}  // namespace rondu::ui::qt
