// Turns the program icon's text pixel map into the files the programs use:
// PNGs for the Qt build (16, 32, 48, 64 and 128 pixels; the larger ones are
// the 32-pixel map scaled by nearest neighbour) and a Windows .ico holding
// the 16 and 32 pixel images in 16 and in 256 colours, each with its mask;
// then the same files again, "rondu-dimmed", in the greyed colours the tray
// shows while sounds are off (one rule for both systems, so the two look alike).
// Plain C++ with a stored-deflate PNG writer, so no image library is needed.
//
// usage: rondu_icongen ICON_MAP OUTPUT_FOLDER
//
// Map lines ('#' starts a comment):
//   colour C RRGGBB | colour C transparent     one character per colour, at most 15 opaque
//   image 16 | image 32                        then that many rows of that many characters
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool opaque = false;
    std::uint8_t index = 0;  // palette slot in the .ico images; 0 is kept for the transparent parts
};

struct IconMap {
    std::map<char, Colour> colours;
    std::vector<Colour> palette;  // opaque colours by index, slot 0 unused
    std::map<int, std::vector<std::string>> images;

    const Colour& at(int size, int x, int y) const { return colours.at(images.at(size)[y][x]); }
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

IconMap parse(const std::string& path) {
    std::ifstream file(path);
    if (!file) fail("cannot read " + path);
    IconMap map;
    map.palette.resize(1);
    std::vector<std::string>* rows = nullptr;
    int size = 0;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (rows && static_cast<int>(rows->size()) < size) {
            if (static_cast<int>(line.size()) != size) fail(where + "row must have " + std::to_string(size) + " pixels");
            for (char c : line)
                if (!map.colours.count(c)) fail(where + "unknown colour '" + std::string(1, c) + "'");
            rows->push_back(line);
            continue;
        }
        std::istringstream in(line.substr(0, line.find('#')));
        std::string word;
        if (!(in >> word)) continue;
        if (word == "colour") {
            std::string key, value;
            if (!(in >> key >> value) || key.size() != 1) fail(where + "expected: colour C RRGGBB");
            Colour colour;
            if (value != "transparent") {
                const unsigned long rgb = std::stoul(value, nullptr, 16);
                colour = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb), true, static_cast<std::uint8_t>(map.palette.size())};
                map.palette.push_back(colour);
                if (map.palette.size() > 16) fail(where + "more than 15 colours do not fit a 16-colour icon");
            }
            map.colours[key[0]] = colour;
        } else if (word == "image") {
            if (!(in >> size) || (size != 16 && size != 32)) fail(where + "expected: image 16 or image 32");
            rows = &map.images[size];
        } else {
            fail(where + "unknown word '" + word + "'");
        }
    }
    for (int needed : {16, 32})
        if (map.images[needed].size() != static_cast<std::size_t>(needed))
            fail(path + ": image " + std::to_string(needed) + " is missing or short");
    return map;
}

void putLe(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBe(Bytes& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A zlib stream of stored (uncompressed) deflate blocks: icons are tiny.
Bytes zlibStored(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, data.size() - pos);
        out.push_back(pos + length == data.size() ? 1 : 0);
        putLe(out, static_cast<std::uint32_t>(length), 2);
        putLe(out, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
                   data.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    } while (pos < data.size());
    std::uint32_t a = 1, b = 0;  // Adler-32
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBe(out, (b << 16) | a);
    return out;
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    putBe(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBe(png, crc32(png.data() + start, png.size() - start));
}

// RGBA PNG of `pixels` square pixels from the map of `source` pixels.
Bytes png(const IconMap& map, int source, int pixels) {
    Bytes header;
    putBe(header, static_cast<std::uint32_t>(pixels));
    putBe(header, static_cast<std::uint32_t>(pixels));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Bytes raw;
    for (int y = 0; y < pixels; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < pixels; ++x) {
            const Colour& c = map.at(source, x * source / pixels, y * source / pixels);
            raw.insert(raw.end(), {c.r, c.g, c.b, static_cast<std::uint8_t>(c.opaque ? 255 : 0)});
        }
    }
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}

// One icon image: a bottom-up palette bitmap of double height (colour rows,
// then the 1-bit mask in which set bits are transparent).
Bytes iconImage(const IconMap& map, int size, int bits) {
    const int colours = 1 << bits;
    const int colourStride = (size * bits + 31) / 32 * 4;
    const int maskStride = (size + 31) / 32 * 4;
    Bytes out;
    putLe(out, 40, 4);
    putLe(out, static_cast<std::uint32_t>(size), 4);
    putLe(out, static_cast<std::uint32_t>(size * 2), 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint32_t>(bits), 2);
    putLe(out, 0, 4);  // uncompressed
    putLe(out, static_cast<std::uint32_t>((colourStride + maskStride) * size), 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    for (int i = 0; i < colours; ++i) {
        const Colour c = i < static_cast<int>(map.palette.size()) ? map.palette[i] : Colour{};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(colourStride, 0);
        for (int x = 0; x < size; ++x) {
            const std::uint8_t index = map.at(size, x, y).index;
            if (bits == 8) row[x] = index;
            else row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < size; ++x)
            if (!map.at(size, x, y).opaque) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes ico(const IconMap& map) {
    const std::array<std::pair<int, int>, 4> forms = {{{16, 4}, {16, 8}, {32, 4}, {32, 8}}};
    std::vector<Bytes> images;
    for (auto [size, bits] : forms) images.push_back(iconImage(map, size, bits));
    Bytes out;
    putLe(out, 0, 2);
    putLe(out, 1, 2);  // icon
    putLe(out, static_cast<std::uint32_t>(forms.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const auto [size, bits] = forms[i];
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(bits == 4 ? 16 : 0);  // colour count; 0 means 256 or more
        out.push_back(0);
        putLe(out, 1, 2);  // planes
        putLe(out, static_cast<std::uint32_t>(bits), 2);
        putLe(out, static_cast<std::uint32_t>(images[i].size()), 4);
        putLe(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Greyed and faded toward a light grey: the same shapes, plainly not "on",
// on a dark panel and a light one alike. The palette stays as small.
IconMap dimmed(IconMap map) {
    const auto dim = [](Colour& c) {
        if (!c.opaque) return;
        const int grey = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
        const auto mix = [grey](std::uint8_t v) { return static_cast<std::uint8_t>((grey * 7 + v * 3) / 20 + 80); };
        c.r = mix(c.r);
        c.g = mix(c.g);
        c.b = mix(c.b);
    };
    for (auto& [key, colour] : map.colours) dim(colour);
    for (Colour& colour : map.palette) dim(colour);
    return map;
}

void save(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rondu_icongen ICON_MAP OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const IconMap plain = parse(argv[1]);
        const std::string folder = argv[2];
        for (const auto& [name, map] : {std::pair{"rondu", plain}, std::pair{"rondu-dimmed", dimmed(plain)}}) {
            const std::string stem = folder + "/" + name;
            for (int pixels : {16, 32, 48, 64, 128})
                save(stem + "-" + std::to_string(pixels) + ".png", png(map, pixels == 16 ? 16 : 32, pixels));
            save(stem + ".ico", ico(map));
        }
    } catch (const std::exception& error) {
        std::cerr << "rondu_icongen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
