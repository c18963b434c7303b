/*
 * Points XDG_DATA_HOME at a temporary folder for the length of a test and helps tests read and
 * write property lists there. The variable belongs to the whole process, so SetUp remembers the
 * old value and TearDown puts it back. A fixture that overrides either must call the one here,
 * first when setting up and last when tearing down.
 */
#pragma once

#include "platform/PlistValue.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

// Each test gets a data home of its own, so the support folder starts empty and nothing reaches the
// user's files.
class SupportFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            previousDataHome = previous;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart. Tests of the same name in one process share
        // the path, which is why leftovers are removed first.
        dataHome = std::filesystem::temp_directory_path() /
                   ("fontmaps-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    void TearDown() override {
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // Gives the owner full rights again, since a test may have taken them away and the removal
        // below would then fail.
        std::filesystem::permissions(dataHome, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dataHome);
    }

    std::filesystem::path supportFolder() const { return dataHome / "Velonmar 8"; }

    // A file that can't be opened reads as an empty string.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }
    static void writeText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // On a failure the test goes on with whatever list was left, because ASSERT can't be used in a
    // function that returns a value.
    static platform::PlistValue readList(const std::filesystem::path& file) {
        platform::PlistValue list;
        EXPECT_TRUE(platform::PropertyListSerialization::readFile(file.string(), &list, nullptr, nullptr))
            << file;
        return list;
    }
    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(VELONMAR_FIXTURES_DIR) / "exchange" / "fontmaps" / name;
    }

    std::filesystem::path dataHome;
    std::optional<std::string> previousDataHome;
};

// A property list from its XML text, for small hand-written inputs.
inline platform::PlistValue plistFromXml(const std::string& body) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
    platform::PlistValue list;
    EXPECT_TRUE(platform::PropertyListSerialization::propertyListFromData(std::string_view(text), &list,
                                                                          nullptr, nullptr))
        << body;
    return list;
}
