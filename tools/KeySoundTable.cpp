// Prints how much the sounds of scheme folders measure like recorded key
// presses (tools/KeySoundMeasure.h), as a Markdown table for docs/sounds.md:
// one row per folder, the range over its press sounds and over its release
// sounds (keysound::roleOf), and a row "LABEL: mouse buttons" for a folder
// with mouse sounds (keysound::ofTheMouse). The bell is left out: it may stay
// a bell.
//
// usage: rondu_keysound [--each] LABEL=FOLDER...
//   --each  also a line per file on stderr (with the centroid, the length and
//           the loudness), to see which one is out of range
#include "KeySoundMeasure.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Range {
    int count = 0;
    double flatLow = 1, flatHigh = 0, peakLow = 1e9, peakHigh = 0;
    void add(const keysound::Figures& f) {
        ++count;
        flatLow = std::min(flatLow, f.flatness);
        flatHigh = std::max(flatHigh, f.flatness);
        peakLow = std::min(peakLow, f.peakOverMedianDb);
        peakHigh = std::max(peakHigh, f.peakOverMedianDb);
    }
    std::string cells() const {
        if (count == 0) return " – | – | – |";
        char text[128];
        std::snprintf(text, sizeof text, " %d | %.4f–%.4f | %.0f–%.0f dB |", count, flatLow, flatHigh, peakLow, peakHigh);
        return text;
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool each = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--each") each = true;
        else folders.push_back(arg);
    }
    if (folders.empty()) {
        std::cerr << "usage: rondu_keysound [--each] LABEL=FOLDER...\n";
        return 2;
    }
    std::cout << "| Sounds | Presses | Flatness | Strongest bin over median | Releases | Flatness | Strongest bin over median |\n"
                 "|---|---|---|---|---|---|---|\n";
    for (const std::string& arg : folders) {
        const std::size_t equals = arg.find('=');
        const std::string label = equals == std::string::npos ? arg : arg.substr(0, equals);
        const fs::path folder = equals == std::string::npos ? arg : arg.substr(equals + 1);
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
        if (ec || files.empty()) {
            std::cerr << "rondu_keysound: no wave files in " << folder << "\n";
            return 1;
        }
        std::sort(files.begin(), files.end());
        // Pairs of press and release: the keys', the mouse's.
        Range ranges[2][2];
        for (const fs::path& file : files) {
            const keysound::Role role = keysound::roleOf(file.stem().string());
            if (role == keysound::Role::Bell) continue;
            try {
                const keysound::Figures f = keysound::measure(keysound::readWave(file.string()));
                ranges[keysound::ofTheMouse(file.stem().string())][role == keysound::Role::Release].add(f);
                if (each)
                    std::fprintf(stderr, "%-24s %.4f %5.1f dB %6.0f Hz %4.0f ms, peak %5.1f dB, energy %5.1f dB%s\n",
                                 fs::relative(file, folder).c_str(), f.flatness, f.peakOverMedianDb, f.centroidHz,
                                 f.lengthMs, f.peakDb, f.energyDb, f.likeAKey() ? "" : "  out of range");
            } catch (const std::exception& error) {
                std::cerr << "rondu_keysound: " << error.what() << "\n";
                return 1;
            }
        }
        std::cout << "| " << label << " |" << ranges[0][0].cells() << ranges[0][1].cells() << "\n";
        if (ranges[1][0].count + ranges[1][1].count > 0)
            std::cout << "| " << label << ": mouse buttons |" << ranges[1][0].cells() << ranges[1][1].cells() << "\n";
    }
    return 0;
}
