#include "packs/SchemeTool.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string_view>

#include "packs/Formats.h"
#include "packs/Import.h"
#include "packs/KeyLog.h"
#include "packs/Limits.h"
#include "packs/Loudness.h"
#include "packs/PackMap.h"
#include "packs/PackPaths.h"
#include "packs/Split.h"
#include "platform/Folders.h"
#include "schemes/ImportReasons.h"
#include "schemes/SchemeFolders.h"
#include "schemes/SchemeMenu.h"

#ifndef RONDU_VERSION
#define RONDU_VERSION "unknown"
#endif

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: rondu-scheme import PACK [--name NAME] [--sound-dir DIR] [--force] [--progress]\n"
    "                                [--keep-level] [--no-mouse] [--reasons]\n"
    "       rondu-scheme split RECORDING KEYLOG --name NAME [--sound-dir DIR] [--progress]\n"
    "                          [--keep-level] [--reasons]\n"
    "       rondu-scheme list [--sound-dir DIR]\n"
    "       rondu-scheme -h | --help | --version\n";

// A format: the figures are packs/Loudness.h's, in the order of helpText().
constexpr const char* kHelp =
    "Makes a Rondu sound scheme from a sound pack of another typing-sound program.\n"
    "\n"
    "  import PACK     PACK is a pack folder or a .zip of one, in a format below.\n"
    "                  Writes DIR/NAME/ with letter.wav, space.wav, enter.wav,\n"
    "                  backspace.wav and bell.wav, from the A, Space, Enter,\n"
    "                  Backspace and Tab (else Escape, else F1) keys, their\n"
    "                  variants and release sounds (letter-2.wav, letter-up.wav),\n"
    "                  and each key the pack defines as keys/NAME.wav and\n"
    "                  keys/NAME-up.wav. The whole pack is brought to the\n"
    "                  loudness of Rondu's own schemes with one gain, so that its\n"
    "                  keys keep their levels between them: the letter sound's\n"
    "                  first %.0f ms (RMS) to %.1f dBFS, or less where that would\n"
    "                  take a sample of any of its sounds past %.0f dBFS (the gain\n"
    "                  is lowered, never a peak flattened).\n"
    "  --name NAME     the scheme's name (default: the pack's own name)\n"
    "  --sound-dir DIR the folder of schemes (default: the one Rondu reads)\n"
    "  --force         replace a scheme of the same name\n"
    "  --progress      print N/M on a line of its own each time one more of the\n"
    "                  pack's M sound files is decoded\n"
    "  --keep-level    keep the pack's own loudness (a sound whose source clips\n"
    "                  is still brought down to %.0f dBFS)\n"
    "  --no-mouse      a pack without mouse sounds gets none; without this the\n"
    "                  scheme takes the mouse.wav and mouse-up.wav of DIR's\n"
    "                  %s, so that clicks sound with mouse sounds on\n"
    "  --reasons       after a refusal's line on stderr, a second one for a\n"
    "                  program that runs rondu-scheme: \"%sCODE\", CODE one of\n"
    "%s\n"
    "  split           RECORDING KEYLOG: a scheme cut from a recording of typing\n"
    "                  (below; rondu-scheme split --help shows that alone)\n"
    "  list            the schemes Rondu shows, and whether their sounds play\n"
    "\n"
    "Options may come anywhere, a value as --name NAME or --name=NAME; -- ends\n"
    "the options, so that a PACK may begin with a dash.\n"
    "\n"
    "Pack formats, tried in this order:\n";

// The codes --reasons gives; "exists" is followed by the scheme's name.
constexpr std::string_view kReasonCodes[] = {reason::kExists,    reason::kNotAPack,    reason::kAudio,
                                             reason::kTooLarge,  reason::kBadPack,     reason::kRecording,
                                             reason::kKeyLog,    reason::kSoundFolder, reason::kUsage,
                                             reason::kFailed};

std::string helpText() {
    // Folded as the help's other lines are.
    constexpr std::size_t kIndent = 18, kWidth = 78;
    std::string codes, line(kIndent, ' ');
    for (const std::string_view code : kReasonCodes) {
        std::string word(code);
        if (code == reason::kExists) word += " NAME";
        if (code != kReasonCodes[std::size(kReasonCodes) - 1]) word += ",";
        if (line.size() > kIndent && line.size() + 1 + word.size() > kWidth) {
            codes += line + "\n";
            line.assign(kIndent, ' ');
        }
        line += (line.size() > kIndent ? " " : "") + word;
    }
    codes += line;
    char text[6144];
    std::snprintf(text, sizeof text, kHelp, kLevelWindowMs, kSchemeLetterDbfs, kPeakCeilingDbfs, kPeakCeilingDbfs,
                  std::string(schemes::kDefaultSchemeName).c_str(), std::string(schemes::kReasonPrefix).c_str(), codes.c_str());
    return text;
}

// The figures are packs/Split.h's, in this order.
constexpr const char* kSplitHelp =
    "Cuts a recording of typing into a Rondu sound scheme at the key events\n"
    "logged while it was made.\n"
    "\n"
    "  RECORDING       the microphone's recording, in any format import reads\n"
    "                  (WAV, FLAC, Ogg, MP3, Opus; mono or stereo; any rate),\n"
    "                  %.0f s to %.0f s long, beginning with a second of quiet\n"
    "  KEYLOG          UTF-8 text, one event a line: TIME KEY down|up, apart by\n"
    "                  spaces or tabs, TIME in milliseconds (a fraction allowed)\n"
    "                  from the recording's first sample, KEY a key name as\n"
    "                  keys/NAME.wav has it (any case), in time order; blank\n"
    "                  lines and lines beginning with # are skipped\n"
    "  --name NAME     the scheme's name (a scheme of that name is not replaced)\n"
    "  --sound-dir DIR the folder of schemes (default: the one Rondu reads)\n"
    "  --progress      print N/M on a line of its own as the recording is heard\n"
    "                  and then each of its M-1 keys is cut\n"
    "  --keep-level    keep the recording's own loudness (by default the scheme\n"
    "                  is brought to that of Rondu's own schemes, as import does)\n"
    "  --reasons       as import's, a second line after a refusal\n"
    "\n"
    "Writes DIR/NAME/ with keys/KEY.wav and keys/KEY-up.wav for every key typed,\n"
    "keys/KEY-2.wav ... from its further good takes, and the five class sounds\n"
    "and their releases: letter from the letter most like the others, space,\n"
    "enter and backspace from those keys, bell from a function or control key\n"
    "(else a letter). The logged times may be up to 30 ms early or late; takes\n"
    "that clip, come too near another sound or are unlike the key's others are\n"
    "left out, and the room's steady noise is taken down.\n";

constexpr const char* kHelpEnd =
    "\n"
    "Rondu lists a new scheme in its scheme menu the next time the menu opens.\n"
    "Exit status: 0 done, 1 refused (one line on stderr says why; with --reasons a\n"
    "second names it), 2 usage error.\n";

struct Command {
    std::string verb, pack, name;
    std::string keyLog;  // split's; the recording is `pack`
    fs::path soundDir;
    bool force = false;
    bool progress = false;
    bool keepLevel = false;
    bool defaultMouse = true;
    bool reasons = false;
};

// Whether an option is there, before the end of the options.
bool given(const std::vector<std::string>& args, std::initializer_list<std::string_view> options) {
    for (const auto& arg : args) {
        if (arg == "--") return false;
        if (std::find(options.begin(), options.end(), arg) != options.end()) return true;
    }
    return false;
}

void tellReason(std::ostream& err, bool reasons, std::string_view code, const std::string& subject = {}) {
    if (reasons) err << schemes::kReasonPrefix << code << (subject.empty() ? "" : " ") << subject << '\n';
}

// nullopt with the message in `problem` on a usage error. Options may come
// anywhere, a value as "--name NAME" or "--name=NAME"; "--" ends them.
std::optional<Command> parse(const std::vector<std::string>& args, const ToolSystem& system, std::string& problem) {
    Command command;
    command.soundDir = system.defaultSoundDir;
    std::vector<std::string> positional;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        if (!options || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        const auto equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        std::optional<std::string> attached;
        if (equals != std::string::npos) attached = arg.substr(equals + 1);
        auto value = [&]() -> std::optional<std::string> {
            if (attached) return attached;
            if (i + 1 < args.size()) return args[++i];
            problem = option + " needs a value";
            return std::nullopt;
        };
        if (option == "--name") {
            auto v = value();
            if (!v) return std::nullopt;
            command.name = *v;
        } else if (option == "--sound-dir") {
            auto v = value();
            if (!v) return std::nullopt;
            command.soundDir = utf8Path(*v);
        } else if ((option == "--force" || option == "--progress" || option == "--keep-level" ||
                    option == "--no-mouse" || option == "--reasons") &&
                   attached) {
            problem = option + " takes no value";
            return std::nullopt;
        } else if (option == "--force") {
            command.force = true;
        } else if (option == "--progress") {
            command.progress = true;
        } else if (option == "--keep-level") {
            command.keepLevel = true;
        } else if (option == "--no-mouse") {
            command.defaultMouse = false;
        } else if (option == "--reasons") {
            command.reasons = true;
        } else {
            problem = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (positional.empty()) {
        problem = "no command";
        return std::nullopt;
    }
    command.verb = positional[0];
    const std::size_t wanted = command.verb == "import" ? 2 : command.verb == "split" ? 3 : command.verb == "list" ? 1 : 0;
    if (wanted == 0) {
        problem = "unknown command " + command.verb;
        return std::nullopt;
    }
    if (positional.size() != wanted) {
        problem = command.verb == "import" ? "import takes one PACK"
                  : command.verb == "split" ? "split takes RECORDING and KEYLOG"
                                            : "list takes no PACK";
        return std::nullopt;
    }
    if (wanted >= 2) command.pack = positional[1];
    if (wanted == 3) command.keyLog = positional[2];
    if (command.verb == "split" && (command.force || !command.defaultMouse)) {
        problem = "--force and --no-mouse belong to import";
        return std::nullopt;
    }
    if (command.verb == "split" && command.name.empty()) {
        problem = "split needs --name NAME";
        return std::nullopt;
    }
    if (command.verb == "list" && (command.force || command.progress || command.keepLevel || !command.defaultMouse ||
                                   command.reasons || !command.name.empty())) {
        problem = "--name, --force, --progress, --keep-level, --no-mouse and --reasons belong to import and split";
        return std::nullopt;
    }
    return command;
}

int runImport(const Command& command, const ToolSystem& system, std::ostream& out, std::ostream& err) {
    std::unique_ptr<PackSource> source;
    try {
        source = system.openPack(utf8Path(command.pack));
        ImportOptions options{command.name, command.soundDir, command.force, command.keepLevel, command.defaultMouse,
                              nullptr};
        // For a program that runs the tool and shows how far it is: each line as it happens.
        if (command.progress)
            options.progress = [&out](std::size_t done, std::size_t total) { out << done << '/' << total << std::endl; };
        const auto result = importPack(*source, *system.decoder, options);
        for (const auto& line : result.lines) out << line << '\n';
        out << "Scheme \"" << result.schemeName << "\" written to " << utf8Text(result.folder)
            << "; Rondu lists it in its scheme menu the next time the menu opens.\n";
        return 0;
    } catch (const PackError& e) {
        err << "rondu-scheme: " << command.pack << ": " << e.what() << '\n';
        tellReason(err, command.reasons, e.reason());
    } catch (const SchemeDirError& e) {
        err << "rondu-scheme: " << e.what() << '\n';
        tellReason(err, command.reasons, e.reason(), e.subject());
    } catch (const std::exception& e) {
        err << "rondu-scheme: " << command.pack << ": " << e.what() << '\n';
        tellReason(err, command.reasons, reason::kFailed);
    }
    return kExitRefused;
}

// A file the user names for split, read whole; PackError with `why` when it cannot be.
std::string readInput(const std::string& name, std::uint64_t limit, std::string_view why) {
    const fs::path path = utf8Path(name);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw PackError("cannot read it (" + ec.message() + ")", why);
    if (size > limit)
        throw PackError("larger than " + std::to_string(limit >> 20) + " MiB, more than rondu-scheme reads",
                        reason::kTooLarge);
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) throw PackError("cannot read it", why);
    return bytes;
}

int runSplit(const Command& command, const ToolSystem& system, std::ostream& out, std::ostream& err) {
    // The file a refusal is about.
    std::string subject = command.pack;
    try {
        const std::string name = safeFolderName(command.name);
        if (name.empty()) {
            subject = "--name";
            throw PackError("\"" + command.name + "\" makes no scheme name (no dots, slashes or control characters)",
                            reason::kUsage);
        }
        const std::string bytes = readInput(command.pack, kMaxAudioBytes, reason::kRecording);
        Audio audio;
        try {
            audio = system.decoder->decode(bytes, command.pack, kMaxRecordingSeconds);
        } catch (const PackError& e) {
            throw PackError(e.what(), reason::kAudio);
        }
        if (static_cast<double>(audio.frames()) > kMaxRecordingSeconds * audio.rate) {
            char figures[64];
            std::snprintf(figures, sizeof figures, "longer than %.0f s, more than rondu-scheme reads", kMaxRecordingSeconds);
            throw PackError(figures, reason::kTooLarge);
        }
        subject = command.keyLog;
        const auto events = readKeyLog(readInput(command.keyLog, kMaxKeyLogBytes, reason::kKeyLog),
                                       1000.0 * static_cast<double>(audio.frames()) / audio.rate);
        subject = command.pack;
        SplitOptions options{name, command.soundDir, command.keepLevel, nullptr};
        if (command.progress)
            options.progress = [&out](std::size_t done, std::size_t total) { out << done << '/' << total << std::endl; };
        const auto result = splitRecording(audio, events, options);
        for (const auto& line : result.lines) out << line << '\n';
        out << "Scheme \"" << result.schemeName << "\" written to " << utf8Text(result.folder)
            << "; Rondu lists it in its scheme menu the next time the menu opens.\n";
        return 0;
    } catch (const PackError& e) {
        err << "rondu-scheme: " << (e.reason() == reason::kKeyLog ? command.keyLog : subject) << ": " << e.what() << '\n';
        tellReason(err, command.reasons, e.reason());
    } catch (const SchemeDirError& e) {
        err << "rondu-scheme: " << e.what() << '\n';
        tellReason(err, command.reasons, e.reason(), e.subject());
    } catch (const std::exception& e) {
        err << "rondu-scheme: " << subject << ": " << e.what() << '\n';
        tellReason(err, command.reasons, reason::kFailed);
    }
    return kExitRefused;
}

// A scheme's own file. The sound folder is the user's, not a pack: its
// schemes may well be links to folders elsewhere (the bundled ones are).
std::string readSchemeFile(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxAudioBytes) throw std::runtime_error("unreadable");
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The scheme submenu's names in its order, through the same listing and
// enumeration. The menu also takes a plain file without a dot for a scheme;
// the list shows folders only, as it always has.
int runList(const Command& command, const ToolSystem& system, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(command.soundDir, ec)) {
        err << "rondu-scheme: " << utf8Text(command.soundDir) << ": cannot list ("
            << (ec ? ec.message() : "not a folder") << ")\n";
        return kExitRefused;
    }
    platform::ListedFolders folders(system.listFolder);
    std::vector<std::string> names;
    for (auto& name : schemes::schemeFolderNames(folders, utf8Text(command.soundDir)))
        if (fs::is_directory(command.soundDir / utf8Path(name), ec)) names.push_back(std::move(name));
    for (const auto& name : names) {
        std::vector<std::string> problems;
        for (const auto file : kClassFiles) {
            const std::string relative = name + "/" + std::string(file);
            try {
                system.decoder->decode(readSchemeFile(command.soundDir / utf8Path(relative)), relative, kMaxSoundSeconds);
            } catch (const std::exception&) {
                problems.push_back(std::string(file) + (fs::exists(command.soundDir / utf8Path(relative)) ? " does not play" : " missing"));
            }
        }
        out << name << ": ";
        if (problems.empty()) {
            out << "all five sounds play\n";
        } else {
            for (std::size_t i = 0; i < problems.size(); ++i) out << (i ? ", " : "") << problems[i];
            out << '\n';
        }
    }
    return 0;
}

}  // namespace

int runSchemeTool(const std::vector<std::string>& args, const ToolSystem& system, std::ostream& out,
                  std::ostream& err) {
    if (given(args, {"-h", "--help"})) {
        char split[4096];
        std::snprintf(split, sizeof split, kSplitHelp, kMinRecordingSeconds, kMaxRecordingSeconds);
        const auto verb = std::find_if(args.begin(), args.end(), [](const std::string& arg) { return arg.empty() || arg[0] != '-'; });
        if (verb != args.end() && *verb == "split" && verb < std::find(args.begin(), args.end(), "--"))
            out << kUsage << '\n' << split;
        else
            out << kUsage << '\n' << helpText() << describePackFormats("  ", 16) << '\n' << split << kHelpEnd;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "rondu-scheme " << RONDU_VERSION << '\n';
        return 0;
    }
    std::string problem;
    const auto command = parse(args, system, problem);
    if (!command) {
        err << "rondu-scheme: " << problem << " (rondu-scheme --help tells more)\n";
        tellReason(err, given(args, {"--reasons"}), reason::kUsage);
        return kExitUsage;
    }
    if (command->verb == "import") return runImport(*command, system, out, err);
    if (command->verb == "split") return runSplit(*command, system, out, err);
    try {
        return runList(*command, system, out, err);
    } catch (const std::exception& e) {
        err << "rondu-scheme: " << utf8Text(command->soundDir) << ": " << e.what() << '\n';
        return kExitRefused;
    }
}

}  // namespace rondu::packs
