// The autostart entry on real files: what it says, and how it is found,
// written and removed in a config home of the test's own.
#include "platform/linux/Autostart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/linux/files/TempFolder.h"

namespace rondu::platform::linux_ {
namespace {

std::string textOf(const std::string& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(Autostart, TheEntryQuotesTheProgramAndNamesItsFolderUnlessALauncherPreparesOne) {
    const std::string own = autostartEntry("/opt/my \"tools\"/$HOME/ron\\du", "", "/home/me/typing sounds");
    EXPECT_NE(own.find("\nExec=\"/opt/my \\\\\"tools\\\\\"/\\\\$HOME/ron\\\\\\\\du\"\n"), std::string::npos) << own;
    EXPECT_NE(own.find("\nPath=/home/me/typing sounds\n"), std::string::npos) << own;
    const std::string launched = autostartEntry("/usr/bin/rondu", "/usr/bin/rondu-launch", "/tmp");
    EXPECT_NE(launched.find("\nExec=\"/usr/bin/rondu-launch\"\n"), std::string::npos) << launched;
    EXPECT_EQ(launched.find("Path="), std::string::npos) << "the launcher picks the folder itself";
    EXPECT_EQ(launched.rfind("[Desktop Entry]\n", 0), 0u);
}

TEST(Autostart, WrittenIntoAMissingFolderFoundAndRemovedHiddenCountsAsOff) {
    test::TempFolder home;
    const std::string file = autostartFile(home.path().string() + "/config");
    EXPECT_EQ(file, home.path().string() + "/config/autostart/rondu.desktop");
    EXPECT_FALSE(autostartEnabled(file));
    EXPECT_TRUE(removeAutostart(file)) << "nothing to remove is no failure";

    ASSERT_TRUE(writeAutostart(file, autostartEntry("/usr/bin/rondu", "", "/tmp")));
    EXPECT_TRUE(autostartEnabled(file));
    EXPECT_EQ(textOf(file), autostartEntry("/usr/bin/rondu", "", "/tmp"));
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));

    std::ofstream(file, std::ios::app) << "Hidden = true\n";
    EXPECT_FALSE(autostartEnabled(file));

    EXPECT_TRUE(removeAutostart(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Autostart, AConfigHomeThatIsAFileFailsTheWrite) {
    test::TempFolder home;
    std::ofstream(home.path() / "config") << "not a folder";
    EXPECT_FALSE(writeAutostart(autostartFile((home.path() / "config").string()), "[Desktop Entry]\n"));
}

}  // namespace
}  // namespace rondu::platform::linux_
