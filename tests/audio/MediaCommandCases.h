#pragma once
// One table of media commands and the results the player gives, the same on
// both systems: the Linux suite runs it over PulseAudio
// (tests/linux/audio/MediaCommandsTest.cpp), the Windows helper through
// Win32System under Wine (tests/windows/PlayerTest.cpp). The error
// numbers are the Windows media layer's (audio/MediaCommandParse.h).
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/MediaCommandParse.h"

namespace rondu::test::audio {

struct CommandCase {
    std::string command;
    std::uint32_t result;
};

// A 16-bit mono 48 kHz tone, written byte by byte so no library is needed.
inline void writePcm16Tone(const std::filesystem::path& file, double hz, double seconds) {
    const std::uint32_t rate = 48000, frames = static_cast<std::uint32_t>(seconds * rate);
    std::string bytes = "RIFF____WAVEfmt ";
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    bytes += "data", put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(6.283185307 * hz * i / rate))), 2);
    const std::uint32_t riffSize = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(riffSize >> (8 * i) & 0xFF);
    std::ofstream(file, std::ios::binary) << bytes;
}

// The files the cases name, made in folder: a sound in a folder whose name
// has a space, and a text file named like a wave.
inline void writeCaseFiles(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "My Scheme");
    writePcm16Tone(folder / "My Scheme" / "letter.wav", 440, 0.05);
    std::ofstream(folder / "text.wav") << "RIFF? no.";
}

inline std::vector<CommandCase> mediaCommandCases(const std::filesystem::path& folder) {
    namespace mci = rondu::audio::mci;
    auto open = [&](const std::filesystem::path& file, const char* alias = "MyWav") {
        return "open \"" + file.generic_string() + "\" type WAVEAudio alias " + alias;
    };
    const auto good = folder / "My Scheme" / "letter.wav";
    return {
        // The sound player's own sequence, first press of a run included.
        {"close MyWav", mci::kInvalidDeviceName},
        {"play MyWav", mci::kInvalidDeviceName},
        {open(folder / "missing.wav"), mci::kFileNotFound},
        {"play MyWav", mci::kInvalidDeviceName},
        {open(folder / "text.wav"), mci::kInvalidFile},
        {"setaudio MyWav pan to -56", mci::kInvalidDeviceName},
        {open(good), 0},
        {"play MyWav", 0},
        {"play mywav", 0},  // again: restarts, cutting the first
        // With stereo on, placed between open and play.
        {"setaudio MyWav pan to -56", 0},
        {"play MyWav", 0},
        {"setaudio MyWav pan to 0", 0},
        {"play MyWav", 0},
        {open(good, "mywav"), mci::kDuplicateAlias},
        {"close MYWAV", 0},
        {"close MyWav", mci::kInvalidDeviceName},
        {"open " + good.generic_string() + " alias MyWav", mci::kUnrecognizedKeyword},  // the space splits the path
        {open(good, "a"), 0},
        {open(good, "b"), 0},
        {"close all", 0},
        {"close a", mci::kInvalidDeviceName},
        // Commands the player never sends, for the numbers.
        {"", mci::kMissingCommandString},
        {"stop MyWav", mci::kUnrecognizedCommand},
        {"play", mci::kMissingDeviceName},
        {"play MyWav from 0", mci::kUnrecognizedKeyword},
        {"open \"" + good.generic_string(), mci::kNoClosingQuote},
        {"open " + good.filename().generic_string() + " type", mci::kMissingStringArgument},
        {open(good).substr(0, open(good).find(" alias")), mci::kMissingParameter},
        {"open x.wav type cdaudio alias c", mci::kInvalidDeviceName},
        {"setaudio MyWav pan to 101", mci::kOutOfRange},
        {"setaudio MyWav volume to 500", mci::kUnrecognizedKeyword},
    };
}

}  // namespace rondu::test::audio
