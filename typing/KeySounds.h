#pragma once
// The sounds of the chosen scheme, key by key: which file a press or a
// release plays, a variant picked at random but never the same one twice in
// a row, on which alias it plays (SoundPlayer), and, with stereo on, where
// between the speakers (KeyColumns.h). An extended scheme's files are all
// read when the scheme is chosen, never on a key press.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "typing/SchemeSounds.h"
#include "typing/SoundPlayer.h"

namespace rondu::platform {
class System;
}

namespace rondu::typing {

class KeySounds {
public:
    explicit KeySounds(platform::System& system);

    // Reads the scheme folder (path ending in a separator) and, for an
    // extended scheme, every file in it.
    void choose(std::string_view scheme);

    // The file a key's press or release plays now, "" for none; picking a
    // variant counts as its turn.
    std::string pick(int virtualKey, KeyClass cls, KeyAction action);
    // Plays a picked file while sounds are on (soundYes exactly 1); with
    // stereo on, placed at virtualKey's column (a code off the layout, or 0,
    // in the middle).
    void play(std::int16_t soundYes, std::string_view file, int virtualKey);
    // Off (the default), every sound plays as its file is, centred: close,
    // open and play, no place.
    void setStereo(bool on) { stereo_ = on; }

    bool hasReleases() const { return sounds_.hasReleases(); }
    bool hasMouseReleases() const { return sounds_.hasMouseReleases(); }
    bool hasMouseSounds() const { return sounds_.hasMouseSounds(); }
    // Keys with a file of their own: the poll reads them even where it
    // otherwise would not.
    const std::vector<int>& keysOfTheirOwn() const { return ownKeys_; }

private:
    platform::System& system_;
    SoundPlayer player_;
    std::string scheme_;
    SchemeSounds sounds_;
    std::vector<int> ownKeys_;
    std::map<const Takes*, std::size_t> lastTake_;
    std::minstd_rand random_;
    bool stereo_ = false;
};

}  // namespace rondu::typing
