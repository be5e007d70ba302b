// Ogg Vorbis through stb_vorbis (Debian's libstb-dev), compiled in here and
// nowhere else, its memory on a budget. A set-up header is outside input: a
// damaged one of a few kilobytes asks for gigabytes, or for sizes that no
// longer fit the int stb_vorbis keeps them in; and when it gives up on a
// file, stb_vorbis forgets the temporary blocks it had taken. So its malloc
// and free are ours: each block of one file comes from one budget
// (kMaxVorbisBytes), a block past it is refused (stb_vorbis then gives up
// with VORBIS_outofmem), and whatever is left when the file is done is freed.
// A fixed work buffer (stb_vorbis_alloc) would bound the memory as well, but
// there a size that wrapped to a negative int is granted, and the buffer's
// offsets move outside it.
//
// One refusal stb_vorbis does not survive: when it gives up after a refused
// comment list, it still reads the list to free its entries. The comment
// header is checked before it: it must fit its packet and the budget.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/LibraryDecoders.h"
#include "packs/Limits.h"
#include "packs/PackMap.h"

// What stb_vorbis includes, included first, so that the names below stand
// for our functions in its code alone.
#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#if defined(_WIN32)
#include <malloc.h>
#else
#include <alloca.h>
#endif

namespace rondu::packs {
namespace {

// The blocks stb_vorbis holds for one file, chained so that they can be
// freed whatever it forgot.
class VorbisMemory {
public:
    explicit VorbisMemory(std::size_t budget) : left_(budget) {}
    VorbisMemory(const VorbisMemory&) = delete;
    VorbisMemory& operator=(const VorbisMemory&) = delete;
    ~VorbisMemory() {
        while (last_) give(last_ + 1);
    }

    // What a block of `size` takes of the budget (stb_vorbis asks in eights).
    static std::uint64_t cost(std::uint64_t size) { return sizeof(Block) + ((size + 7) & ~std::uint64_t{7}); }

    // Zeroed, so that a table stb_vorbis gives up on while filling it holds
    // no stray pointer for it to free. A negative int that stb_vorbis hands
    // on as a size arrives here as a huge one.
    void* take(std::size_t size) {
        if (size == 0 || size > left_ || cost(size) > left_) return nullptr;
        auto* block = static_cast<Block*>(std::calloc(1, cost(size)));
        if (!block) return nullptr;
        left_ -= cost(size);
        *block = {last_, nullptr, size};
        if (last_) last_->next = block;
        last_ = block;
        return block + 1;
    }

    void give(void* pointer) {
        if (!pointer) return;
        Block* block = static_cast<Block*>(pointer) - 1;
        if (block->prev) block->prev->next = block->next;
        if (block->next) block->next->prev = block->prev;
        if (last_ == block) last_ = block->prev;
        left_ += cost(block->size);
        std::free(block);
    }

private:
    struct alignas(std::max_align_t) Block {
        Block* prev;
        Block* next;
        std::size_t size;
    };
    std::size_t left_;
    Block* last_ = nullptr;
};

// The memory of the file being decoded on this thread; stb_vorbis is called
// only while one is set.
thread_local VorbisMemory* tMemory = nullptr;

void* vorbisMalloc(std::size_t size) { return tMemory ? tMemory->take(size) : nullptr; }
void vorbisFree(void* pointer) {
    if (tMemory) tMemory->give(pointer);
}

// stb_vorbis casts floor's result to int, where a codebook of many
// dimensions makes it overflow (undefined): its floor stays within int.
double floorWithinInt(double x) {
    const double f = std::floor(x);
    if (!(f >= INT_MIN)) return INT_MIN;  // NaN too
    return f > INT_MAX ? INT_MAX : f;
}

// The second packet of an Ogg stream (a Vorbis stream's comment header),
// assembled from its pages' segments as stb_vorbis reads it; nullopt when
// the pages end first.
std::optional<std::string> secondPacket(std::string_view bytes) {
    std::string packet;
    int index = 0;
    std::size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.substr(at, 4) == "OggS") {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        std::size_t data = at + 27 + segments;
        if (data > bytes.size()) return std::nullopt;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = static_cast<unsigned char>(bytes[at + 27 + s]);
            if (length > bytes.size() - data) return std::nullopt;
            if (index == 1) packet.append(bytes.substr(data, length));
            data += length;
            if (length < 255 && index++ == 1) return packet;
        }
        at = data;
    }
    return std::nullopt;
}

// Whether the comment header's lengths and count hold within its packet,
// and stb_vorbis's blocks for it (the vendor, the list, each comment) within
// the budget, which it takes from before any other.
bool commentsFit(std::string_view packet) {
    if (packet.substr(0, 7) != std::string_view("\x03vorbis", 7)) return false;
    std::size_t at = 7;
    auto word = [&](std::uint32_t& value) {
        if (packet.size() - at < 4) return false;
        value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(packet[at + i]);
        at += 4;
        return true;
    };
    auto text = [&](std::uint64_t& need) {
        std::uint32_t length = 0;
        if (!word(length) || length > packet.size() - at) return false;
        at += length;
        need += VorbisMemory::cost(std::uint64_t{length} + 1);
        return true;
    };
    std::uint64_t need = 0;
    std::uint32_t count = 0;
    if (!text(need) || !word(count) || count > (packet.size() - at) / 4) return false;
    need += VorbisMemory::cost(std::uint64_t{count} * sizeof(char*));
    for (std::uint32_t i = 0; i < count; ++i)
        if (!text(need)) return false;
    return need <= kMaxVorbisBytes;
}

}  // namespace
}  // namespace rondu::packs

#define malloc(size) rondu::packs::vorbisMalloc(size)
#define free(pointer) rondu::packs::vorbisFree(pointer)
#define floor(x) rondu::packs::floorWithinInt(x)
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#undef malloc
#undef free
#undef floor

namespace rondu::packs {

Audio decodeVorbis(const std::string& b, const std::string& name, double maxSeconds) {
    VorbisMemory memory(kMaxVorbisBytes);
    struct Current {
        explicit Current(VorbisMemory& m) { tMemory = &m; }
        ~Current() { tMemory = nullptr; }
    } current(memory);

    const auto comments = secondPacket(b);
    if (!comments || !commentsFit(*comments)) throw PackError(name + ": a damaged Ogg Vorbis file");
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                                static_cast<int>(b.size()), &error, nullptr);
    if (!vorbis && error == VORBIS_outofmem)
        throw PackError(name + ": an Ogg Vorbis file whose set-up asks for more than " +
                        std::to_string(kMaxVorbisBytes >> 20) + " MiB");
    if (!vorbis) throw PackError(name + ": a damaged Ogg Vorbis file");
    struct Closer {
        stb_vorbis* v;
        ~Closer() { stb_vorbis_close(v); }
    } closer{vorbis};
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    checkPackFormat(info.sample_rate, info.channels, name);
    Audio audio;
    audio.rate = info.sample_rate;
    audio.channels = std::min(static_cast<unsigned>(info.channels), kKeptChannels);
    const std::size_t wanted = packFramesFor(maxSeconds, info.sample_rate);
    std::vector<float> block(4096 * 2);
    std::size_t done = 0;
    while (done < wanted) {
        const int want = static_cast<int>(std::min<std::size_t>(4096, wanted - done));
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, static_cast<int>(audio.channels),
                                                                 block.data(), want * static_cast<int>(audio.channels));
        if (got <= 0) break;
        audio.samples.insert(audio.samples.end(), block.begin(), block.begin() + got * audio.channels);
        done += static_cast<std::size_t>(got);
    }
    return withSound(std::move(audio), name);
}

}  // namespace rondu::packs
