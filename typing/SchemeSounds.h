#pragma once
// What each key plays in a scheme folder. The five class files are the
// whole of a plain scheme; an extended one adds, all optional:
//   keys/NAME.wav         one key's press (NAME from platform/VirtualKeyNames.h)
//   letter-up.wav ...     a class's release, keys/NAME-up.wav one key's
//   letter-2.wav ... -9   variants of any of them (keys/A-2.wav, letter-up-2.wav)
//   mouse.wav, mouse-up.wav   a mouse button's press and release (keys/LBUTTON.wav
//                         for one button); these alone leave a scheme plain
// Names are matched without regard to case; other files are ignored.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rondu::platform {
class Folders;
}

namespace rondu::typing {

// The sound class the keyboard poll gives a key; None: the poll keeps it
// silent (Ctrl, Alt, the arrows) unless it has a file of its own. Mouse: the
// buttons, read only with mouse sounds on.
enum class KeyClass { None, Letter, Space, Enter, Backspace, Bell, Mouse };

enum class KeyAction { Press, Release };

// A sound and its variants, as paths inside the scheme folder; empty: silent.
struct Takes {
    std::vector<std::string> files;
};

class SchemeSounds {
public:
    // A plain scheme: the five class files, nothing on release.
    SchemeSounds() = default;
    // Reads the scheme folder's listing (scheme ends in a separator; any
    // other path is taken as a plain scheme, as it was given).
    static SchemeSounds read(platform::Folders& folders, std::string_view scheme);

    // Any file beyond the five: sounds overlap and are read up front.
    bool extended() const { return extended_; }
    // Release sounds of the keys; of the mouse buttons.
    bool hasReleases() const;
    bool hasMouseReleases() const;
    // A press or a release of a mouse button, the class's or a button's own.
    bool hasMouseSounds() const;

    // What a key plays: its own file, else its class's; nullptr for nothing.
    const Takes* find(int virtualKey, KeyClass cls, KeyAction action) const;
    // The keys with a file of their own, press or release, in code order;
    // not the mouse buttons, which are read only with mouse sounds on.
    std::vector<int> keysOfTheirOwn() const;
    // Every file named, each once.
    std::vector<std::string> files() const;
    // Drops a file that does not play (no samples, not a wave): a key whose
    // own file it was stays silent instead of taking its class's sound.
    void drop(const std::string& file);

private:
    using Pair = std::array<std::optional<Takes>, 2>;  // by KeyAction
    std::array<Pair, 7> classes_;                      // by KeyClass
    std::map<int, Pair> keys_;                         // a key's own
    bool extended_ = false;
};

// The file of a class's press (schemes::kLetterFile ...); empty for None.
std::string_view classFile(KeyClass cls);

}  // namespace rondu::typing
