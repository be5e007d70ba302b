#pragma once
// One copy of the program per session on Windows.
//
// Implements:
//  - the claim: the named mutex Local\Rondu.OneCopy, owned by the copy's main
//    thread for as long as it runs. A copy that ends without letting go of
//    it (a crash, a kill) leaves it abandoned, and the system gives an
//    abandoned mutex to the next that waits for it: the next start takes over;
//  - the request: a later start finds the running copy's hidden main window
//    by its class and sends it the registered window message
//    "Rondu.OpenSettings", which the window answers TRUE (the default window
//    procedure answers 0 to a message it does not know), then ends.
// The key is the session: a Local\ name is seen only inside the session it
// was made in, and the keyboard and the notification area are the
// session's. So every user logged on (each in a session of their own, with
// fast user switching and remote desktop too) has a copy, while a program
// started as another user inside the same session, which hears the same
// keys, finds the copy there (it may not open the mutex: access denied).
#include <windows.h>

#include <string>

namespace rondu::platform::win32 {

// The message a later start sends; the same number in every program of the session.
UINT openSettingsMessage();

class SingleInstance {
public:
    enum class Outcome {
        First,      // this is the session's copy: it owns the mutex
        Asked,      // the running copy took the request
        NoAnswer,   // a copy runs, but its window did not take the request before the wait was over
        Unguarded,  // the mutex could not be made: the program runs without the check
    };
    static constexpr const wchar_t* kMutexName = L"Local\\Rondu.OneCopy";
    // How long a start waits for a copy that owns the mutex but has no
    // window yet (it is starting) or any more (it is ending).
    static constexpr DWORD kWaitMilliseconds = 5000;

    // hostClass: the window class of the program's hidden main window.
    explicit SingleInstance(const wchar_t* hostClass, DWORD waitMilliseconds = kWaitMilliseconds);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the outcome is NoAnswer or Unguarded; empty otherwise.
    const std::string& problem() const { return problem_; }

private:
    Outcome outcome_ = Outcome::Unguarded;
    std::string problem_;
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

}  // namespace rondu::platform::win32
