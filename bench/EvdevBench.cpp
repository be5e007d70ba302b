// Times the evdev key source's way to a sound with instant response on: a
// recorded key press is written into a fake device node (a pipe, as the
// evdev tests do), an event loop that sleeps in poll() on the source's
// descriptor takes it in as ui/qt/KeyInput does, the press runs one tick of
// the whole program, and the program sends its media commands to the real
// player. Prints, from the write() of the press: the loop awake, the input
// taken in, "play" sent, and "play" returned (the sound handed to the server).
//   rondu_evdev_bench RUNTIME_FOLDER [PRESSES]   (under scripts/desktop-session)
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "app/Program.h"
#include "bench/TimeFigures.h"
#include "linux/evdev/FakeDevices.h"
#include "platform/fake/FakeSystem.h"
#include "platform/linux/EvdevKeySource.h"
#include "audio/MediaCommands.h"
#include "audio/OutputBackends.h"
#include "ui/fake/FakeToolkit.h"

namespace {

using Clock = std::chrono::steady_clock;
using rondu::platform::linux_::EvdevKeySource;

// The Linux system's key and media parts over the evdev source; settings
// stay in memory.
class EvdevSystem : public rondu::platform::fake::FakeSystem {
public:
    explicit EvdevSystem(EvdevKeySource& keys) : keys_(keys) {}
    std::int16_t getAsyncKeyState(int virtualKey) override { return keys_.asyncKeyState(virtualKey); }
    std::int16_t getKeyState(int virtualKey) override { return keys_.keyState(virtualKey); }
    std::uint32_t mciSendString(std::string_view command) override {
        const bool play = command.rfind("play ", 0) == 0;
        if (play) playSent = Clock::now();
        const std::uint32_t result = media_.send(command);
        if (play) {
            playReturned = Clock::now();
            ++plays;
        }
        return result;
    }
    Clock::time_point playSent, playReturned;
    std::atomic<int> plays{0};

private:
    EvdevKeySource& keys_;
    rondu::audio::MediaCommands media_{rondu::audio::chooseOutput()};
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void print(const char* what, std::vector<double> values) { rondu::bench::printTimes(what, std::move(values), 40); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return std::fprintf(stderr, "usage: %s RUNTIME_FOLDER [PRESSES]\n", argv[0]), 2;
    if (::chdir(argv[1]) != 0) return std::fprintf(stderr, "evdev-bench: no folder %s\n", argv[1]), 2;
    const int presses = argc > 2 ? std::atoi(argv[2]) : 50;

    rondu::test::FakeDevices devices;
    devices.addKeyboard("event0");
    EvdevKeySource keys(devices.folder(), devices.opener());
    if (keys.keyboardCount() != 1) return std::fprintf(stderr, "evdev-bench: the fake keyboard did not open\n"), 1;
    EvdevSystem system(keys);
    system.files["config/sound.ini"] = "[Typing]\r\nInstant=1\r\n";
    rondu::ui::fake::FakeToolkit toolkit;
    rondu::app::Program program(toolkit, system);
    program.start();
    toolkit.fireTick();  // the Caps Lock tracker's start state
    if (toolkit.keyPressTimers.empty()) return std::fprintf(stderr, "evdev-bench: instant response is off\n"), 1;

    // The event loop, as the program's: asleep until the source is readable.
    std::atomic<bool> stop{false};
    Clock::time_point woke, taken;
    std::thread loop([&] {
        std::uint64_t told = keys.presses();
        pollfd fd{keys.pollFd(), POLLIN, 0};
        while (!stop) {
            if (::poll(&fd, 1, 100) <= 0) continue;
            woke = Clock::now();
            keys.processPending();
            taken = Clock::now();
            if (keys.presses() == told) continue;
            told = keys.presses();
            toolkit.pressKey();
        }
    });

    std::vector<double> toWake, toTaken, toPlay, toPlayed;
    std::mt19937 random(42);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < presses; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 150));
        const int before = system.plays;
        const auto written = Clock::now();
        devices.write("event0", rondu::test::down(KEY_A));
        for (int k = 0; k < 1000 && system.plays == before; ++k) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (system.plays != before) {
            toWake.push_back(ms(woke - written));
            toTaken.push_back(ms(taken - written));
            toPlay.push_back(ms(system.playSent - written));
            toPlayed.push_back(ms(system.playReturned - written));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        devices.write("event0", rondu::test::up(KEY_A));
    }
    stop = true;
    loop.join();

    std::printf("evdev key press written -> (instant response, %d presses)\n", presses);
    print("  event loop awake", toWake);
    print("  input taken in", toTaken);
    print("  \"play\" sent", toPlay);
    print("  \"play\" returned (sound at the server)", toPlayed);
    return 0;
}
