#pragma once
// The whole program over the fake toolkit and system, except that folder
// listings and the settings file are the real Linux ones, in a fresh
// working directory per fixture (the program's paths are relative to it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../files/TempFolder.h"
#include "app/Program.h"
#include "platform/fake/FakeSystem.h"
#include "platform/linux/FolderListing.h"
#include "platform/linux/ProfileFile.h"
#include "ui/fake/FakeToolkit.h"

namespace rondu::test {

class RealFilesSystem : public platform::fake::FakeSystem {
public:
    std::optional<std::vector<platform::DirEntry>> listFolder(const std::string& folder) override {
        return platform::linux_::listFolder(folder);
    }
    std::uint32_t getPrivateProfileString(std::string_view section, std::string_view key,
                                          std::string_view defaultValue, char* buffer, std::uint32_t size,
                                          std::string_view fileName) override {
        return platform::linux_::getProfileString(section, key, defaultValue, buffer, size, fileName);
    }
    bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view fileName) override {
        return platform::linux_::writeProfileString(section, key, value, fileName);
    }
};

// One program run; several may follow each other in one working directory.
template <typename System>
struct ProgramRunOver {
    ui::fake::FakeToolkit toolkit;
    System system;
    app::Program program{toolkit, system};
    ProgramRunOver() { program.start(); }
    app::frmIcon& icon() { return program.icon(); }
};
using ProgramRun = ProgramRunOver<RealFilesSystem>;

class InWorkingDirectory : public ::testing::Test {
protected:
    InWorkingDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
    }
    ~InWorkingDirectory() override { std::filesystem::current_path(previous_); }

    TempFolder dir;

private:
    std::filesystem::path previous_;
};

}  // namespace rondu::test
