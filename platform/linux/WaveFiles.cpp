// The wave files of the media commands on Linux: libsndfile decodes them
// (every format it reads), stat tells a changed file from the cached one.
#include "audio/WaveCache.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "audio/MediaCommandParse.h"

namespace rondu::audio {
namespace {

// More channels than any speaker layout the sound server maps by default.
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;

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
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxRate) {
        sf_close(file);
        return {mci::kInvalidFile, nullptr};
    }
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = static_cast<std::uint32_t>(info.samplerate);
    pcm->channels = static_cast<std::uint32_t>(info.channels);
    const auto maxFrames = static_cast<sf_count_t>(maxSeconds * info.samplerate);
    // Read as float and scale by hand: libsndfile's float-to-short read
    // either truncates to 0 or (with SFC_SET_SCALE_FLOAT_INT_READ) stretches
    // each file to its own peak, so a quiet float file would play at full
    // loudness. Integer formats come through exactly (x / 32768 * 32768).
    // The header's frame count may lie (a truncated file claiming gigabytes),
    // so read until the data ends rather than reserving what it claims.
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunk * info.channels));
    sf_count_t total = 0;
    while (total < maxFrames) {
        sf_count_t want = std::min(kChunk, maxFrames - total);
        sf_count_t got = sf_readf_float(file, chunk.data(), want);
        if (got <= 0) break;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got * info.channels); ++i)
            pcm->samples.push_back(
                static_cast<std::int16_t>(std::clamp(std::lrint(chunk[i] * 32768.0f), -32768L, 32767L)));
        total += got;
        if (got < want) break;
    }
    sf_close(file);
    pcm->samples.resize(static_cast<std::size_t>(total * info.channels));
    pcm->samples.shrink_to_fit();
    if (total == 0) return {mci::kInvalidFile, nullptr};
    return {0, std::move(pcm)};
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
