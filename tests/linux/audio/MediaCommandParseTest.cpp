#include <gtest/gtest.h>

#include "audio/MediaCommandParse.h"

namespace rondu::audio {
namespace {

struct ParseCase {
    const char* text;
    std::uint32_t error;
    MediaVerb verb = MediaVerb::Open;
    const char* path = "";
    const char* alias = "";
    int pan = 0;
};

TEST(MediaCommandParse, ReadsThePlayersFormsAndRefusesTheRest) {
    using V = MediaVerb;
    const ParseCase cases[] = {
        {"open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav", 0, V::Open, "sound/IncrediMail/letter.wav",
         "MyWav"},
        {"open \"sound/My Scheme/letter.wav\" type WAVEAudio alias MyWav", 0, V::Open, "sound/My Scheme/letter.wav",
         "MyWav"},
        {"OPEN /abs/a.wav TYPE waveaudio ALIAS x", 0, V::Open, "/abs/a.wav", "x"},
        {"open a.wav alias x type WaveAudio", 0, V::Open, "a.wav", "x"},
        {"open a.wav alias x", 0, V::Open, "a.wav", "x"},
        {" \tplay   MyWav  ", 0, V::Play, "", "MyWav"},
        {"close MyWav", 0, V::Close, "", "MyWav"},
        {"Close all", 0, V::Close, "", "all"},
        {"", mci::kMissingCommandString},
        {"   ", mci::kMissingCommandString},
        {"stop MyWav", mci::kUnrecognizedCommand},
        {"status MyWav mode", mci::kUnrecognizedCommand},
        {"openx a.wav alias x", mci::kUnrecognizedCommand},
        {"open", mci::kMissingDeviceName},
        {"play", mci::kMissingDeviceName},
        {"close \"\"", mci::kMissingDeviceName},
        {"play MyWav wait", mci::kUnrecognizedKeyword},
        {"play MyWav from 0", mci::kUnrecognizedKeyword},
        {"open a.wav shareable alias x", mci::kUnrecognizedKeyword},
        // Unquoted, the words after the space read as keywords.
        {"open sound/My Scheme/letter.wav type WAVEAudio alias MyWav", mci::kUnrecognizedKeyword},
        {"open a.wav type sequencer alias x", mci::kInvalidDeviceName},
        {"open a.wav type WAVEAudio", mci::kMissingParameter},
        {"open a.wav type WAVEAudio alias", mci::kMissingStringArgument},
        {"open \"sound/My Scheme/letter.wav type WAVEAudio alias MyWav", mci::kNoClosingQuote},
        // The place of a sound, in whole percent.
        {"setaudio Key1 pan to -56", 0, V::SetAudio, "", "Key1", -56},
        {"SETAUDIO mywav PAN TO 100", 0, V::SetAudio, "", "mywav", 100},
        {"setaudio x pan to -100", 0, V::SetAudio, "", "x", -100},
        {"setaudio x pan to 0", 0, V::SetAudio, "", "x", 0},
        {"setaudio x pan to 101", mci::kOutOfRange},
        {"setaudio x pan to -99999999999999", mci::kOutOfRange},
        {"setaudio x pan to +5", mci::kBadInteger},
        {"setaudio x pan to 5%", mci::kBadInteger},
        {"setaudio x pan to 0.5", mci::kBadInteger},
        {"setaudio x pan to \"\"", mci::kBadInteger},
        {"setaudio", mci::kMissingDeviceName},
        {"setaudio x", mci::kMissingParameter},
        {"setaudio x pan to", mci::kMissingParameter},
        {"setaudio x volume to 500", mci::kUnrecognizedKeyword},
        {"setaudio x pan -5", mci::kUnrecognizedKeyword},
        {"setaudio x pan to 5 wait", mci::kUnrecognizedKeyword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MediaCommand command = parseMediaCommand(c.text);
        EXPECT_EQ(command.error, c.error);
        if (c.error || command.error) continue;
        EXPECT_EQ(command.verb, c.verb);
        EXPECT_EQ(command.path, c.path);
        EXPECT_EQ(command.alias, c.alias);
        EXPECT_EQ(command.pan, c.pan);
    }
}

}  // namespace
}  // namespace rondu::audio
