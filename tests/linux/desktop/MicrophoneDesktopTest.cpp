// The Linux system's microphone answer on the session's sound server, with a
// null source of the test's own as the microphone and parec recording it:
// false while not watched, the recording seen once watched, and a watch
// ended and started again connecting afresh.
#include <unistd.h>

#include <string>

#include "tests/linux/audio/ServerClients.h"
#include "tests/linux/desktop/DesktopHarness.h"

namespace rondu::test {
namespace {

// Loaded for the test, unloaded after it: the session's server is shared.
class NullSource {
public:
    explicit NullSource(const std::string& name)
        : module_(pactl("load-module module-null-source source_name=" + name).value_or("")) {}
    ~NullSource() {
        if (loaded()) pactl("unload-module " + module_);
    }
    bool loaded() const { return !module_.empty(); }

private:
    std::string module_;
};

TEST_F(DesktopTest, AMicrophoneInUseIsSeenOnlyWhileWatched) {
    if (!std::getenv("RONDU_SINK_MONITOR")) GTEST_SKIP() << "no sound server: run under scripts/desktop-session";
    const std::string name = "rondu_desktop_mic_" + std::to_string(::getpid());
    NullSource microphone(name);
    ASSERT_TRUE(microphone.loaded());
    const auto inUse = [&] { return linuxSystem.microphoneInUse(); };
    {
        Child call = recording(name);
        ASSERT_TRUE(call.started());
        EXPECT_FALSE(waitUntil(inUse, 500)) << "in use without a watch";

        linuxSystem.watchMicrophones(true);
        EXPECT_TRUE(waitUntil(inUse)) << "the recording went unseen";
        linuxSystem.watchMicrophones(false);
        EXPECT_FALSE(inUse()) << "still in use once no longer watched";
        linuxSystem.watchMicrophones(true);
        EXPECT_TRUE(waitUntil(inUse)) << "a second watch saw nothing";
    }
    EXPECT_TRUE(waitUntil([&] { return !inUse(); })) << "still in use after the recording ended";
    linuxSystem.watchMicrophones(false);
}

}  // namespace
}  // namespace rondu::test
