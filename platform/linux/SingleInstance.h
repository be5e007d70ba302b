#pragma once
// One copy of the program per user session on Linux.
//
// Implements:
//  - the folder for the lock and the socket: XDG_RUNTIME_DIR, the session's
//    own folder (private to the user, emptied at logout); without one, a
//    folder of the user's own under the temporary folder, made private, and
//    used only while it is the user's and no one else's;
//  - the key inside that folder: the display the program shows on (see
//    instanceName);
//  - the claim: flock on <folder>/<key>.lock. The kernel lets go of the lock
//    when its holder ends, however it ends, so a lock file left by a copy
//    that crashed is simply taken by the next start;
//  - the requests: the copy holding the lock binds a datagram socket at
//    <folder>/<key>.socket; a later start sends it one datagram,
//    "open-settings", and ends. Only the user can reach the folder, so only
//    the user's own starts can ask.
// Neither file is ever removed: removing a lock file that another start has
// just opened would let two copies hold "the" lock, each on its own file.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace rondu::platform::linux_ {

struct InstanceFolder {
    std::string path;     // empty when there is no usable folder
    std::string problem;  // then why, in words for a diagnostic line
};

// runtimeDir: XDG_RUNTIME_DIR, used when it is an absolute path to a folder
// of user's. Otherwise <tempDir>/rondu-<user> (tempDir: TMPDIR when absolute,
// else /tmp), made with mode 0700 when missing, and used only when it is a
// real folder (no link), owned by user, that no one else may enter.
InstanceFolder instanceFolder(const std::string& runtimeDir, const std::string& tempDir, uid_t user);
InstanceFolder instanceFolderOfThisProcess();

// The key that tells sessions apart inside the folder, a file name stem.
// XDG_RUNTIME_DIR is often one folder for all of a user's logins (systemd
// makes /run/user/UID once per user), while each copy hears the keys of one
// display and docks in that display's tray: a second X server of the same
// user (a remote or nested session) needs a copy of its own. So the key is
// the display: for X its server (":0", ":0.0" and "unix:0" are one server;
// the screen does not matter), for Wayland the compositor's socket name.
// platform: "xcb" or "wayland" (DisplayChoice); display: DISPLAY or
// WAYLAND_DISPLAY.
std::string instanceName(const std::string& platform, const std::string& display);

class SingleInstance {
public:
    enum class Outcome {
        First,      // this is the session's copy: it holds the lock; requests arrive on requestFd()
        Asked,      // another copy holds the lock and was sent the request
        NoAnswer,   // another copy holds the lock but took no request before the wait was over
        Unguarded,  // the lock could not be used at all: the program runs without the check
    };
    // How long a start waits for a copy that holds the lock but does not
    // listen yet (it is starting) or any more (it is ending).
    static constexpr std::chrono::milliseconds kWait{5000};

    // Takes the lock in the folder, or sends the request to the copy that
    // holds it; without a folder, Unguarded for the folder's problem.
    SingleInstance(const InstanceFolder& folder, const std::string& name, std::chrono::milliseconds wait = kWait);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the outcome is NoAnswer or Unguarded, or why a First copy will
    // hear no requests; empty otherwise.
    const std::string& problem() const { return problem_; }

    // The socket to watch for requests (readable when one waits); -1 when
    // there is none.
    int requestFd() const { return socket_; }
    // Reads every request waiting, without blocking; returns how many asked
    // for the settings window. Anything else that arrives is dropped.
    int takeRequests();

private:
    enum class Lock { Taken, Held, Unusable };
    Lock claim(const std::string& lockPath);
    void listen(const std::string& socketPath);

    Outcome outcome_ = Outcome::Unguarded;
    std::string problem_;
    int lock_ = -1;
    int socket_ = -1;
};

}  // namespace rondu::platform::linux_
