#pragma once
// Where WASAPI sounds play: the render endpoint the user chose, by its id
// (IMMDevice::GetId), or the system's default (console role) for "".
//  - The chosen endpoint while it opens, else the default: an unplugged or
//    disabled device is skipped by its state; one the system still lists but
//    cannot open (Wine keeps listing a PulseAudio sink that was unloaded and
//    refuses its streams) is skipped when its stream fails.
//  - An IMMNotificationClient says when endpoints come, go or change state
//    and when the default changes; it is registered only while the render
//    thread lives (the watch is that thread's), so nothing waits on the
//    system at rest. Wine 8 sends none of these: there a missing endpoint is
//    tried again at a later sound (WasapiOutput.cpp).
//  - The listing: the active render endpoints with their friendly names
//    (PKEY_Device_FriendlyName); "" is never one of them.
#include <windows.h>
#include <mmdeviceapi.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "base/OutputDevice.h"

namespace rondu::audio::win32 {

class EndpointClient;

class EndpointWatch {
public:
    // On a thread with COM; wake is set whenever where sounds go may have changed.
    explicit EndpointWatch(HANDLE wake);
    ~EndpointWatch();
    EndpointWatch(const EndpointWatch&) = delete;
    EndpointWatch& operator=(const EndpointWatch&) = delete;

    // Whether anything changed since the last call.
    bool changed() { return changed_.exchange(false); }
    // The endpoint by id, only while it is active; nullptr otherwise. The
    // caller releases it.
    IMMDevice* active(const std::wstring& id);
    IMMDevice* defaultEndpoint();

private:
    IMMDeviceEnumerator* devices_ = nullptr;
    EndpointClient* client_ = nullptr;
    std::atomic<bool> changed_{false};
};

// For the list of endpoints: changed is called, on one of the system's own
// threads, whenever an endpoint comes, goes or changes state, or the
// default changes; it must not wait on anything. Registered for as long as
// it lives, made on a thread with COM.
class EndpointListWatch {
public:
    explicit EndpointListWatch(std::function<void()> changed);
    ~EndpointListWatch();
    EndpointListWatch(const EndpointListWatch&) = delete;
    EndpointListWatch& operator=(const EndpointListWatch&) = delete;

private:
    IMMDeviceEnumerator* devices_ = nullptr;
    EndpointClient* client_ = nullptr;
};

// The endpoint's id, "" when it cannot say.
std::wstring endpointId(IMMDevice* device);
// Whether the system has an active default render endpoint now.
bool defaultEndpointPresent();
// The active render endpoints now; COM is started for the call when the
// calling thread has none.
std::vector<base::OutputDevice> renderEndpoints();
// The active endpoints of a direction (eRender, eCapture), likewise.
std::vector<base::OutputDevice> activeEndpoints(EDataFlow flow);
// An active endpoint of a direction by id, or the default (console role)
// for ""; nullptr when there is none. On a thread with COM; the caller
// releases it.
IMMDevice* activeEndpoint(EDataFlow flow, const std::wstring& id);

}  // namespace rondu::audio::win32
