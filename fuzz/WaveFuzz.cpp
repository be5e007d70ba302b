// The wave-loading paths on any bytes: libsndfile's, from an in-memory file
// reached by its /proc path exactly as the player opens a file, and the
// portable RIFF reader's (Windows): never a crash, never an open file left
// behind, and a decoded sound is well formed.
#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/RiffWave.h"
#include "audio/WaveCache.h"

using namespace rondu::audio;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "wave property broken: %s\n", what);
    std::abort();
}

// libFuzzer opens and closes files of its own between runs (corpus, seeds),
// so the count is taken around each run, not once.
int openDescriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) fail("opendir /proc/self/fd");
    int count = 0;
    while (::readdir(dir)) ++count;
    ::closedir(dir);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int openBefore = openDescriptors();
    const int fd = ::memfd_create("fuzz.wav", MFD_CLOEXEC);
    if (fd < 0) fail("memfd_create");
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) fail("write");
        done += static_cast<std::size_t>(n);
    }
    // One second is plenty for a key sound and keeps each run quick.
    const WaveLoad loads[] = {
        decodeWave("/proc/self/fd/" + std::to_string(fd), 1.0),
        decodeRiffWave(std::string_view(reinterpret_cast<const char*>(data), size), 1.0),
    };
    ::close(fd);
    if (openDescriptors() != openBefore) fail("a file descriptor leaked");

    for (const WaveLoad& load : loads) {
        if ((load.error == 0) != static_cast<bool>(load.pcm)) fail("error and sound disagree");
        if (load.pcm) {
            if (load.pcm->channels == 0 || load.pcm->rate == 0) fail("sound without channels or rate");
            if (load.pcm->frames() == 0) fail("empty sound accepted");
            if (load.pcm->samples.size() % load.pcm->channels != 0) fail("partial frame");
            if (load.pcm->frames() > load.pcm->rate) fail("cut at the time limit ignored");
        }
    }
    return 0;
}
