// One tick of the keyboard poll with no key held: the fixed key reads and
// the Caps Lock tracker's reads, over the test system and over the X11 key
// source the Linux program uses. Needs a display for the second case
// (scripts/bench runs it in a private session).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/fake/FakeSystem.h"
#include "platform/linux/X11KeySource.h"
#include "typing/CapsLockTracker.h"
#include "typing/Hotkey.h"
#include "typing/KeyboardPoll.h"
#include "ui/fake/FakeToolkit.h"

namespace {

using rondu::typing::CapsLockTracker;

// The program's target minus the sounds: the real tracker answers capsState.
class CountingTarget : public rondu::typing::TypingTarget {
public:
    CountingTarget(rondu::platform::System& system, rondu::ui::Toolkit& toolkit) : tracker_(system, toolkit) {}
    void keyPressed(int, rondu::typing::KeyClass cls) override { plays += cls != rondu::typing::KeyClass::None; }
    void keyReleased(int, rondu::typing::KeyClass) override {}
    const std::vector<int>& extraKeys() override { return noKeys_; }
    std::int16_t capsState() override {
        ++trackerCalls;
        return tracker_.CapsState();
    }
    std::int16_t& soundYes() override { return soundYes_; }
    // The shipped settings: Ctrl+Shift+F12, no mouse sounds.
    const rondu::typing::Hotkey& hotkey() override { return hotkey_; }
    bool readsMouseButtons() override { return false; }
    long plays = 0, trackerCalls = 0;

private:
    CapsLockTracker tracker_;
    rondu::typing::Hotkey hotkey_;
    std::int16_t soundYes_ = 1;
    std::vector<int> noKeys_;
};

// The X11 source behind the system seam, as the Linux system forwards it.
class X11System : public rondu::platform::fake::FakeSystem {
public:
    explicit X11System(rondu::platform::linux_::X11KeySource& keys) : keys_(keys) {}
    std::int16_t getAsyncKeyState(int virtualKey) override {
        ++reads;
        return keys_.asyncKeyState(virtualKey);
    }
    std::int16_t getKeyState(int virtualKey) override { return keys_.keyState(virtualKey); }
    long reads = 0;

private:
    rondu::platform::linux_::X11KeySource& keys_;
};

void report(benchmark::State& state, const CountingTarget& target, long reads) {
    const double ticks = static_cast<double>(state.iterations());
    state.counters["reads"] = static_cast<double>(reads) / ticks;
    state.counters["tracker_calls"] = static_cast<double>(target.trackerCalls) / ticks;
    if (target.plays != 0) state.SkipWithError("a sound played with no key held");
}

void BM_TickFakeSource(benchmark::State& state) {
    rondu::platform::fake::FakeSystem system;
    rondu::ui::fake::FakeToolkit toolkit;
    CountingTarget target(system, toolkit);
    rondu::typing::KeysDown keysDown;
    long reads = 0;
    for (auto _ : state) {
        rondu::typing::runKeyboardPoll(system, target, keysDown);
        reads += static_cast<long>(system.reads.size());
        system.reads.clear();  // keeps its capacity: no allocation in the loop
    }
    report(state, target, reads);
}
BENCHMARK(BM_TickFakeSource);

// Opened once, as the program does, and kept for every run of the case.
std::unique_ptr<rondu::platform::linux_::X11KeySource> x11Keys;
std::string x11Error;

void BM_TickX11Source(benchmark::State& state) {
    if (!x11Keys) {
        state.SkipWithError(("no X11 key source: " + x11Error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    X11System system(*x11Keys);
    rondu::ui::fake::FakeToolkit toolkit;
    CountingTarget target(system, toolkit);
    rondu::typing::KeysDown keysDown;
    for (auto _ : state) rondu::typing::runKeyboardPoll(system, target, keysDown);
    report(state, target, system.reads);
}
BENCHMARK(BM_TickX11Source);

}  // namespace

int main(int argc, char** argv) {
    x11Keys = rondu::platform::linux_::X11KeySource::open(x11Error);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    x11Keys.reset();
    return 0;
}
