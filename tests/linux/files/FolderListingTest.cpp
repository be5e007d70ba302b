#include "platform/linux/FolderListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/linux/files/TempFolder.h"

namespace rondu::platform::linux_ {
namespace {

using rondu::test::TempFolder;
using rondu::test::writeFile;
std::vector<std::pair<std::string, std::uint32_t>> namesAndAttributes(const std::vector<DirEntry>& entries) {
    std::vector<std::pair<std::string, std::uint32_t>> out;
    for (const auto& e : entries) out.emplace_back(e.name, e.attributes);
    return out;
}

TEST(FolderListing, NtfsOrderAndAttributes) {
    TempFolder dir;
    const auto at = [&](const char* name) { return dir.path() / name; };
    for (const char* folder : {"typewriter", "IncrediMail", "Soft Keys", "my.scheme", "\xC3\xA4" "a"})
        std::filesystem::create_directory(at(folder));
    for (const char* file : {"README", "zeta", "_under", ".hidden", "\xC3\x84z", "\xF0\x9D\x84\x9E", "\xEF\xBD\x9A"})
        writeFile(at(file), "");
    std::filesystem::create_directory_symlink("IncrediMail", at("link"));
    std::filesystem::create_symlink("nowhere", at("dangling"));

    const auto listing = listFolder(dir.path().string());
    ASSERT_TRUE(listing.has_value());
    // Upcased UTF-16 order: '_' sorts after the letters, "äa" before "Äz",
    // and a character outside the basic plane (a surrogate pair) before
    // fullwidth 'ｚ' although its code point is larger.
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {".hidden", kAttrHidden},
        {"dangling", 0},
        {"IncrediMail", kAttrDirectory},
        {"link", kAttrDirectory},
        {"my.scheme", kAttrDirectory},
        {"README", 0},
        {"Soft Keys", kAttrDirectory},
        {"typewriter", kAttrDirectory},
        {"zeta", 0},
        {"_under", 0},
        {"\xC3\xA4" "a", kAttrDirectory},
        {"\xC3\x84z", 0},
        {"\xF0\x9D\x84\x9E", 0},
        {"\xEF\xBD\x9A", 0},
    };
    EXPECT_EQ(namesAndAttributes(*listing), expected);
}

TEST(FolderListing, NamesDifferingOnlyInCaseKeepAStableOrder) {
    TempFolder dir;
    for (const char* name : {"b", "a", "B", "A"}) writeFile(dir / name, "");
    const auto listing = listFolder(dir.path().string());
    ASSERT_TRUE(listing.has_value());
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"A", 0}, {"a", 0}, {"B", 0}, {"b", 0}};
    EXPECT_EQ(namesAndAttributes(*listing), expected);
}

TEST(FolderListing, MissingFolderIsNoListingAndEmptyFolderIsAnEmptyOne) {
    TempFolder dir;
    writeFile(dir / "plain", "");
    EXPECT_EQ(listFolder(dir / "missing"), std::nullopt);
    EXPECT_EQ(listFolder(dir / "plain"), std::nullopt);
    std::filesystem::create_directory(dir.path() / "empty");
    const auto empty = listFolder(dir / "empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(FolderListing, RelativeFolderResolvesAgainstWorkingDirectory) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "sound/IncrediMail");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto listing = listFolder("sound");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(namesAndAttributes(*listing),
              (std::vector<std::pair<std::string, std::uint32_t>>{{"IncrediMail", kAttrDirectory}}));
}

}  // namespace
}  // namespace rondu::platform::linux_
