// Sound output over WASAPI shared mode (the portable player's Windows
// output, audio/Output.h).
//  - Nothing while quiet: the first sound makes the render thread and the
//    audio client, on the default device of that moment (so a device plugged
//    in since is used from then on). IAudioClient3 at the engine's smallest
//    shared period where the system answers GetSharedModeEnginePeriod;
//    otherwise IAudioClient, event-driven, with a kBufferMs buffer.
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
//  - A lost device (AUDCLNT_E_DEVICE_INVALIDATED or any other failure) drops
//    the client; the sounds still to play get one new client on the
//    default device, else they are dropped. Nothing here ends the program.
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
#include "platform/win32/WideText.h"

namespace rondu::audio::win32 {
namespace {

constexpr DWORD kQuietMs = 1000;
constexpr DWORD kDeviceWaitMs = 100;  // a drained stream whose device stops signalling is still stopped
constexpr REFERENCE_TIME kBufferMs = 500;
constexpr DWORD kStreamFlags =
    AUDCLNT_STREAMFLAGS_EVENTCALLBACK | AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;

template <typename T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

IMMDevice* defaultDevice() {
    IMMDeviceEnumerator* devices = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&devices))))
        return nullptr;
    IMMDevice* device = nullptr;
    if (FAILED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))) device = nullptr;
    devices->Release();
    return device;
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

// PKEY_Device_FriendlyName ("Speakers (USB Audio)"), spelled out: the
// header that declares it defines it only under INITGUID.
constexpr PROPERTYKEY kFriendlyName = {{0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

std::wstring friendlyName(IMMDevice* device) {
    std::wstring name;
    IPropertyStore* properties = nullptr;
    if (FAILED(device->OpenPropertyStore(STGM_READ, &properties))) return name;
    PROPVARIANT value;
    PropVariantInit(&value);
    if (SUCCEEDED(properties->GetValue(kFriendlyName, &value)) && value.vt == VT_LPWSTR && value.pwszVal)
        name = value.pwszVal;
    PropVariantClear(&value);
    properties->Release();
    return name;
}

class Lock {
public:
    explicit Lock(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Lock() { ReleaseSRWLockExclusive(&lock_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SRWLOCK& lock_;
};

}  // namespace

struct WasapiOutput::Impl {
    // Shared with the caller, under lock.
    mutable SRWLOCK lock = SRWLOCK_INIT;
    std::vector<Voice> voices;
    std::uint32_t rate = 0, channels = 0;  // the format the voices need
    Gain gain;
    VoiceIds ids;
    HANDLE thread = nullptr;
    bool threadEnding = false;  // the thread has decided to end; a new sound needs a new one
    bool quit = false;
    bool retake = false;  // a sound was started or stopped since the last write
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    Counts counts;

    // The render thread's own.
    IAudioClient* client = nullptr;
    IAudioRenderClient* render = nullptr;
    HANDLE deviceEvent = nullptr;
    std::uint32_t clientRate = 0, clientChannels = 0;
    UINT32 bufferFrames = 0;
    std::uint64_t written = 0;   // frames handed to the client since it was made or reset
    std::vector<Voice> ended;    // voices written out whose last frames may still be queued
    std::vector<ULONGLONG> endedBy;  // when each of those has surely played out (GetTickCount64)
    bool started = false;
    bool midSound = false;  // the last write left sound still to give
    bool stale = false;     // stopped after playing: the device may hold a tail
    bool drained = false;   // nothing left queued at the last look

    void dropClient() {
        if (client && started) client->Stop();
        started = false;
        release(render);
        release(client);
    }

    bool makeClient(std::uint32_t wantRate, std::uint32_t wantChannels) {
        IMMDevice* device = defaultDevice();
        if (!device) return false;
        const WAVEFORMATEX format = pcmFormat(wantRate, wantChannels);
        bool ready = false;
        auto activate = [&] {
            return SUCCEEDED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client)));
        };
        if (activate()) {
            IAudioClient3* client3 = nullptr;
            UINT32 standard = 0, fundamental = 0, smallest = 0, largest = 0;
            bool tried = false;
            if (SUCCEEDED(client->QueryInterface(__uuidof(IAudioClient3), reinterpret_cast<void**>(&client3)))) {
                if (SUCCEEDED(client3->GetSharedModeEnginePeriod(&format, &standard, &fundamental, &smallest, &largest))) {
                    tried = true;
                    ready = SUCCEEDED(client3->InitializeSharedAudioStream(AUDCLNT_STREAMFLAGS_EVENTCALLBACK, smallest,
                                                                           &format, nullptr));
                }
                client3->Release();
            }
            // A refused stream may leave the client half set up: start over.
            if (tried && !ready) {
                release(client);
                activate();
            }
            // Without the engine's conversion (a system before Windows 7) the
            // sound's format may still be the device's.
            if (!ready && client &&
                (SUCCEEDED(client->Initialize(AUDCLNT_SHAREMODE_SHARED, kStreamFlags, kBufferMs * 10000, 0, &format, nullptr)) ||
                 SUCCEEDED(client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK, kBufferMs * 10000, 0, &format,
                                              nullptr))))
                ready = true;
        }
        device->Release();
        ready = ready && SUCCEEDED(client->SetEventHandle(deviceEvent)) &&
                SUCCEEDED(client->GetBufferSize(&bufferFrames)) &&
                SUCCEEDED(client->GetService(__uuidof(IAudioRenderClient), reinterpret_cast<void**>(&render)));
        if (!ready) {
            dropClient();
            return false;
        }
        written = 0;
        ended.clear();
        endedBy.clear();
        clientRate = wantRate;
        clientChannels = wantChannels;
        Lock held(lock);
        ++counts.clients;
        return true;
    }

    // On a playing stream whose voices changed: the queued frames back, and
    // the voices (those written out to the end too) set to the frame the
    // device is at.
    bool takeBack(UINT32& padding) {
        if (!retake || !started || padding == 0) return true;
        UINT32 unplayed = 0;
        if (FAILED(client->Stop()) || FAILED(client->GetCurrentPadding(&unplayed)) || FAILED(client->Reset())) return false;
        started = false;
        const std::uint64_t played = written - unplayed;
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
        padding = 0;
        return true;
    }

    // Writes the mix as far ahead as the buffer goes; false when the
    // device failed. Starts the client when there is something to play and
    // stops it once all has played.
    bool fill() {
        UINT32 padding = 0;
        if (FAILED(client->GetCurrentPadding(&padding))) return false;
        {
            Lock held(lock);
            if (started && padding == 0 && midSound) ++counts.gaps;
            if (!takeBack(padding)) return false;
            retake = false;
            // A stopped stream keeps what the device had not yet played
            // (Wine: what PulseAudio still holds); a restart would play
            // that stale tail before the new sound.
            if (!started && stale && !voices.empty()) {
                if (FAILED(client->Reset())) return false;
                stale = false;
                written = 0;
                padding = 0;
                for (auto& v : voices) v.streamStart = -1;
            }
            const std::size_t frames = std::min<std::size_t>(bufferFrames - padding, framesWanted(voices));
            for (auto& v : voices)
                if (v.streamStart < 0) v.streamStart = static_cast<std::int64_t>(written) - static_cast<std::int64_t>(v.pos);
            if (frames > 0) {
                BYTE* data = nullptr;
                if (FAILED(render->GetBuffer(static_cast<UINT32>(frames), &data))) return false;
                for (const auto& v : voices)
                    if (v.framesLeft() <= frames) {
                        ended.push_back(v);
                        endedBy.push_back(GetTickCount64() + 1 + (padding + v.framesLeft()) * 1000ull / clientRate);
                    }
                mixVoices(voices, reinterpret_cast<std::int16_t*>(data), frames, clientChannels, gain, clientRate);
                written += frames;
                if (FAILED(render->ReleaseBuffer(static_cast<UINT32>(frames), 0))) return false;
                padding += static_cast<UINT32>(frames);
            }
            midSound = framesWanted(voices) > 0;
        }
        if (padding > 0 && !started) {
            if (FAILED(client->Start())) return false;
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
        deviceEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        bool retried = false;  // one new client per lost device
        ULONGLONG quietSince = GetTickCount64();
        for (;;) {
            std::uint32_t wantRate = 0, wantChannels = 0;
            bool pending = false;
            {
                Lock held(lock);
                if (quit) break;
                wantRate = rate;
                wantChannels = channels;
                pending = !voices.empty();
            }
            if (client && (wantRate != clientRate || wantChannels != clientChannels) && pending) dropClient();
            if (!client && pending && !makeClient(wantRate, wantChannels)) {
                Lock held(lock);
                voices.clear();
                pending = false;
            }
            if (client && !fill()) {
                dropClient();
                if (!retried) {
                    retried = true;
                    continue;
                }
                Lock held(lock);
                voices.clear();
            } else if (client) {
                retried = false;
            }
            // Playing: wait for the device or a new sound. Quiet: for a new
            // sound or the end of the quiet second.
            const HANDLE both[2] = {wake, deviceEvent};
            if (!client) drained = true;
            WaitForMultipleObjects(started ? 2 : 1, both, FALSE, started ? kDeviceWaitMs : kQuietMs);
            Lock held(lock);
            ++counts.wakeups;
            if (!drained || !voices.empty()) quietSince = GetTickCount64();
            if (voices.empty() && drained && GetTickCount64() - quietSince >= kQuietMs) {
                threadEnding = true;
                break;
            }
        }
        dropClient();
        CloseHandle(deviceEvent);
        deviceEvent = nullptr;
        if (mmcss) AvRevertMmThreadCharacteristics(mmcss);
        if (SUCCEEDED(com)) CoUninitialize();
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

bool WasapiOutput::endpointPresent() {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IMMDevice* device = defaultDevice();
    DWORD state = 0;
    const bool present = device && SUCCEEDED(device->GetState(&state)) && state == DEVICE_STATE_ACTIVE;
    if (device) device->Release();
    if (SUCCEEDED(com)) CoUninitialize();
    return present;
}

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

void WasapiOutput::setDevice(const std::string&) {}

// The endpoints that play now, by the names the system shows for them.
std::vector<OutputDevice> WasapiOutput::devices() {
    std::vector<OutputDevice> found;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IMMDeviceEnumerator* enumerator = nullptr;
    IMMDeviceCollection* endpoints = nullptr;
    UINT count = 0;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   reinterpret_cast<void**>(&enumerator))) &&
        SUCCEEDED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &endpoints)) &&
        SUCCEEDED(endpoints->GetCount(&count))) {
        for (UINT i = 0; i < count; ++i) {
            IMMDevice* device = nullptr;
            LPWSTR id = nullptr;
            if (SUCCEEDED(endpoints->Item(i, &device)) && SUCCEEDED(device->GetId(&id)))
                found.push_back({platform::win32::utf8(id), platform::win32::utf8(friendlyName(device))});
            CoTaskMemFree(id);
            release(device);
        }
    }
    release(endpoints);
    release(enumerator);
    if (SUCCEEDED(com)) CoUninitialize();
    return found;
}

WasapiOutput::Counts WasapiOutput::counts() const {
    Lock held(impl_->lock);
    Counts counts = impl_->counts;
    counts.threadAlive = impl_->thread && !impl_->threadEnding;
    return counts;
}

}  // namespace rondu::audio::win32
