// Sound output over WASAPI shared mode (the portable player's Windows
// output, audio/Output.h).
//  - Nothing while quiet: the first sound makes the render thread and the
//    audio client, on the endpoint sounds go to at that moment
//    (audio/win32/Endpoints: the chosen one, else the default).
//  - IAudioClient3 at the engine's smallest shared period only where that is
//    shorter than the engine's default period and the thread runs under
//    MMCSS: such a stream's buffer is the engine's few periods, which only a
//    thread the system schedules at once keeps fed; it takes no conversion
//    (AUTOCONVERTPCM), so a sound whose format the engine does not mix is
//    refused too. Otherwise, and always under Wine 8 (which answers
//    GetSharedModeEnginePeriod with E_NOTIMPL), IAudioClient, event-driven,
//    with a kBufferMs buffer. Counts says which was made.
//  - The mix (audio/MediaMix: fades, the volume's gain) is written as far
//    ahead as the buffer goes (kBufferMs, a whole key sound), so a render
//    thread kept waiting by a busy machine leaves no gap. A new sound or a
//    stop wakes the thread at once through its own event; on a playing
//    stream it then takes back what the device has not played (Stop, the
//    padding, Reset) and mixes it again from the frame the listener is at,
//    so a new sound never waits behind an old one and a cut fades at once.
//  - When the sounds have played out the client runs on empty for kQuietMs
//    (a press then plays at once), then it is released and the thread ends,
//    so the program has no audio wake-ups at rest. It is not stopped in
//    between: Wine keeps a stopped stream's unplayed tail (what PulseAudio
//    holds) and plays it before the next sound once started again.
//  - Where sounds go changes (another device chosen, the chosen one back or
//    gone, a new default while the default is followed): the sounds still
//    playing are taken back from the frame the listener is at and go on
//    through a client on the new endpoint, made before the old one is let go.
//    While the chosen endpoint cannot be opened, a new sound tries it again
//    at most every kRetryMs (Wine tells nothing when a sink returns).
//  - A lost device (AUDCLNT_E_DEVICE_INVALIDATED or any other failure) drops
//    the client; the sounds still to play go on, from about where the
//    listener was, through one new client where sounds now go, else they
//    are dropped. Nothing here ends the program.
#include "audio/win32/WasapiOutput.h"

#include <windows.h>
#include <objbase.h>
#include <mmdeviceapi.h>
#include <audioclient.h>
#include <avrt.h>
#include <propidl.h>

#include <algorithm>
#include <vector>

#include "audio/MediaMix.h"
#include "audio/win32/Endpoints.h"
#include "base/win32/SrwLock.h"
#include "base/win32/WideText.h"

namespace rondu::audio::win32 {
namespace {

constexpr DWORD kQuietMs = 1000;
constexpr DWORD kDeviceWaitMs = 100;  // a drained stream whose device stops signalling is still stopped
constexpr ULONGLONG kRetryMs = 1000;
constexpr REFERENCE_TIME kBufferMs = 500;
constexpr DWORD kStreamFlags =
    AUDCLNT_STREAMFLAGS_EVENTCALLBACK | AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;

template <typename T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// 16-bit PCM of the sound's own rate and channels; the engine converts
// (AUTOCONVERTPCM), as it does for the media control interface.
WAVEFORMATEX pcmFormat(std::uint32_t rate, std::uint32_t channels) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

using Lock = base::SrwLock;

}  // namespace

// A client on one endpoint, with what the render thread needs of it.
struct Stream {
    IAudioClient* client = nullptr;
    IAudioRenderClient* render = nullptr;
    UINT32 bufferFrames = 0;
    bool smallPeriod = false;
    std::wstring endpoint;

    void release() {
        if (render) render->Release();
        if (client) client->Release();
        *this = {};
    }
};

struct WasapiOutput::Impl {
    // Shared with the caller, under lock.
    mutable SRWLOCK lock = SRWLOCK_INIT;
    std::vector<Voice> voices;
    std::uint32_t rate = 0, channels = 0;  // the format the voices need
    Gain gain;
    VoiceIds ids;
    std::wstring chosen;  // the endpoint asked for, "" for the default
    bool rechoose = false;  // chosen changed since the thread last looked
    HANDLE thread = nullptr;
    bool threadEnding = false;  // the thread has decided to end; a new sound needs a new one
    bool quit = false;
    bool retake = false;  // a sound was started or stopped since the last write
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    Counts counts;

    // The render thread's own.
    EndpointWatch* watch = nullptr;
    bool prompt = false;  // the thread runs under MMCSS
    Stream stream;
    HANDLE deviceEvent = nullptr;
    std::uint32_t clientRate = 0, clientChannels = 0;
    bool onChosen = false;          // the client is on the chosen endpoint
    ULONGLONG chosenTriedAt = 0;    // when the chosen endpoint was last tried
    std::uint64_t written = 0;   // frames handed to the client since it was made or reset
    UINT32 queued = 0;           // frames the device held after the last write
    ULONGLONG queuedAt = 0;      // when that was
    std::vector<Voice> ended;    // voices written out whose last frames may still be queued
    std::vector<ULONGLONG> endedBy;  // when each of those has surely played out (GetTickCount64)
    bool started = false;
    bool midSound = false;  // the last write left sound still to give
    bool stale = false;     // stopped after playing: the device may hold a tail
    bool drained = false;   // nothing left queued at the last look

    void dropClient() {
        if (stream.client && started) stream.client->Stop();
        started = false;
        stale = false;
        stream.release();
    }

    Stream open(IMMDevice* device, std::uint32_t wantRate, std::uint32_t wantChannels) {
        Stream made;
        made.endpoint = endpointId(device);
        const WAVEFORMATEX format = pcmFormat(wantRate, wantChannels);
        auto activate = [&] {
            return SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                              reinterpret_cast<void**>(&made.client)));
        };
        bool ready = false;
        if (activate()) {
            IAudioClient3* client3 = nullptr;
            UINT32 standard = 0, fundamental = 0, smallest = 0, largest = 0;
            bool tried = false;
            if (prompt &&
                SUCCEEDED(made.client->QueryInterface(__uuidof(IAudioClient3), reinterpret_cast<void**>(&client3)))) {
                if (SUCCEEDED(client3->GetSharedModeEnginePeriod(&format, &standard, &fundamental, &smallest, &largest)) &&
                    smallest < standard) {
                    tried = true;
                    ready = made.smallPeriod = SUCCEEDED(client3->InitializeSharedAudioStream(
                        AUDCLNT_STREAMFLAGS_EVENTCALLBACK, smallest, &format, nullptr));
                }
                client3->Release();
            }
            // A refused stream may leave the client half set up: start over.
            if (tried && !ready) {
                made.release();
                made.endpoint = endpointId(device);
                activate();
            }
            // Without the engine's conversion (a system before Windows 7) the
            // sound's format may still be the device's.
            if (!ready && made.client &&
                (SUCCEEDED(made.client->Initialize(AUDCLNT_SHAREMODE_SHARED, kStreamFlags, kBufferMs * 10000, 0, &format,
                                                   nullptr)) ||
                 SUCCEEDED(made.client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                                   kBufferMs * 10000, 0, &format, nullptr))))
                ready = true;
        }
        ready = ready && SUCCEEDED(made.client->SetEventHandle(deviceEvent)) &&
                SUCCEEDED(made.client->GetBufferSize(&made.bufferFrames)) &&
                SUCCEEDED(made.client->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&made.render)));
        if (!ready) made.release();
        return made;
    }

    // Where sounds go now: the chosen endpoint while the system has it
    // active, else the default; nullptr for none. The caller releases it.
    IMMDevice* target(bool& isChosen) {
        std::wstring want;
        {
            Lock held(lock);
            want = chosen;
        }
        if (!want.empty()) chosenTriedAt = GetTickCount64();
        IMMDevice* device = watch->active(want);
        isChosen = device != nullptr;
        return device ? device : watch->defaultEndpoint();
    }

    // A client where sounds go now, on the default when the chosen endpoint
    // does not open (Wine lists an unloaded sink as active). Empty when
    // neither opens.
    Stream openWhereSoundsGo(std::uint32_t wantRate, std::uint32_t wantChannels, bool& toChosen) {
        IMMDevice* device = target(toChosen);
        if (!device) return {};
        Stream made = open(device, wantRate, wantChannels);
        device->Release();
        if (!made.client && toChosen) {
            toChosen = false;
            if (IMMDevice* fallback = watch->defaultEndpoint()) {
                made = open(fallback, wantRate, wantChannels);
                fallback->Release();
            }
        }
        return made;
    }

    void adopt(Stream&& made, bool toChosen, std::uint32_t wantRate, std::uint32_t wantChannels) {
        dropClient();
        stream = made;
        made = {};
        onChosen = toChosen;
        written = 0;
        queued = 0;
        ended.clear();
        endedBy.clear();
        clientRate = wantRate;
        clientChannels = wantChannels;
        Lock held(lock);
        for (auto& v : voices) v.streamStart = -1;
        ++counts.clients;
        if (stream.smallPeriod) ++counts.smallPeriodClients;
        counts.endpoint = base::utf8(stream.endpoint);
        counts.bufferFrames = stream.bufferFrames;
    }

    bool makeClient(std::uint32_t wantRate, std::uint32_t wantChannels) {
        bool toChosen = false;
        Stream made = openWhereSoundsGo(wantRate, wantChannels, toChosen);
        if (!made.client) return false;
        adopt(std::move(made), toChosen, wantRate, wantChannels);
        return true;
    }

    // Under lock: the voices set back to the frame the listener is at, with
    // unplayed frames of what was written still queued (those written out to
    // the end too, unless their end was due to be heard by now), to be
    // mixed again from there.
    void rewind(std::uint64_t unplayed) {
        const std::uint64_t played = written - std::min(written, unplayed);
        // The padding a driver reports may lag the speaker (Wine's does):
        // a sound whose end was due to be heard by now stays ended.
        const ULONGLONG now = GetTickCount64();
        for (std::size_t i = 0; i < ended.size(); ++i)
            if (endedBy[i] > now) voices.insert(voices.begin(), ended[i]);
        ended.clear();
        endedBy.clear();
        for (auto& v : voices) {
            if (v.streamStart >= 0) {
                const auto at = static_cast<std::int64_t>(played) - v.streamStart;
                const auto pos = std::max<std::int64_t>(0, at);
                if (v.fadeTotal)
                    v.fadeLeft = static_cast<std::size_t>(std::clamp<std::int64_t>(
                        static_cast<std::int64_t>(v.fadeLeft) + static_cast<std::int64_t>(v.pos) - pos, 0,
                        static_cast<std::int64_t>(v.fadeTotal)));
                v.pos = std::min(static_cast<std::size_t>(pos), v.pcm->frames());
            }
            v.streamStart = -1;  // placed again at the next write
        }
        std::erase_if(voices, [](const Voice& v) { return v.framesLeft() == 0; });
        written = played;
    }

    // What the device still holds, from the last write and the time since,
    // when it can no longer be asked.
    std::uint64_t unplayedGuess() const {
        const std::uint64_t since = (GetTickCount64() - queuedAt) * clientRate / 1000;
        return queued > since ? queued - since : 0;
    }

    // A playing client stopped, and the voices rewound to what it did not play.
    bool takeBackAll() {
        UINT32 unplayed = 0;
        if (!started) {
            Lock held(lock);
            rewind(queued);  // not started since the last write: nothing queued was heard
            return true;
        }
        const bool asked = SUCCEEDED(stream.client->Stop()) && SUCCEEDED(stream.client->GetCurrentPadding(&unplayed)) &&
                           SUCCEEDED(stream.client->Reset());
        started = false;
        stale = false;
        Lock held(lock);
        rewind(asked ? unplayed : unplayedGuess());
        return asked;
    }

    // Where sounds go has changed: the sounds playing go on from where the
    // listener is through a client there. The old client stays while no
    // new one opens.
    void follow(std::uint32_t wantRate, std::uint32_t wantChannels) {
        bool pending = false;
        {
            Lock held(lock);
            pending = !voices.empty();
        }
        if (!pending) {
            dropClient();  // the next sound opens where sounds go then
            return;
        }
        bool toChosen = false;
        IMMDevice* device = target(toChosen);
        if (!device) return;
        if (endpointId(device) == stream.endpoint) {
            onChosen = toChosen;
            device->Release();
            return;
        }
        Stream made = open(device, wantRate, wantChannels);
        device->Release();
        if (!made.client) return;
        takeBackAll();
        adopt(std::move(made), toChosen, wantRate, wantChannels);
    }

    // Writes the mix as far ahead as the buffer goes; false when the
    // device failed. Starts the client when there is something to play and
    // stops it once all has played.
    bool fill() {
        UINT32 padding = 0;
        if (FAILED(stream.client->GetCurrentPadding(&padding))) return false;
        {
            Lock held(lock);
            if (started && padding == 0 && midSound) ++counts.gaps;
            // On a playing stream whose voices changed: the queued frames
            // back, mixed again from the frame the device is at.
            if (retake && started && padding > 0) {
                UINT32 unplayed = 0;
                if (FAILED(stream.client->Stop()) || FAILED(stream.client->GetCurrentPadding(&unplayed)) ||
                    FAILED(stream.client->Reset()))
                    return false;
                started = false;
                rewind(unplayed);
                padding = 0;
            }
            retake = false;
            // A stopped stream keeps what the device had not yet played
            // (Wine: what PulseAudio still holds); a restart would play
            // that stale tail before the new sound.
            if (!started && stale && !voices.empty()) {
                if (FAILED(stream.client->Reset())) return false;
                stale = false;
                written = 0;
                padding = 0;
                for (auto& v : voices) v.streamStart = -1;
            }
            const std::size_t frames = std::min<std::size_t>(stream.bufferFrames - padding, framesWanted(voices));
            for (auto& v : voices)
                if (v.streamStart < 0) v.streamStart = static_cast<std::int64_t>(written) - static_cast<std::int64_t>(v.pos);
            if (frames > 0) {
                BYTE* data = nullptr;
                if (FAILED(stream.render->GetBuffer(static_cast<UINT32>(frames), &data))) return false;
                for (const auto& v : voices)
                    if (v.framesLeft() <= frames) {
                        ended.push_back(v);
                        endedBy.push_back(GetTickCount64() + 1 + (padding + v.framesLeft()) * 1000ull / clientRate);
                    }
                mixVoices(voices, reinterpret_cast<std::int16_t*>(data), frames, clientChannels, gain, clientRate);
                written += frames;
                if (FAILED(stream.render->ReleaseBuffer(static_cast<UINT32>(frames), 0))) return false;
                padding += static_cast<UINT32>(frames);
            }
            midSound = framesWanted(voices) > 0;
            queued = padding;
            queuedAt = GetTickCount64();
        }
        if (padding > 0 && !started) {
            if (FAILED(stream.client->Start())) return false;
            stale = true;
            started = true;
        }
        drained = padding == 0;
        if (padding == 0) {
            Lock held(lock);
            ended.clear();
            endedBy.clear();
        }
        return true;
    }

    void run() {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        DWORD task = 0;
        HANDLE mmcss = AvSetMmThreadCharacteristicsW(L"Pro Audio", &task);
        prompt = mmcss != nullptr;
        deviceEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        {
            EndpointWatch endpoints(wake);  // released before COM is
            watch = &endpoints;
            render(endpoints);
            dropClient();
            watch = nullptr;
        }
        CloseHandle(deviceEvent);
        deviceEvent = nullptr;
        if (mmcss) AvRevertMmThreadCharacteristics(mmcss);
        if (SUCCEEDED(com)) CoUninitialize();
    }

    // The thread's loop, until quit or the end of the quiet second.
    void render(EndpointWatch& endpoints) {
        bool retried = false;  // one new client per lost device
        ULONGLONG quietSince = GetTickCount64();
        for (;;) {
            std::uint32_t wantRate = 0, wantChannels = 0;
            bool pending = false, newSound = false, chosenWanted = false;
            bool moved = endpoints.changed();
            {
                Lock held(lock);
                if (quit) break;
                wantRate = rate;
                wantChannels = channels;
                pending = !voices.empty();
                newSound = retake;
                chosenWanted = !chosen.empty();
                moved = moved || rechoose;
                rechoose = false;
            }
            if (stream.client && (wantRate != clientRate || wantChannels != clientChannels) && pending) dropClient();
            // Wine says nothing when the chosen endpoint returns: a new sound asks.
            if (stream.client && chosenWanted && !onChosen && newSound && GetTickCount64() - chosenTriedAt >= kRetryMs)
                moved = true;
            if (stream.client && moved) follow(wantRate, wantChannels);
            if (!stream.client && pending && !makeClient(wantRate, wantChannels)) {
                Lock held(lock);
                voices.clear();
                pending = false;
            }
            if (stream.client && !fill()) {
                takeBackAll();
                dropClient();
                if (!retried) {
                    retried = true;
                    continue;
                }
                Lock held(lock);
                voices.clear();
            } else if (stream.client) {
                retried = false;
            }
            // Playing: wait for the device or a new sound. Quiet: for a new
            // sound or the end of the quiet second.
            const HANDLE both[2] = {wake, deviceEvent};
            if (!stream.client) drained = true;
            WaitForMultipleObjects(started ? 2 : 1, both, FALSE, started ? kDeviceWaitMs : kQuietMs);
            Lock held(lock);
            ++counts.wakeups;
            if (!drained || !voices.empty()) quietSince = GetTickCount64();
            if (voices.empty() && drained && GetTickCount64() - quietSince >= kQuietMs) {
                threadEnding = true;
                break;
            }
        }
    }

    static DWORD WINAPI threadMain(void* self) {
        static_cast<Impl*>(self)->run();
        return 0;
    }

    // Under lock: a thread to take the new sound, the one running unless it
    // is on its way out.
    bool ensureThread() {
        if (thread && !threadEnding) return true;
        if (thread) {
            // It ends without taking the lock again; waiting here is short.
            ReleaseSRWLockExclusive(&lock);
            WaitForSingleObject(thread, INFINITE);
            AcquireSRWLockExclusive(&lock);
            CloseHandle(thread);
            thread = nullptr;
        }
        threadEnding = false;
        thread = CreateThread(nullptr, 0, &Impl::threadMain, this, 0, nullptr);
        return thread != nullptr;
    }
};

WasapiOutput::WasapiOutput() : impl_(std::make_unique<Impl>()) {}

WasapiOutput::~WasapiOutput() {
    HANDLE thread = nullptr;
    {
        Lock held(impl_->lock);
        impl_->quit = true;
        thread = impl_->thread;
    }
    if (thread) {
        SetEvent(impl_->wake);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    CloseHandle(impl_->wake);
}

bool WasapiOutput::endpointPresent() { return defaultEndpointPresent(); }

std::uint64_t WasapiOutput::start(PcmPtr pcm, float level) {
    if (!pcm || pcm->frames() == 0 || !impl_->wake) return 0;
    Lock held(impl_->lock);
    if (!impl_->ensureThread()) return 0;
    // One format per client: a sound of another format cuts the others.
    if (pcm->rate != impl_->rate || pcm->channels != impl_->channels) {
        impl_->voices.clear();
        impl_->rate = pcm->rate;
        impl_->channels = pcm->channels;
    }
    const std::uint64_t id = addVoice(impl_->voices, std::move(pcm), impl_->ids, level).id;
    impl_->retake = true;
    SetEvent(impl_->wake);
    return id;
}

void WasapiOutput::stop(std::uint64_t id) {
    Lock held(impl_->lock);
    if (Voice* voice = findVoice(impl_->voices, id)) {
        voice->fadeOut();
        impl_->retake = true;
        SetEvent(impl_->wake);
    }
}

void WasapiOutput::setVolume(float volume) {
    Lock held(impl_->lock);
    // A new sound starts at the new level; a playing one ramps to it.
    impl_->gain.target = volume;
    if (impl_->voices.empty()) impl_->gain.current = volume;
}

void WasapiOutput::setDevice(const std::string& id) {
    Lock held(impl_->lock);
    const std::wstring endpoint = base::wide(id);
    if (endpoint == impl_->chosen) return;
    impl_->chosen = endpoint;
    impl_->rechoose = true;
    if (impl_->thread && !impl_->threadEnding) SetEvent(impl_->wake);
}

std::vector<base::OutputDevice> WasapiOutput::devices() { return renderEndpoints(); }

WasapiOutput::Counts WasapiOutput::counts() const {
    Lock held(impl_->lock);
    Counts counts = impl_->counts;
    counts.threadAlive = impl_->thread && !impl_->threadEnding;
    return counts;
}

}  // namespace rondu::audio::win32
