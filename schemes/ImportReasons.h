#pragma once
// Why rondu-scheme refused, as a word a program running it can rely on
// (--reasons): the human line on stderr may change from one version to the
// next, these do not. The tool and the settings window both read them here, below both.
#include <string_view>

namespace rondu::schemes {

// With --reasons, a refusal's line on stderr is followed by one more:
// "reason: CODE", or "reason: CODE SUBJECT" where the code has a subject.
inline constexpr std::string_view kReasonPrefix = "reason: ";

namespace reason {
// A scheme of the name exists; the subject is the scheme's name.
inline constexpr std::string_view kExists = "exists";
// Neither a folder nor a .zip, or in no format rondu-scheme reads.
inline constexpr std::string_view kNotAPack = "not-a-pack";
// A sound of the pack that does not decode.
inline constexpr std::string_view kAudio = "audio";
// Past one of the limits (files, bytes, seconds).
inline constexpr std::string_view kTooLarge = "too-large";
// Anything else wrong with the pack: its configuration, names, slices.
inline constexpr std::string_view kBadPack = "bad-pack";
// The sound folder refused the scheme (cannot create, write or replace).
inline constexpr std::string_view kSoundFolder = "sound-folder";
// A recording to split that gives no scheme: too short, clipping
// throughout, no key sound at the logged times.
inline constexpr std::string_view kRecording = "recording";
// A line of a recording's key log at fault, or a log without a key press.
inline constexpr std::string_view kKeyLog = "key-log";
// A mistake in the command line.
inline constexpr std::string_view kUsage = "usage";
// Something the tool did not foresee.
inline constexpr std::string_view kFailed = "failed";
}  // namespace reason

}  // namespace rondu::schemes
