#pragma once
// Ogg Vorbis streams made byte by byte: the three headers of a stream, the
// set-up header's codebooks written bit by bit, each stream damaged the way
// the decoder fuzzer found stb_vorbis to fail on. DecoderTest refuses them
// one by one, and fuzz/MakeSeeds hands them to the fuzzer as seeds (the
// fuzzer's build also checks the float casts that GCC's sanitizer leaves
// alone).
#include <cstdint>
#include <string>
#include <vector>

namespace rondu::test {

// Bits as Vorbis packs them: each value's lowest bit first.
class VorbisBits {
public:
    VorbisBits& put(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++used_) {
            if (used_ % 8 == 0) bytes_ += '\0';
            if (value >> i & 1) bytes_.back() = static_cast<char>(bytes_.back() | 1 << (used_ % 8));
        }
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t used_ = 0;
};

inline std::string littleEndian(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// The packets as an Ogg stream, each packet starting a page of its own.
inline std::string oggStream(const std::vector<std::string>& packets) {
    auto crc = [](const std::string& page) {
        std::uint32_t sum = 0;
        for (unsigned char byte : page) {
            sum ^= static_cast<std::uint32_t>(byte) << 24;
            for (int bit = 0; bit < 8; ++bit) sum = sum & 0x80000000u ? sum << 1 ^ 0x04C11DB7u : sum << 1;
        }
        return sum;
    };
    std::string stream;
    std::uint32_t sequence = 0;
    for (std::size_t p = 0; p < packets.size(); ++p) {
        std::string lacing(packets[p].size() / 255, '\xFF');
        lacing += static_cast<char>(packets[p].size() % 255);
        const char flags = p == 0 ? 0x02 : p + 1 == packets.size() ? 0x04 : 0x00;
        std::string page = std::string("OggS\0", 5) + flags + std::string(8, '\0') + littleEndian(0x5EED) +
                           littleEndian(sequence++) + littleEndian(0) + static_cast<char>(lacing.size()) + lacing +
                           packets[p];
        const std::string sum = littleEndian(crc(page));
        page.replace(22, 4, sum);
        stream += page;
    }
    return stream;
}

inline std::string vorbisIdentification(int channels = 1, std::uint32_t rate = 44100) {
    return std::string("\x01vorbis", 7) + littleEndian(0) + static_cast<char>(channels) + littleEndian(rate) +
           littleEndian(0) + littleEndian(128000) + littleEndian(0) + '\xB8' + '\x01';  // blocks of 256 and 2048
}

inline std::string vorbisComments(std::uint32_t count) {
    return std::string("\x03vorbis", 7) + littleEndian(6) + "rondu!" + littleEndian(count) + '\x01';
}

// A set-up header whose one codebook begins with `dimensions` and `entries`;
// `rest` writes the rest of it. What would follow the codebooks is missing:
// each damage is met before.
template <typename Rest>
std::string vorbisSetup(std::uint32_t dimensions, std::uint32_t entries, Rest rest) {
    VorbisBits bits;
    bits.put(0, 8).put(0x564342, 24).put(dimensions, 16).put(entries, 24);
    rest(bits);
    return std::string("\x05vorbis", 7) + bits.bytes();
}

struct DamagedVorbis {
    const char* label;
    std::string bytes;
    const char* refusal;  // a part of the message
};

inline std::vector<DamagedVorbis> damagedVorbisStreams() {
    const std::string id = vorbisIdentification();
    const std::string comments = vorbisComments(0);
    // Two entries of one bit each: a whole code, that a lookup table may follow.
    auto twoEntries = [](VorbisBits& b) { b.put(0, 1).put(0, 1).put(0, 5).put(0, 5); };
    return {
        // A few bytes that ask for a codebook of 16.7 million entries, 24 bits
        // each: hundreds of MB of tables and seconds of sorting.
        {"codebook_of_millions", oggStream({id, comments, vorbisSetup(1, 0xFFFFFF, [](VorbisBits& b) {
             b.put(1, 1).put(23, 5).put(0xFFFFFF, 24).put(0, 4);  // ordered: all of length 24
         })}),
         "set-up asks for more than"},
        // A comment count of 1.8 billion in a packet of a few bytes: its list
        // was refused, and stb_vorbis read the list it did not have.
        {"comment_count_past_its_packet", oggStream({id, vorbisComments(0x6C3DB845)}), "damaged"},
        // A sparse codebook given up on at a code length of 32: its
        // temporary table of lengths was lost (6.5 KB a file, in the fuzzer).
        {"sparse_codebook_given_up", oggStream({id, comments, vorbisSetup(1, 1700, [](VorbisBits& b) {
             b.put(0, 1).put(1, 1);  // not ordered, sparse
             for (int i = 0; i < 1700; ++i) b.put(1, 1).put(i == 1699 ? 31 : 10, 5);
         })}),
         "damaged"},
        // A lookup table of 40 dimensions: 2 to the 40th as an int.
        {"forty_dimensions", oggStream({id, comments, vorbisSetup(40, 2, [&](VorbisBits& b) {
             twoEntries(b);
             b.put(1, 4).put(0, 32).put(0, 32).put(0, 4).put(0, 1).put(0, 1);  // lookup type 1, one value
         })}),
         "damaged"},
    };
}

}  // namespace rondu::test
