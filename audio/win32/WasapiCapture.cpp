#include "audio/win32/WasapiCapture.h"

#include <windows.h>
#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "audio/CaptureClock.h"
#include "audio/win32/Endpoints.h"
#include "base/win32/SrwLock.h"
#include "base/win32/WideText.h"

namespace rondu::audio::win32 {

namespace {

using Clock = std::chrono::steady_clock;
constexpr REFERENCE_TIME kBufferHns = 200000;  // 20 ms
constexpr DWORD kWaitMs = 100;

// How the device's samples read: as 16-bit, 32-bit or float PCM.
enum class SampleType { Int16, Int32, Float, Other };

// An extensible format's subformat is the plain tag in the GUID
// {tag-0000-0010-8000-00aa00389b71} (KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT).
WORD tagOf(const WAVEFORMATEX& format) {
    if (format.wFormatTag != WAVE_FORMAT_EXTENSIBLE) return format.wFormatTag;
    const GUID& sub = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(format).SubFormat;
    static const BYTE kTail[8] = {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    const bool plain = sub.Data2 == 0 && sub.Data3 == 0x10 && std::memcmp(sub.Data4, kTail, 8) == 0 && sub.Data1 <= 0xFFFF;
    return plain ? static_cast<WORD>(sub.Data1) : 0;
}

SampleType typeOf(const WAVEFORMATEX& format) {
    const WORD tag = tagOf(format);
    const bool isFloat = tag == WAVE_FORMAT_IEEE_FLOAT;
    const bool isPcm = tag == WAVE_FORMAT_PCM;
    if (isFloat && format.wBitsPerSample == 32) return SampleType::Float;
    if (isPcm && format.wBitsPerSample == 16) return SampleType::Int16;
    if (isPcm && format.wBitsPerSample == 32) return SampleType::Int32;
    return SampleType::Other;
}

// One frame's channels averaged, as full scale -1 to 1.
float monoAt(const BYTE* data, std::size_t frame, const WAVEFORMATEX& format, SampleType type) {
    float sum = 0;
    for (WORD c = 0; c < format.nChannels; ++c) {
        const std::size_t i = frame * format.nChannels + c;
        switch (type) {
        case SampleType::Int16: sum += reinterpret_cast<const std::int16_t*>(data)[i] / 32768.0f; break;
        case SampleType::Int32: sum += static_cast<float>(reinterpret_cast<const std::int32_t*>(data)[i] / 2147483648.0); break;
        case SampleType::Float: sum += reinterpret_cast<const float*>(data)[i]; break;
        case SampleType::Other: break;
        }
    }
    return sum / static_cast<float>(format.nChannels);
}

std::int64_t qpcHns() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<std::int64_t>(static_cast<double>(now.QuadPart) * 1e7 / static_cast<double>(frequency));
}

template <class T>
void release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

using Lock = base::SrwLock;

// The recording's thread is a Windows thread, its lock an SRW lock: the
// i686 build's threading model has neither std::thread nor std::mutex.
struct WasapiCapture::Impl {
    mutable SRWLOCK lock = SRWLOCK_INIT;
    std::vector<std::int16_t> samples;
    CaptureClock clock;
    std::uint32_t rate = 0;
    float peak = 0;
    bool recording = false;
    bool lost = false;
    std::atomic<bool> stopping{false};
    HANDLE thread = nullptr;
    // What start() hands the thread, and what it answers once the device
    // is open or refused.
    std::wstring id;
    std::string problem;
    HANDLE opened = nullptr;

    static DWORD WINAPI threadMain(void* self) {
        static_cast<Impl*>(self)->run();
        return 0;
    }

    // On the recording's thread: opens the device and reports how that went,
    // then reads packets until told to stop or the device goes.
    void run() {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        IMMDevice* device = nullptr;
        IAudioClient* client = nullptr;
        IAudioCaptureClient* capture = nullptr;
        WAVEFORMATEX* format = nullptr;
        HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        problem.clear();
        device = activeEndpoint(eCapture, id);
        if (!device) {
            problem = id.empty() ? "no input device" : "no such input device: " + base::utf8(id);
        } else if (FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client))) ||
                   FAILED(client->GetMixFormat(&format))) {
            problem = "the input device cannot be opened";
        } else if (typeOf(*format) == SampleType::Other) {
            problem = "the input device's samples are of a kind the recording does not read";
        } else if (const HRESULT hr = client->Initialize(AUDCLNT_SHAREMODE_SHARED, AUDCLNT_STREAMFLAGS_EVENTCALLBACK,
                                                         kBufferHns, 0, format, nullptr);
                   FAILED(hr)) {
            problem = hr == E_ACCESSDENIED ? "no permission to use the microphone (the system's privacy settings)"
                                           : "the input device refused the recording";
        } else if (FAILED(client->SetEventHandle(ready)) ||
                   FAILED(client->GetService(__uuidof(IAudioCaptureClient), reinterpret_cast<void**>(&capture))) ||
                   FAILED(client->Start())) {
            problem = "the input device refused the recording";
        }
        if (problem.empty()) {
            const Lock hold(lock);
            rate = format->nSamplesPerSec;
            recording = true;
            clock.restart(Clock::now(), rate);
        }
        const bool ok = problem.empty();
        SetEvent(opened);
        if (ok) read(*client, *capture, *format, ready);
        if (client && ok) client->Stop();
        release(capture);
        release(client);
        release(device);
        if (format) CoTaskMemFree(format);
        CloseHandle(ready);
        if (SUCCEEDED(com)) CoUninitialize();
    }

    void read(IAudioClient&, IAudioCaptureClient& capture, const WAVEFORMATEX& format, HANDLE ready) {
        const SampleType type = typeOf(format);
        while (!stopping) {
            WaitForSingleObject(ready, kWaitMs);
            for (;;) {
                BYTE* data = nullptr;
                UINT32 frames = 0;
                DWORD flags = 0;
                UINT64 qpcPosition = 0;
                const HRESULT hr = capture.GetBuffer(&data, &frames, &flags, nullptr, &qpcPosition);
                if (hr == AUDCLNT_S_BUFFER_EMPTY) break;
                if (FAILED(hr)) {
                    // The device went (unplugged, disabled): what came before stays.
                    const Lock hold(lock);
                    lost = recording;
                    recording = false;
                    return;
                }
                const Clock::time_point now = Clock::now();
                const std::int64_t sinceCapture = qpcHns() - static_cast<std::int64_t>(qpcPosition);
                {
                    const Lock hold(lock);
                    // The packet's first frame was captured sinceCapture ago.
                    if (qpcPosition && sinceCapture >= 0)
                        clock.anchor(now - std::chrono::nanoseconds(sinceCapture * 100), static_cast<double>(samples.size()));
                    for (UINT32 f = 0; f < frames; ++f) {
                        const float v = (flags & AUDCLNT_BUFFERFLAGS_SILENT) ? 0.0f : monoAt(data, f, format, type);
                        peak = std::max(peak, std::abs(v));
                        samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
                    }
                }
                capture.ReleaseBuffer(frames);
            }
        }
    }
};

WasapiCapture::WasapiCapture() : impl_(std::make_unique<Impl>()) {}

WasapiCapture::~WasapiCapture() { stop(); }

std::vector<InputDevice> WasapiCapture::devices() {
    std::vector<InputDevice> devices;
    for (const base::OutputDevice& endpoint : activeEndpoints(eCapture)) devices.push_back({endpoint.id, endpoint.description});
    return devices;
}

bool WasapiCapture::start(const std::string& device, std::string& problem) {
    stop();
    {
        const Lock hold(impl_->lock);
        impl_->samples.clear();
        impl_->peak = 0;
        impl_->lost = false;
    }
    impl_->stopping = false;
    impl_->id = base::wide(device);
    impl_->opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    impl_->thread = impl_->opened ? CreateThread(nullptr, 0, &Impl::threadMain, impl_.get(), 0, nullptr) : nullptr;
    if (!impl_->thread) {
        if (impl_->opened) CloseHandle(impl_->opened);
        impl_->opened = nullptr;
        problem = "cannot start the recording's thread";
        return false;
    }
    WaitForSingleObject(impl_->opened, INFINITE);
    CloseHandle(impl_->opened);
    impl_->opened = nullptr;
    problem = impl_->problem;
    if (problem.empty()) return true;
    WaitForSingleObject(impl_->thread, INFINITE);
    CloseHandle(impl_->thread);
    impl_->thread = nullptr;
    return false;
}

bool WasapiCapture::recording() const {
    const Lock hold(impl_->lock);
    return impl_->recording;
}

Captured WasapiCapture::stop() {
    impl_->stopping = true;
    if (impl_->thread) {
        WaitForSingleObject(impl_->thread, INFINITE);
        CloseHandle(impl_->thread);
        impl_->thread = nullptr;
    }
    const Lock hold(impl_->lock);
    Captured captured{impl_->rate, std::move(impl_->samples), impl_->lost};
    impl_->samples.clear();
    impl_->recording = impl_->lost = false;
    return captured;
}

float WasapiCapture::peak() {
    const Lock hold(impl_->lock);
    return std::exchange(impl_->peak, 0.0f);
}

double WasapiCapture::frameAt(Clock::time_point moment) const {
    const Lock hold(impl_->lock);
    return impl_->clock.frameAt(moment);
}

}  // namespace rondu::audio::win32
