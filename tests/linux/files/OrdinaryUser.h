#pragma once
// Checks that depend on file permissions must run as an ordinary user: root
// reads and writes past them anyway.
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace rondu::test {

enum class UserCheck { Passed, Failed, NoOrdinaryUser };

// Runs `check` as the user nobody in a child process when we are root, and
// in this process otherwise. A child that dies on a signal counts as failed.
inline UserCheck asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check() ? UserCheck::Passed : UserCheck::Failed;
    constexpr int kCannotBecomeNobody = 2;
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kCannotBecomeNobody);
        ::_exit(check() ? 0 : 1);
    }
    if (pid < 0) return UserCheck::Failed;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return UserCheck::Failed;
    if (WEXITSTATUS(status) == kCannotBecomeNobody) return UserCheck::NoOrdinaryUser;
    return WEXITSTATUS(status) == 0 ? UserCheck::Passed : UserCheck::Failed;
}

}  // namespace rondu::test
