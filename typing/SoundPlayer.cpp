#include "typing/SoundPlayer.h"

#include "platform/System.h"

namespace rondu::typing {

std::string SoundPlayer::openCommand(std::string_view scheme, std::string_view file) {
    std::string path;
    path.append(scheme).append(file);
    if (path.find(' ') != std::string::npos) path = '"' + path + '"';
    std::string command = "open ";
    command.append(path).append(" type WAVEAudio alias ").append(kAlias);
    return command;
}

void SoundPlayer::play(std::int16_t soundYes, std::string_view scheme, std::string_view file) {
    if (soundYes != 1) return;
    system_.mciSendString(std::string("close ").append(kAlias));
    system_.mciSendString(openCommand(scheme, file));
    system_.mciSendString(std::string("play ").append(kAlias));
}

}  // namespace rondu::typing
