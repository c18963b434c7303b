#include "platform/UserDefaults.h"
#include "platform/FileLocations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    UserDefaultsTest() {
        std::filesystem::remove_all(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~UserDefaultsTest() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velonmar-defaults-" + std::to_string(getpid()));
};

} // namespace

TEST_F(UserDefaultsTest, WrittenValuesPersistAndRegisteredOnesDoNot) {
    const std::filesystem::path file = UserDefaults::standardFile();
    EXPECT_EQ(file, folder / "Velonmar" / "Velonmar.plist");
    {
        UserDefaults defaults(file);
        EXPECT_EQ(defaults.loadError(), nullptr) << "a missing file is no error";
        defaults.registerDefaults({{"CheckSpellingWhileTyping", PlistValue::string("YES")},
                                   {"CursorMode", PlistValue::integer(2)}});
        EXPECT_TRUE(defaults.boolForKey("CheckSpellingWhileTyping"));
        EXPECT_EQ(defaults.integerForKey("CursorMode"), 2);

        PlistValue states = PlistValue::dictionary();
        states.set("OpenPalettesInfo", PlistValue::array({PlistValue::string("Shadow")}));
        defaults.setObject(states, "ApplicationStates.Tobrenn");
        defaults.setInteger(5, "CursorMode");
        defaults.setBool(false, "CheckSpellingWhileTyping");
        defaults.setDouble(0.75, "NSInitialToolTipDelay");
        defaults.setString("Grüße", "UserName");
        defaults.setString("gone", "Temporary");
        defaults.removeObjectForKey("Temporary");
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(defaults.synchronize(&error)) << (error ? error->localizedDescription() : "");
    }
    UserDefaults reread(file);
    EXPECT_EQ(reread.loadError(), nullptr);
    EXPECT_EQ(reread.integerForKey("CursorMode"), 5);
    EXPECT_FALSE(reread.boolForKey("CheckSpellingWhileTyping"));
    EXPECT_DOUBLE_EQ(reread.doubleForKey("NSInitialToolTipDelay"), 0.75);
    EXPECT_EQ(reread.stringForKey("UserName"), "Grüße");
    EXPECT_TRUE(reread.objectForKey("Temporary").isNull());
    const PlistDictionary states = reread.dictionaryForKey("ApplicationStates.Tobrenn");
    ASSERT_EQ(states.value("OpenPalettesInfo").count(), 1u);
    EXPECT_EQ(reread.persistentDomain().size(), 5u) << "registered values are not stored";
}

TEST_F(UserDefaultsTest, TypedGettersOfOtherTypes) {
    UserDefaults defaults(folder / "typed.plist");
    defaults.registerDefaults({{"yes", PlistValue::string("YES")},
                               {"number text", PlistValue::string("12.5")},
                               {"real", PlistValue::real(2.5)},
                               {"integer", PlistValue::integer(7)},
                               {"array", PlistValue::array({PlistValue::integer(1)})}});
    struct Case {
        const char* key;
        bool boolean;
        std::int64_t integer;
        std::string text;
        std::size_t arrayCount;
    };
    const Case cases[] = {
        {"yes", true, 0, "YES", 0},   {"number text", true, 12, "12.5", 0}, {"real", true, 2, "2.5", 0},
        {"integer", true, 7, "7", 0}, {"array", false, 0, "", 1},           {"missing", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.boolForKey(c.key), c.boolean) << c.key;
        EXPECT_EQ(defaults.integerForKey(c.key), c.integer) << c.key;
        EXPECT_EQ(defaults.stringForKey(c.key), c.text) << c.key;
        EXPECT_EQ(defaults.arrayForKey(c.key).size(), c.arrayCount) << c.key;
        EXPECT_TRUE(defaults.dictionaryForKey(c.key).empty()) << c.key;
        EXPECT_TRUE(defaults.dataForKey(c.key).empty()) << c.key;
    }
}

TEST_F(UserDefaultsTest, UnreadableFilesAreReportedAndKeptAside) {
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
        {"not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"garbage", std::string("\0\1\2bplist", 9)},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.name / "Velonmar.plist";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.content;
        {
            UserDefaults defaults(file);
            EXPECT_NE(defaults.loadError(), nullptr) << c.name;
            EXPECT_TRUE(defaults.persistentDomain().empty()) << c.name;
            defaults.setInteger(1, "LaunchCount");
        }
        std::ifstream kept(file.string() + ".unreadable", std::ios::binary);
        const std::string keptContent((std::istreambuf_iterator<char>(kept)),
                                      std::istreambuf_iterator<char>());
        EXPECT_EQ(keptContent, c.content) << c.name;
        UserDefaults reread(file);
        EXPECT_EQ(reread.loadError(), nullptr) << c.name;
        EXPECT_EQ(reread.integerForKey("LaunchCount"), 1) << c.name;
    }
}

TEST_F(UserDefaultsTest, SavingIntoAFolderThatCannotExistFails) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "plain") << "x";
    UserDefaults defaults(folder / "plain" / "Velonmar.plist");
    defaults.setBool(true, "AppAllowTextLink");
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(defaults.synchronize(&error));
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->localizedDescription().empty());
}
