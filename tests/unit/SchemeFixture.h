#pragma once
// The program over the default scheme's folder, listed file by file, and
// what it opened to play.
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "audio/MediaCommandParse.h"

namespace rondu::test {

using platform::fake::file;
using platform::fake::folder;
using Files = std::vector<std::string>;

inline constexpr std::string_view kScheme = "sound/IncrediMail/";

inline Files fiveFiles() { return {"letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav"}; }

// The program over a scheme folder given file by file.
class SchemeTest : public ProgramTest {
public:
    // Lists the default scheme's folder and its keys/ folder, then starts.
    void startWith(Files names, Files keys = {}, const std::string& settings = "") {
        std::vector<platform::DirEntry> listing{folder("keys")};
        for (auto& name : names) listing.push_back(file(name));
        system.listings["sound/IncrediMail"] = listing;
        std::vector<platform::DirEntry> keyListing;
        for (auto& name : keys) keyListing.push_back(file(name));
        system.listings["sound/IncrediMail/keys"] = keyListing;
        if (!settings.empty()) system.files["config/sound.ini"] = settings;
        start();
    }

    // A wave without samples, as the player sees it: it will not open.
    void makeEmpty(const std::string& name) {
        system.commandResults["open " + std::string(kScheme) + name + " type WAVEAudio alias KeyLoad"] =
            audio::mci::kInvalidFile;
    }

    // The files opened to play, inside their scheme folder (not to be read ahead), in order.
    Files played() const {
        Files out;
        for (const std::string& command : system.commands) {
            if (command.rfind("open ", 0) != 0 || command.find("alias KeyLoad") != std::string::npos) continue;
            const auto begin = command.find('/', command.find("sound/") + 6) + 1;
            out.push_back(command.substr(begin, command.find(" type WAVEAudio") - begin));
        }
        return out;
    }

    void press(int code) {
        system.script(code, {kPressedDown});
        system.setSteady(code, kDown);
        tick();
    }
    void release(int code) {
        system.setSteady(code, 0);
        tick();
    }
};

// One more such program inside a test, for tables of cases.
struct SchemeRun : SchemeTest {
    void TestBody() override {}
};

}  // namespace rondu::test
