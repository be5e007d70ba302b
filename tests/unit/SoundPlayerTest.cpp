#include "ProgramFixture.h"
#include "schemes/SchemeFileNames.h"
#include "typing/SoundPlayer.h"

namespace rondu::test {
namespace {

using Strings = std::vector<std::string>;

TEST(SoundPlayer, SendsCloseOpenPlayForEachSound) {
    platform::fake::FakeSystem system;
    typing::SoundPlayer player(system);
    for (auto file : {schemes::kLetterFile, schemes::kSpaceFile, schemes::kEnterFile, schemes::kBackspaceFile,
                      schemes::kBellFile}) {
        system.commands.clear();
        player.play(1, "sound/IncrediMail/", file);
        EXPECT_EQ(system.commands, (Strings{"close MyWav",
                                            "open sound/IncrediMail/" + std::string(file) +
                                                " type WAVEAudio alias MyWav",
                                            "play MyWav"}));
    }
}

TEST(SoundPlayer, SendsNothingUnlessSoundsAreExactlyOn) {
    platform::fake::FakeSystem system;
    typing::SoundPlayer player(system);
    for (std::int16_t off : {0, -1, 2}) player.play(off, "sound/IncrediMail/", schemes::kLetterFile);
    EXPECT_TRUE(system.commands.empty());
}

TEST(SoundPlayer, JoinsSchemeAndFileAsTheyAre) {
    struct Case {
        const char* scheme;
        const char* command;
    };
    const Case cases[] = {
        {"sound/IncrediMail/", "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav"},
        {"sound/Typewriter", "open sound/Typewriterletter.wav type WAVEAudio alias MyWav"},
        {"", "open letter.wav type WAVEAudio alias MyWav"},
        {"C:\\Sounds\\", "open C:\\Sounds\\letter.wav type WAVEAudio alias MyWav"},
        // A space would split the path into several words: quote it.
        {"sound/Old Typewriter/", "open \"sound/Old Typewriter/letter.wav\" type WAVEAudio alias MyWav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        EXPECT_EQ(typing::SoundPlayer::openCommand(c.scheme, schemes::kLetterFile), c.command);
    }
}

}  // namespace
}  // namespace rondu::test
