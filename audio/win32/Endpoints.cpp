#include "audio/win32/Endpoints.h"

#include <objbase.h>
#include <propidl.h>
// The friendly name's key is defined here, not taken from a library.
#include <initguid.h>
#include <functiondiscoverykeys_devpkey.h>

#include "base/win32/WideText.h"

namespace rondu::audio::win32 {
namespace {

IMMDeviceEnumerator* makeEnumerator() {
    IMMDeviceEnumerator* devices = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&devices))))
        return nullptr;
    return devices;
}

IMMDevice* defaultOf(IMMDeviceEnumerator* devices) {
    IMMDevice* device = nullptr;
    if (!devices || FAILED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))) return nullptr;
    return device;
}

bool isActive(IMMDevice* device) {
    DWORD state = 0;
    return device && SUCCEEDED(device->GetState(&state)) && state == DEVICE_STATE_ACTIVE;
}

std::string friendlyName(IMMDevice* device) {
    IPropertyStore* properties = nullptr;
    if (FAILED(device->OpenPropertyStore(STGM_READ, &properties))) return {};
    PROPVARIANT name;
    PropVariantInit(&name);
    std::string text;
    if (SUCCEEDED(properties->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR && name.pwszVal)
        text = base::utf8(name.pwszVal);
    PropVariantClear(&name);
    properties->Release();
    return text;
}

// COM for one call from a thread that may or may not have it (the
// user-interface thread never starts it itself).
class ComForCall {
public:
    ComForCall() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComForCall() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComForCall(const ComForCall&) = delete;
    ComForCall& operator=(const ComForCall&) = delete;

private:
    HRESULT result_;
};

}  // namespace

// Called on the system's own threads: it only tells its owner, who marks
// the change and wakes a thread of its own, which looks again itself, so it
// never waits on that thread or on anything the system holds while it calls.
class EndpointClient final : public IMMNotificationClient {
public:
    explicit EndpointClient(std::function<void()> told) : told_(std::move(told)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IMMNotificationClient)) {
            *object = static_cast<IMMNotificationClient*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR, DWORD) override { return mark(); }
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR) override { return mark(); }
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR) override { return mark(); }
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override {
        return flow == eRender && role == eConsole ? mark() : S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override { return S_OK; }

private:
    HRESULT mark() {
        told_();
        return S_OK;
    }

    std::function<void()> told_;
    std::atomic<ULONG> references_{1};
};

namespace {

EndpointClient* registered(IMMDeviceEnumerator* devices, std::function<void()> told) {
    if (!devices) return nullptr;
    auto* client = new EndpointClient(std::move(told));
    if (SUCCEEDED(devices->RegisterEndpointNotificationCallback(client))) return client;
    client->Release();
    return nullptr;
}

void unregister(IMMDeviceEnumerator* devices, EndpointClient* client) {
    if (client) {
        devices->UnregisterEndpointNotificationCallback(client);
        client->Release();
    }
    if (devices) devices->Release();
}

}  // namespace

EndpointWatch::EndpointWatch(HANDLE wake) : devices_(makeEnumerator()) {
    client_ = registered(devices_, [this, wake] {
        changed_ = true;
        SetEvent(wake);
    });
}

EndpointWatch::~EndpointWatch() { unregister(devices_, client_); }

EndpointListWatch::EndpointListWatch(std::function<void()> changed)
    : devices_(makeEnumerator()), client_(registered(devices_, std::move(changed))) {}

EndpointListWatch::~EndpointListWatch() { unregister(devices_, client_); }

IMMDevice* EndpointWatch::active(const std::wstring& id) {
    IMMDevice* device = nullptr;
    if (!devices_ || id.empty() || FAILED(devices_->GetDevice(id.c_str(), &device))) return nullptr;
    if (isActive(device)) return device;
    device->Release();
    return nullptr;
}

IMMDevice* EndpointWatch::defaultEndpoint() { return defaultOf(devices_); }

std::wstring endpointId(IMMDevice* device) {
    LPWSTR id = nullptr;
    if (!device || FAILED(device->GetId(&id))) return {};
    std::wstring text = id;
    CoTaskMemFree(id);
    return text;
}

bool defaultEndpointPresent() {
    ComForCall com;
    IMMDeviceEnumerator* devices = makeEnumerator();
    IMMDevice* device = defaultOf(devices);
    const bool present = isActive(device);
    if (device) device->Release();
    if (devices) devices->Release();
    return present;
}

std::vector<base::OutputDevice> renderEndpoints() { return activeEndpoints(eRender); }

IMMDevice* activeEndpoint(EDataFlow flow, const std::wstring& id) {
    IMMDeviceEnumerator* devices = makeEnumerator();
    IMMDevice* device = nullptr;
    if (devices) {
        if (id.empty()) devices->GetDefaultAudioEndpoint(flow, eConsole, &device);
        else devices->GetDevice(id.c_str(), &device);
        devices->Release();
    }
    if (device && !isActive(device)) {
        device->Release();
        device = nullptr;
    }
    return device;
}

std::vector<base::OutputDevice> activeEndpoints(EDataFlow flow) {
    ComForCall com;
    std::vector<base::OutputDevice> list;
    IMMDeviceEnumerator* devices = makeEnumerator();
    IMMDeviceCollection* endpoints = nullptr;
    UINT count = 0;
    if (devices && SUCCEEDED(devices->EnumAudioEndpoints(flow, DEVICE_STATE_ACTIVE, &endpoints)) &&
        SUCCEEDED(endpoints->GetCount(&count)))
        for (UINT i = 0; i < count; ++i) {
            IMMDevice* device = nullptr;
            if (FAILED(endpoints->Item(i, &device))) continue;
            const std::wstring id = endpointId(device);
            if (!id.empty()) list.push_back({base::utf8(id), friendlyName(device)});
            device->Release();
        }
    if (endpoints) endpoints->Release();
    if (devices) devices->Release();
    return list;
}

}  // namespace rondu::audio::win32
