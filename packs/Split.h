#pragma once
// A recording of typing cut at the key events heard while it was made into
// an extended scheme: each key typed gets its press and its release
// (keys/A.wav, keys/A-up.wav) and its further good takes as variants, and
// the five class sounds come from typical takes, so that keys never typed
// play a sound of the same keyboard.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/Import.h"
#include "packs/KeyLog.h"

namespace rondu::packs {

// Shorter than this holds no quiet second to measure the room by and no typing.
inline constexpr double kMinRecordingSeconds = 2.0;
// The longest recording read: a few minutes of typing is plenty.
inline constexpr double kMaxRecordingSeconds = 300.0;

struct SplitOptions {
    std::string name;                  // the scheme's folder name, already safe
    std::filesystem::path soundDir;
    bool keepLevel = false;            // the recording's own loudness
    // done of total, done counting from 1: the recording heard, then each key cut.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// PackError (reason recording or key-log) when the recording gives no
// scheme; SchemeDirError when the sound folder refuses it or the name is
// taken. Nothing is left in soundDir on either.
ImportResult splitRecording(const Audio& recording, const std::vector<KeyEvent>& events, const SplitOptions& options);

}  // namespace rondu::packs
