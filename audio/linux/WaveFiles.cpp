// The wave files of the media commands on Linux: libsndfile decodes them
// (every format it reads), stat tells a changed file from the cached one.
#include "audio/WaveCache.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "audio/MediaCommandParse.h"
#include "audio/linux/SndfileReading.h"

namespace rondu::audio {
namespace {

std::string absolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return path;
    return std::string(buffer) + '/' + path;
}

}  // namespace

WaveLoad decodeWave(const std::string& path, double maxSeconds) {
    // Non-blocking so that a FIFO named like a wave file cannot hang the
    // caller; fstat then rejects everything that is not a plain file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {errno == ENOENT || errno == ENOTDIR ? mci::kFileNotFound : mci::kInvalidFile, nullptr};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {mci::kInvalidFile, nullptr};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file) return {mci::kInvalidFile, nullptr};
    if (!WaveBounds{}.allows(info.samplerate, info.channels)) {
        sf_close(file);
        return {mci::kInvalidFile, nullptr};
    }
    // Read as float and scale by hand: libsndfile's float-to-short read
    // either truncates to 0 or (with SFC_SET_SCALE_FLOAT_INT_READ) stretches
    // each file to its own peak, so a quiet float file would play at full
    // loudness. Integer formats come through exactly (x / 32768 * 32768).
    const std::vector<float> samples =
        linux_::readSndfileFrames(file, info, static_cast<sf_count_t>(maxSeconds * info.samplerate));
    sf_close(file);
    if (samples.empty()) return {mci::kInvalidFile, nullptr};
    return {0, pcmFromFloats(static_cast<std::uint32_t>(info.samplerate), static_cast<std::uint32_t>(info.channels),
                             samples)};
}

FileStamp stampFile(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        stamp.error = errno == ENOENT || errno == ENOTDIR ? mci::kFileNotFound : mci::kInvalidFile;
        return stamp;
    }
    if (!S_ISREG(st.st_mode)) {
        stamp.error = mci::kInvalidFile;
        return stamp;
    }
    stamp.key = absolutePath(path);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace rondu::audio
