#include "typing/SchemeSounds.h"

#include <algorithm>
#include <set>

#include "base/AsciiCase.h"
#include "platform/Folders.h"
#include "platform/VirtualKeyNames.h"
#include "schemes/SchemeFileNames.h"

namespace rondu::typing {
namespace {

constexpr std::array<KeyClass, 5> kSoundingClasses{KeyClass::Letter, KeyClass::Space, KeyClass::Enter,
                                                   KeyClass::Backspace, KeyClass::Bell};

constexpr std::array<KeyClass, 6> kNamedClasses{KeyClass::Letter, KeyClass::Space,     KeyClass::Enter,
                                                KeyClass::Backspace, KeyClass::Bell, KeyClass::Mouse};

std::optional<KeyClass> classNamed(std::string_view base) {
    for (KeyClass cls : kNamedClasses)
        if (sameNameIgnoringCase(base, schemes::baseName(classFile(cls)))) return cls;
    return std::nullopt;
}

// Notes a listed file for its takes, which are put in order (the base, then
// the variants) once the whole folder is read.
void add(std::optional<Takes>& takes, std::vector<std::pair<int, std::string>>& order, int variant,
         std::string path) {
    if (!takes) takes.emplace();
    order.emplace_back(variant, std::move(path));
}

int actionOf(const schemes::SchemeFile& file) {
    return static_cast<int>(file.release ? KeyAction::Release : KeyAction::Press);
}

std::string withoutSeparator(std::string_view scheme) {
    return std::string(scheme.substr(0, scheme.size() - 1));
}

}  // namespace

std::string_view classFile(KeyClass cls) {
    switch (cls) {
        case KeyClass::None: break;
        case KeyClass::Letter: return schemes::kLetterFile;
        case KeyClass::Space: return schemes::kSpaceFile;
        case KeyClass::Enter: return schemes::kEnterFile;
        case KeyClass::Backspace: return schemes::kBackspaceFile;
        case KeyClass::Bell: return schemes::kBellFile;
        case KeyClass::Mouse: return schemes::kMouseFile;
    }
    return {};
}

SchemeSounds SchemeSounds::read(platform::Folders& folders, std::string_view scheme) {
    SchemeSounds sounds;
    if (scheme.empty() || (scheme.back() != '/' && scheme.back() != '\\')) return sounds;

    // Listed names, sorted so that a base comes before its variants whatever
    // order the system lists them in.
    std::map<std::optional<Takes>*, std::vector<std::pair<int, std::string>>> found;
    auto listed = [&](const std::string& folder) {
        std::vector<std::string> names;
        if (auto listing = folders.listFolder(folder))
            for (const auto& entry : *listing)
                if (!(entry.attributes & platform::kAttrDirectory)) names.push_back(entry.name);
        return names;
    };
    for (const std::string& name : listed(withoutSeparator(scheme))) {
        const auto parsed = schemes::parseSchemeFile(name);
        if (!parsed) continue;
        const auto cls = classNamed(parsed->base);
        if (!cls) continue;
        auto& takes = sounds.classes_[static_cast<int>(*cls)][actionOf(*parsed)];
        add(takes, found[&takes], parsed->variant, name);
        // The mouse's files leave a plain scheme plain: its keys keep
        // sounding as they always did, and a click takes the one alias too.
        if (*cls != KeyClass::Mouse && (parsed->release || parsed->variant != 1))
            sounds.extended_ = true;
    }
    for (const std::string& name : listed(std::string(scheme).append(schemes::kKeysFolder))) {
        const auto parsed = schemes::parseSchemeFile(name);
        if (!parsed) continue;
        const int code = platform::virtualKeyCode(parsed->base);
        if (!code) continue;
        auto& takes = sounds.keys_[code][actionOf(*parsed)];
        add(takes, found[&takes], parsed->variant, schemes::inKeysFolder(name));
        sounds.extended_ = true;
    }
    for (auto& [takes, order] : found) {
        std::sort(order.begin(), order.end());
        for (auto& [variant, path] : order) (*takes)->files.push_back(std::move(path));
    }
    // A class press plays its file as a plain scheme does, listed or not:
    // one that is missing is dropped when the files are read.
    for (KeyClass cls : kSoundingClasses) {
        auto& takes = sounds.classes_[static_cast<int>(cls)][static_cast<int>(KeyAction::Press)];
        if (!takes) takes.emplace();
        const std::string base(classFile(cls));
        auto& files = takes->files;
        const bool listed =
            std::any_of(files.begin(), files.end(), [&](const std::string& f) { return sameNameIgnoringCase(f, base); });
        if (!listed) files.insert(files.begin(), base);
    }
    return sounds;
}

namespace {
constexpr auto kRelease = static_cast<int>(KeyAction::Release);
constexpr auto kMouseClass = static_cast<int>(KeyClass::Mouse);
}  // namespace

bool SchemeSounds::hasReleases() const {
    for (int cls = 0; cls < static_cast<int>(classes_.size()); ++cls)
        if (cls != kMouseClass && classes_[cls][kRelease]) return true;
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const auto& k) { return !platform::isMouseButton(k.first) && k.second[kRelease].has_value(); });
}

bool SchemeSounds::hasMouseReleases() const {
    return classes_[kMouseClass][kRelease].has_value() ||
           std::any_of(keys_.begin(), keys_.end(),
                       [&](const auto& k) { return platform::isMouseButton(k.first) && k.second[kRelease].has_value(); });
}

bool SchemeSounds::hasMouseSounds() const {
    const auto has = [](const std::optional<Takes>& takes) { return takes && !takes->files.empty(); };
    return std::any_of(classes_[kMouseClass].begin(), classes_[kMouseClass].end(), has) ||
           std::any_of(keys_.begin(), keys_.end(), [&](const auto& k) {
               return platform::isMouseButton(k.first) && std::any_of(k.second.begin(), k.second.end(), has);
           });
}

const Takes* SchemeSounds::find(int virtualKey, KeyClass cls, KeyAction action) const {
    const auto a = static_cast<int>(action);
    if (const auto own = keys_.find(virtualKey); own != keys_.end() && own->second[a])
        return own->second[a]->files.empty() ? nullptr : &*own->second[a];
    const auto& takes = classes_[static_cast<int>(cls)][a];
    return takes && !takes->files.empty() ? &*takes : nullptr;
}

std::vector<int> SchemeSounds::keysOfTheirOwn() const {
    std::vector<int> codes;
    for (const auto& [code, pair] : keys_)
        if (!platform::isMouseButton(code)) codes.push_back(code);
    return codes;
}

std::vector<std::string> SchemeSounds::files() const {
    std::vector<std::string> all;
    std::set<std::string> seen;
    auto collect = [&](const Pair& pair) {
        for (const auto& takes : pair)
            if (takes)
                for (const auto& file : takes->files)
                    if (seen.insert(file).second) all.push_back(file);
    };
    for (const Pair& pair : classes_) collect(pair);
    for (const auto& [code, pair] : keys_) collect(pair);
    return all;
}

void SchemeSounds::drop(const std::string& file) {
    auto dropFrom = [&](Pair& pair) {
        for (auto& takes : pair)
            if (takes) takes->files.erase(std::remove(takes->files.begin(), takes->files.end(), file), takes->files.end());
    };
    for (Pair& pair : classes_) dropFrom(pair);
    for (auto& [code, pair] : keys_) dropFrom(pair);
}

}  // namespace rondu::typing
