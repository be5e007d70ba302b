#pragma once
// Writing a scheme folder into the sound folder, all or nothing: the files
// go into a hidden folder beside the schemes that takes the scheme's name
// only once every one of them is written, so that the scheme menu never
// lists half a scheme and a run that is stopped leaves nothing behind.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schemes/ImportReasons.h"

namespace rondu::packs {

// The reason is one of schemes/ImportReasons.h's; the subject, where it has one,
// the scheme's name.
class SchemeDirError : public std::runtime_error {
public:
    explicit SchemeDirError(const std::string& what, std::string_view why = schemes::reason::kSoundFolder,
                            std::string subject = {})
        : std::runtime_error(what), reason_(why), subject_(std::move(subject)) {}
    std::string_view reason() const { return reason_; }
    const std::string& subject() const { return subject_; }

private:
    std::string_view reason_;
    std::string subject_;
};

// A file of the scheme, its bytes made only as it is written, so that a
// scheme of many sounds is never held twice in memory.
struct SchemeFileOut {
    std::string file;  // inside the scheme folder, '/' separated ("keys/A.wav")
    std::function<std::string()> bytes;
};

struct SchemeTarget {
    std::filesystem::path soundDir;
    std::string name;     // a folder name (safeFolderName)
    bool force = false;   // replace a scheme of that name
    // After "a scheme of that name exists" in the refusal: what the user may do.
    std::string_view existsHint;
};

// SchemeDirError when the scheme exists (without force) or the sound folder
// refuses it; whatever a file's bytes throw comes through too. First removes
// what a run of the same name that was killed while writing left beside it.
void writeSchemeFolder(const SchemeTarget& target, const std::vector<SchemeFileOut>& files);

}  // namespace rondu::packs
