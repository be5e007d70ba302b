#include "platform/fake/FakeSystem.h"

#include "audio/Voices.h"
#include "platform/ProfileText.h"

namespace rondu::platform::fake {

void FakeSystem::script(int virtualKey, std::initializer_list<std::int16_t> words) {
    auto& queue = scripted_[virtualKey];
    queue.insert(queue.end(), words.begin(), words.end());
}

std::int16_t FakeSystem::getAsyncKeyState(int virtualKey) {
    reads.push_back(virtualKey);
    if (onRead) onRead(virtualKey);
    auto& queue = scripted_[virtualKey];
    if (!queue.empty()) {
        const std::int16_t word = queue.front();
        queue.pop_front();
        return word;
    }
    return steady_[virtualKey];
}

std::int16_t FakeSystem::getKeyState(int virtualKey) {
    ++toggleReads;
    return toggles_[virtualKey];
}

std::uint32_t FakeSystem::mciSendString(std::string_view command) {
    commands.emplace_back(command);
    const auto result = commandResults.find(std::string(command));
    return result == commandResults.end() ? 0 : result->second;
}

int FakeSystem::mediaVoices() { return static_cast<int>(audio::kMaxVoices); }

std::uint32_t FakeSystem::getPrivateProfileString(std::string_view section, std::string_view key,
                                                  std::string_view defaultValue, char* buffer, std::uint32_t size,
                                                  std::string_view fileName) {
    profileCalls.push_back({false, std::string(section), std::string(key), std::string(defaultValue),
                            std::string(fileName), size});
    const auto it = files.find(std::string(fileName));
    std::optional<std::string> text;
    if (it != files.end()) text = it->second;
    return profile::getFileString(text, section, key, defaultValue, buffer, size);
}

bool FakeSystem::writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                           std::string_view fileName) {
    profileCalls.push_back(
        {true, std::string(section), std::string(key), std::string(value), std::string(fileName), 0});
    const std::string name(fileName);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos && !folders.count(name.substr(0, slash))) return false;
    const auto it = files.find(name);
    std::optional<std::string> text;
    if (it != files.end()) text = it->second;
    files[name] = profile::writeFileString(text, section, key, value);
    return true;
}

bool FakeSystem::shellNotifyIcon(std::uint32_t message, const NotifyIconData& data) {
    trayCalls.emplace_back(message, data);
    return true;
}

std::intptr_t FakeSystem::shellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                                       std::string_view parameters, std::string_view directory, int showCommand) {
    shellCalls.push_back({owner, std::string(verb), std::string(file), std::string(parameters),
                          std::string(directory), showCommand});
    return 42;
}

bool FakeSystem::startsAtLogin() {
    ++loginStartQueries;
    return loginStart;
}

bool FakeSystem::setStartsAtLogin(bool on) {
    if (!loginStartChangeable) return false;
    loginStart = on;
    return true;
}

bool FakeSystem::startSchemeTool(const std::vector<std::string>& args, std::string& problem) {
    toolStarts.push_back(args);
    problem = toolStartProblem;
    toolRunning = problem.empty();
    return toolRunning;
}

System::ToolOutput FakeSystem::readSchemeTool() {
    if (toolReads.empty()) return {};
    ToolOutput next = std::move(toolReads.front());
    toolReads.pop_front();
    if (next.ended) toolRunning = false;
    return next;
}

bool FakeSystem::moveToTrash(const std::string& path) {
    if (!trashWorks) return false;
    trashed.push_back(path);
    return true;
}

bool FakeSystem::fullScreenForeground() {
    ++fullScreenQueries;
    return fullScreen;
}

std::string FakeSystem::foregroundProgram() {
    ++foregroundQueries;
    return foreground;
}

bool FakeSystem::microphoneInUse() {
    ++microphoneQueries;
    return recording;
}

std::optional<std::vector<DirEntry>> FakeSystem::listFolder(const std::string& folder) {
    const auto it = listings.find(folder);
    if (it == listings.end()) return std::nullopt;
    return it->second;
}

DirEntry folder(std::string name) { return DirEntry{std::move(name), kAttrDirectory}; }
DirEntry file(std::string name) { return DirEntry{std::move(name), 0}; }

}  // namespace rondu::platform::fake
