// The output settings through the program's own Windows backend, run under
// Wine and heard on the session's PulseAudio sinks (tests/windows/output.sh
// judges the recordings):
//   rondu_output_checks devices
//        the output devices as the settings window gets them, one a line
//        ("device<TAB>ID<TAB>DESCRIPTION"), and what the default endpoint
//        answers to IAudioClient3's GetSharedModeEnginePeriod
//   rondu_output_checks tone FILE HERTZ DBFS [RATE]
//        a quarter-second mono wave of a pure tone at that level, 48 kHz
//        unless RATE says otherwise
//   rondu_output_checks play FOLDER/ FILE COUNT [device=ID] [volume=P] [vary=V] [mci]
//                           [step=N filler=FILE2]
//        the player's own media commands play the file COUNT times, 600 ms
//        apart, with the settings given set through the system seam as the
//        program sets them; step=N: after every N sounds it makes stepK.done
//        (K = 1, 2, ...) and plays FILE2 every 600 ms until stepK.go
//        exists, then rests 1.5 s. Each play goes to plays.log with the
//        time. Then the output's figures: "counts clients=..
//        small_period=.. buffer_frames=.. gaps=.. endpoint=.."
//   rondu_output_checks alternate FOLDER/ OURS MCI COUNT
//        COUNT sounds each, in turn 500 ms apart: OURS through the portable
//        player, MCI through the media control interface
// The seam's headers come first: windows.h turns some of their names into macros.
#include "platform/win32/Win32System.h"
#include "audio/MediaCommands.h"
#include "audio/win32/WasapiOutput.h"
#include "typing/SoundPlayer.h"
#include "ToneWave.h"

#include <windows.h>
#include <objbase.h>
#include <mmdeviceapi.h>
#include <audioclient.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using rondu::platform::win32::Win32System;

// What Wine (or Windows) says of the engine's shared periods for the tone's format.
void enginePeriods() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IMMDeviceEnumerator* devices = nullptr;
    IMMDevice* device = nullptr;
    IAudioClient* client = nullptr;
    IAudioClient3* client3 = nullptr;
    HRESULT asked = E_FAIL;
    UINT32 standard = 0, fundamental = 0, smallest = 0, largest = 0;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   reinterpret_cast<void**>(&devices))) &&
        SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device)) &&
        SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client))) &&
        SUCCEEDED(client->QueryInterface(__uuidof(IAudioClient3), reinterpret_cast<void**>(&client3)))) {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 48000, 96000, 2, 16, 0};
        asked = client3->GetSharedModeEnginePeriod(&format, &standard, &fundamental, &smallest, &largest);
    }
    std::printf("IAudioClient3: %s; GetSharedModeEnginePeriod 0x%08lX: default %u, fundamental %u, smallest %u, "
                "largest %u frames\n",
                client3 ? "there" : "not there", static_cast<unsigned long>(asked), standard, fundamental, smallest,
                largest);
    for (IUnknown* held : {static_cast<IUnknown*>(client3), static_cast<IUnknown*>(client),
                           static_cast<IUnknown*>(device), static_cast<IUnknown*>(devices)})
        if (held) held->Release();
    CoUninitialize();
}

// The realtime clock in microseconds since 1970, as Linux's own clock reads
// it (Wine's system time is the host's), for the test to place each play in
// its recordings.
long long epochMicroseconds() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>((ticks - 116444736000000000ULL) / 10);
}

bool exists(const std::string& file) { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

void printCounts(Win32System& system) {
    rondu::audio::MediaCommands* player = system.portablePlayer();
    auto* output = player ? dynamic_cast<rondu::audio::win32::WasapiOutput*>(&player->output()) : nullptr;
    if (!output) return;
    const auto counts = output->counts();
    std::printf("counts clients=%llu small_period=%llu buffer_frames=%u gaps=%llu endpoint=%s\n",
                static_cast<unsigned long long>(counts.clients),
                static_cast<unsigned long long>(counts.smallPeriodClients), counts.bufferFrames,
                static_cast<unsigned long long>(counts.gaps), counts.endpoint.c_str());
}

int play(int argc, char** argv) {
    const std::string folder = argv[2], file = argv[3];
    const int count = std::atoi(argv[4]);
    int step = 0;
    std::string filler;
    bool mci = false;
    std::vector<std::string> settings(argv + 5, argv + argc);
    for (const auto& s : settings)
        if (s == "mci") mci = true;
    Win32System system(mci ? Win32System::Sound::MediaControl : Win32System::Sound::Choose);
    for (const auto& s : settings) {
        const auto eq = s.find('=');
        const std::string key = s.substr(0, eq), value = eq == std::string::npos ? "" : s.substr(eq + 1);
        if (key == "device") system.setOutputDevice(value);
        else if (key == "volume") system.setOutputVolume(std::atoi(value.c_str()));
        else if (key == "vary") system.setSoundVariation(std::atoi(value.c_str()));
        else if (key == "step") step = std::atoi(value.c_str());
        else if (key == "filler") filler = value;
    }
    rondu::typing::SoundPlayer player(system);
    std::ofstream log("plays.log", std::ios::app);
    auto playOne = [&](const std::string& name) {
        player.play(1, folder, name);
        log << epochMicroseconds() << ' ' << name << std::endl;
    };
    for (int i = 1; i <= count; ++i) {
        playOne(file);
        Sleep(600);
        if (step > 0 && i % step == 0 && i < count) {
            const std::string name = "step" + std::to_string(i / step);
            std::ofstream(name + ".done") << i << "\n";
            // The filler keeps the output playing while the test changes the sinks.
            for (int wait = 0; wait < 100 && !exists(name + ".go"); ++wait) {
                if (!filler.empty()) playOne(filler);
                Sleep(600);
            }
            // Past the quiet second: the next sounds open a client of their own.
            Sleep(1500);
        }
    }
    Sleep(1000);  // a stalled feed still playing the last sound when the process ends would lose it
    std::printf("played %s%s %d times\n", folder.c_str(), file.c_str(), count);
    printCounts(system);
    system.mciSendString(std::string("close ").append(rondu::typing::kAlias));
    return 0;
}

int alternate(char** argv) {
    const std::string folder = argv[2];
    const int count = std::atoi(argv[5]);
    Win32System ours, mci(Win32System::Sound::MediaControl);
    rondu::typing::SoundPlayer oursPlayer(ours), mciPlayer(mci);
    for (int i = 0; i < count; ++i) {
        oursPlayer.play(1, folder, argv[3]);
        Sleep(500);
        mciPlayer.play(1, folder, argv[4]);
        Sleep(500);
    }
    Sleep(1000);
    std::printf("played %s and %s %d times each\n", argv[3], argv[4], count);
    printCounts(ours);
    for (Win32System* system : {&ours, &mci}) system->mciSendString(std::string("close ").append(rondu::typing::kAlias));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    int status = 2;
    if (command == "devices" && argc == 2) {
        Win32System system;
        for (const auto& device : system.outputDevices())
            std::printf("device\t%s\t%s\n", device.id.c_str(), device.description.c_str());
        enginePeriods();
        status = 0;
    } else if (command == "tone" && (argc == 5 || argc == 6)) {
        const auto rate = static_cast<std::uint32_t>(argc == 6 ? std::atoi(argv[5]) : 48000);
        rondu::test::writeToneWave(argv[2], std::atof(argv[3]), rate, 32767 * std::pow(10.0, std::atof(argv[4]) / 20));
        status = 0;
    } else if (command == "play" && argc >= 5) {
        status = play(argc, argv);
    } else if (command == "alternate" && argc == 6) {
        status = alternate(argv);
    } else {
        std::fprintf(stderr, "usage: %s devices | tone FILE HERTZ DBFS [RATE] | play FOLDER/ FILE COUNT [SETTING...] | "
                             "alternate FOLDER/ OURS MCI COUNT\n",
                     argv[0]);
    }
    std::fflush(stdout);
    return status;
}
