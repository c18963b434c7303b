/*
 * Checks where the configuration and support folders lie for given environment variables, and how
 * createFolder makes a folder or reports that it cannot. The first test changes the environment of
 * the process; the second works in a temporary folder of its own.
 */
#include "platform/FileLocations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

TEST(FileLocations, FollowTheBaseDirectoryRules) {
    struct Case {
        const char* name;
        const char* configHome; // null unsets
        const char* dataHome;
        std::string config;
        std::string support;
    };
    // A relative or empty value counts as unset: "cfg" and "" lead to the same folders under HOME
    // as null does.
    const Case cases[] = {
        {"set", "/cfg", "/data", "/cfg/Velonmar", "/data/Velonmar 8"},
        {"unset", nullptr, nullptr, "/home/tester/.config/Velonmar", "/home/tester/.local/share/Velonmar 8"},
        {"relative values are ignored", "cfg", "", "/home/tester/.config/Velonmar",
         "/home/tester/.local/share/Velonmar 8"},
    };
    setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        // Each case sets or unsets both variables, so none inherits a value from the case before.
        c.configHome ? setenv("XDG_CONFIG_HOME", c.configHome, 1) : unsetenv("XDG_CONFIG_HOME");
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(FileLocations::configurationFolder().string(), c.config) << c.name;
        EXPECT_EQ(FileLocations::applicationSupportFolder().string(), c.support) << c.name;
    }
}

TEST(FileLocations, CreateFolderMakesAPrivateFolderAndReportsFailure) {
    // The process id keeps test runs side by side out of each other's folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("velonmar-locations-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::string error;
    // Neither level exists yet, so the parent has to be made too.
    const auto folder = root / "a" / "Velonmar 8";
    ASSERT_TRUE(FileLocations::createFolder(folder, &error)) << error;
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(FileLocations::createFolder(folder, &error)) << "an existing folder is fine";

    const auto file = root / "plain";
    { std::ofstream(file) << "x"; }
    // A path below a plain file fails for every user, whatever their permissions.
    EXPECT_FALSE(FileLocations::createFolder(file / "below", &error));
    EXPECT_NE(error.find("Could not create the folder"), std::string::npos);
    std::filesystem::remove_all(root);
}
