#include "typing/SoundPlayer.h"

#include <algorithm>

#include "platform/System.h"

namespace rondu::typing {

std::string SoundPlayer::openCommand(std::string_view scheme, std::string_view file, std::string_view alias) {
    std::string path;
    path.append(scheme).append(file);
    if (path.find(' ') != std::string::npos) path = '"' + path + '"';
    std::string command = "open ";
    command.append(path).append(" type WAVEAudio alias ").append(alias);
    return command;
}

void SoundPlayer::playOn(std::string_view alias, std::string_view scheme, std::string_view file,
                         std::optional<int> pan) {
    system_.mciSendString(std::string("close ").append(alias));
    system_.mciSendString(openCommand(scheme, file, alias));
    if (pan)
        system_.mciSendString(std::string("setaudio ").append(alias).append(" pan to ").append(std::to_string(*pan)));
    system_.mciSendString(std::string("play ").append(alias));
}

void SoundPlayer::play(std::int16_t soundYes, std::string_view scheme, std::string_view file,
                       std::optional<int> pan) {
    if (soundYes == 1) playOn(kAlias, scheme, file, pan);
}

void SoundPlayer::playVoice(std::int16_t soundYes, std::string_view scheme, std::string_view file,
                            std::optional<int> pan) {
    if (soundYes != 1) return;
    const std::string alias = std::string(kVoiceAlias) + std::to_string(nextVoice_ + 1);
    nextVoice_ = (nextVoice_ + 1) % std::max(1, system_.mediaVoices());
    playOn(alias, scheme, file, pan);
}

bool SoundPlayer::load(std::string_view scheme, std::string_view file) {
    const bool plays = system_.mciSendString(openCommand(scheme, file, kLoadAlias)) == 0;
    if (plays) system_.mciSendString(std::string("close ").append(kLoadAlias));
    return plays;
}

}  // namespace rondu::typing
