// Where the player's save lives, by the XDG base directory rules: an absolute XDG_DATA_HOME,
// else the home folder's .local/share; a relative XDG_DATA_HOME or HOME is ignored, and
// without a usable HOME the home comes from the password database, never from the folder
// the game happens to start in.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/FileUtils.h"

namespace {

// Sets (or unsets) one environment variable for the life of the guard.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string passwordHome() {
    passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

struct FolderCase {
    const char* name;
    std::optional<std::string> xdgDataHome, home;
    std::string expected;  // "<pw>" stands for the user's home in the password database
};

TEST(PlayerDataFolder, FollowsTheXdgRules) {
    const std::string pw = passwordHome();
    ASSERT_FALSE(pw.empty()) << "the test user has a home in the password database";
    const FolderCase cases[] = {
        {"an absolute XDG_DATA_HOME", "/srv/data", "/home/ann", "/srv/data/sugary-glen/"},
        {"a relative XDG_DATA_HOME is ignored", "data/here", "/home/ann",
         "/home/ann/.local/share/sugary-glen/"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/ann", "/home/ann/.local/share/sugary-glen/"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/ann", "/home/ann/.local/share/sugary-glen/"},
        {"no HOME: the password database", std::nullopt, std::nullopt, "<pw>/.local/share/sugary-glen/"},
        {"an empty HOME: the password database", "rel", "", "<pw>/.local/share/sugary-glen/"},
        {"a relative HOME: the password database", std::nullopt, "ann", "<pw>/.local/share/sugary-glen/"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentVariable home("HOME", c.home);
        std::string expected = c.expected;
        if (expected.rfind("<pw>", 0) == 0) expected = (pw == "/" ? "" : pw) + expected.substr(4);
        EXPECT_EQ(platform::FileUtils::playerDataFolder(), expected);
    }
}

}  // namespace
