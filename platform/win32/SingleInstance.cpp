#include "platform/win32/SingleInstance.h"

namespace rondu::platform::win32 {
namespace {

constexpr DWORD kRetryMilliseconds = 100;
// A copy busy for longer than this (a hung one) counts as not answering.
constexpr UINT kAnswerMilliseconds = 2000;

std::string errorText(const char* call, DWORD error) { return std::string(call) + " failed with error " + std::to_string(error); }

// Sends the request to the running copy's window; false when there is no
// such window yet, or it did not answer.
bool askRunningCopy(const wchar_t* hostClass, std::string& why) {
    HWND window = FindWindowW(hostClass, nullptr);
    if (!window) {
        why = "no window of it was found";
        return false;
    }
    // The request comes from the user's start: the running copy may bring
    // its settings window to the front.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, openSettingsMessage(), 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds, &answer)) {
        why = errorText("SendMessageTimeout", GetLastError());
        return false;
    }
    if (answer != TRUE) why = "its window did not know the request";
    return answer == TRUE;
}

}  // namespace

UINT openSettingsMessage() {
    static const UINT message = RegisterWindowMessageW(L"Rondu.OpenSettings");
    return message;
}

SingleInstance::SingleInstance(const wchar_t* hostClass, DWORD waitMilliseconds) {
    mutex_ = CreateMutexW(nullptr, FALSE, SingleInstance::kMutexName);
    // Made by a copy of another user in this session: it runs, and may be asked.
    if (!mutex_ && GetLastError() != ERROR_ACCESS_DENIED) {
        problem_ = errorText("CreateMutex", GetLastError());
        return;
    }
    // A copy that owns the mutex but has no window is starting (it makes its
    // window soon after) or ending: ask again until the wait is over, and
    // wait for the mutex meanwhile, since one that ended has let go of it.
    const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
    for (DWORD patience = 0;; patience = kRetryMilliseconds) {
        if (mutex_) {
            const DWORD waited = WaitForSingleObject(mutex_, patience);
            if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
                owned_ = true;
                outcome_ = Outcome::First;
                return;
            }
            if (waited == WAIT_FAILED) {
                problem_ = errorText("WaitForSingleObject", GetLastError());
                return;
            }
        } else if (patience) {
            Sleep(patience);
        }
        std::string why;
        if (askRunningCopy(hostClass, why)) {
            outcome_ = Outcome::Asked;
            return;
        }
        if (GetTickCount64() >= deadline) {
            outcome_ = Outcome::NoAnswer;
            problem_ = "the running copy took no request: " + why;
            return;
        }
    }
}

SingleInstance::~SingleInstance() {
    if (owned_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
}

}  // namespace rondu::platform::win32
