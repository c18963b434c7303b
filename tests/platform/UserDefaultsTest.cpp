/*
 * Checks how UserDefaults stores settings in a property list file: what is saved, how values
 * convert, what happens to bad files and failing saves, and how several writers share one file.
 * The fixture points the configuration folder at a temporary one and collects the failures that no
 * caller asked for. Most tests change values through one object, save by synchronize or by letting
 * the object go, and then open a second object on the same file, so that what they check has
 * really been through the disk.
 */
#include "platform/UserDefaults.h"
#include "platform/FileLocations.h"
#include "platform/UserDefaultsFailureHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// The fixture is itself the failure hook. It inherits the hooks privately, so only its own members
// can pass this on as one, which the constructor does.
class UserDefaultsTest : public ::testing::Test, UserDefaultsFailureHooks {
protected:
    // The folder member is already initialised when this body runs. It is emptied first because a
    // crashed run with the same process id may have left files there, and the variable must be set
    // before a test asks for standardFile().
    UserDefaultsTest() {
        std::filesystem::remove_all(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        installUserDefaultsFailureHooks(this);
    }
    ~UserDefaultsTest() override {
        // The hook is taken out before the fixture's members go, so that no failure is reported to
        // a destroyed object.
        installUserDefaultsFailureHooks(nullptr);
        std::filesystem::remove_all(folder);
    }

    void reportUserDefaultsFailure(const ErrorInfo& error) override {
        // Takes a reference of its own, because the error is only lent for the call and the tests
        // look at it later.
        reported.push_back(Ref<const ErrorInfo>::retaining(&error));
    }

    // Answers the raw bytes, or an empty string when the file cannot be opened.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The process id keeps test programs running side by side apart. Tests in one process share
    // the path, which is why it is emptied both before and after each.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velonmar-defaults-" + std::to_string(getpid()));
    // Failures of saves nobody asked about.
    std::vector<Ref<const ErrorInfo>> reported;
};

} // namespace

TEST_F(UserDefaultsTest, WrittenValuesPersistAndRegisteredOnesDoNot) {
    const std::filesystem::path file = UserDefaults::standardFile();
    EXPECT_EQ(file, folder / "Velonmar" / "Velonmar.plist");
    {
        UserDefaults defaults(file);
        EXPECT_EQ(defaults.loadError(), nullptr) << "a missing file is no error";
        // Registered values are fallbacks: they answer while nothing has been set under the key.
        // The text "YES" counts as true.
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
        // Set and removed before any save, so the key must leave no trace in the file.
        defaults.setString("gone", "Temporary");
        defaults.removeObjectForKey("Temporary");
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(defaults.synchronize(&error)) << (error ? error->localizedDescription() : "");
    }
    // Nothing is registered on this second object, so every value it answers comes from the file.
    UserDefaults reread(file);
    EXPECT_EQ(reread.loadError(), nullptr);
    EXPECT_EQ(reread.integerForKey("CursorMode"), 5);
    EXPECT_FALSE(reread.boolForKey("CheckSpellingWhileTyping"));
    EXPECT_DOUBLE_EQ(reread.doubleForKey("NSInitialToolTipDelay"), 0.75);
    EXPECT_EQ(reread.stringForKey("UserName"), "Grüße");
    EXPECT_TRUE(reread.objectForKey("Temporary").isNull());
    const PlistDictionary states = reread.dictionaryForKey("ApplicationStates.Tobrenn");
    ASSERT_EQ(states.value("OpenPalettesInfo").count(), 1u);
    // The five are the states dictionary, CursorMode, CheckSpellingWhileTyping, the delay and
    // UserName. The count also proves that the false above was stored, since a missing key would
    // read as false too.
    EXPECT_EQ(reread.persistentDomain().size(), 5u) << "registered values are not stored";
}

TEST_F(UserDefaultsTest, TypedGettersOfOtherTypes) {
    UserDefaults defaults(folder / "typed.plist");
    // The values are only registered, so the getters are tested without any file being read or
    // written for them.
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
    // Getters convert between scalars where they can: "12.5" reads as true, as 12 with the
    // fraction cut off and as its own text, while "YES" has no number in it and gives 0. An array
    // answers only as an array, and a missing key gives the empty value of each type.
    const Case cases[] = {
        {"yes", true, 0, "YES", 0},   {"number text", true, 12, "12.5", 0}, {"real", true, 2, "2.5", 0},
        {"integer", true, 7, "7", 0}, {"array", false, 0, "", 1},           {"missing", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.boolForKey(c.key), c.boolean) << c.key;
        EXPECT_EQ(defaults.integerForKey(c.key), c.integer) << c.key;
        EXPECT_EQ(defaults.stringForKey(c.key), c.text) << c.key;
        EXPECT_EQ(defaults.arrayForKey(c.key).size(), c.arrayCount) << c.key;
        // No row holds a dictionary or data, so these two getters must come back empty for all of
        // them.
        EXPECT_TRUE(defaults.dictionaryForKey(c.key).empty()) << c.key;
        EXPECT_TRUE(defaults.dataForKey(c.key).empty()) << c.key;
    }
}

TEST_F(UserDefaultsTest, UnreadableFilesAreReportedAndKeptAside) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The last content starts with a zero byte, so its length of 9 is given explicitly; as a plain
    // C string it would end up empty.
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
        {"not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"garbage", std::string("\0\1\2bplist", 9)},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / c.name / "Velonmar.plist";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before UserDefaults opens the file.
        std::ofstream(file, std::ios::binary) << c.content;
        {
            UserDefaults defaults(file);
            EXPECT_NE(defaults.loadError(), nullptr) << c.name;
            EXPECT_TRUE(defaults.persistentDomain().empty()) << c.name;
            // No synchronize follows: the value is saved when the object leaves this block, and
            // the reread below relies on that.
            defaults.setInteger(1, "LaunchCount");
        }
        std::ifstream kept(file.string() + ".unreadable", std::ios::binary);
        const std::string keptContent((std::istreambuf_iterator<char>(kept)),
                                      std::istreambuf_iterator<char>());
        // The bytes must match exactly, so that the owner can still rescue settings by hand after
        // the new file has taken the old one's place.
        EXPECT_EQ(keptContent, c.content) << c.name;
        UserDefaults reread(file);
        EXPECT_EQ(reread.loadError(), nullptr) << c.name;
        EXPECT_EQ(reread.integerForKey("LaunchCount"), 1) << c.name;
    }
}

TEST_F(UserDefaultsTest, SavingIntoAFolderThatCannotExistFails) {
    std::filesystem::create_directories(folder);
    // A plain file where a folder is needed makes the save fail for every user, whereas missing
    // write permission would not stop root.
    std::ofstream(folder / "plain") << "x";
    UserDefaults defaults(folder / "plain" / "Velonmar.plist");
    defaults.setBool(true, "AppAllowTextLink");
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(defaults.synchronize(&error));
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->localizedDescription().empty());
    EXPECT_TRUE(reported.empty()) << "the caller was told";

    // Nobody asks at exit: the failure is reported all the same, and the change is still there to save.
    EXPECT_FALSE(defaults.synchronize());
    // The first save handed its error to the caller and reported nothing; only the second, called
    // without an error to fill, reaches the hook. That makes exactly one.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]->description(), "The settings could not be saved.");
    EXPECT_TRUE(defaults.boolForKey("AppAllowTextLink"));
}

TEST_F(UserDefaultsTest, ValuesAPropertyListCannotHoldAsTextAreKeptOrRefused) {
    const std::filesystem::path file = folder / "Velonmar.plist";
    // The byte E9 is é in Latin-1 but no valid UTF-8 here, and file names on Unix may hold such
    // bytes.
    const std::string latin1Path = "/home/u/caf\xe9.vld";
    // The explicit length of 3 keeps the zero byte and the b after it.
    const std::string withNul("a\0b", 3);
    {
        UserDefaults defaults(file);
        EXPECT_TRUE(defaults.setString(latin1Path, "LastDocument"));
        PlistValue recent = PlistValue::array({PlistValue::string(withNul), PlistValue::string("plain")});
        EXPECT_TRUE(defaults.setObject(recent, "RecentNames"));

        struct Case {
            const char* name;
            std::string key;
            PlistValue value;
        };
        // Text that XML cannot hold is kept when it is a value, as above, but refused when it is a
        // key, even one nested in a dictionary. Empty values and dates out of range are refused as
        // well.
        const Case refused[] = {
            {"a key that is not UTF-8", "caf\xe9", PlistValue::integer(1)},
            {"a nested key holding U+0000", "Nested",
             PlistValue::dictionary({{withNul, PlistValue::integer(1)}})},
            {"an empty value in an array", "Holes", PlistValue::array({PlistValue()})},
            {"a date out of range", "When", PlistValue::date({1e300})},
        };
        for (const Case& c : refused) {
            Ref<const ErrorInfo> error;
            EXPECT_FALSE(defaults.setObject(c.value, c.key, &error)) << c.name;
            ASSERT_NE(error, nullptr) << c.name;
            EXPECT_EQ(error->description(), "The setting cannot be stored.") << c.name;
            EXPECT_FALSE(error->failureReason().empty()) << c.name;
            // A refused value leaves nothing behind under its key, so the save below still
            // succeeds for the other settings.
            EXPECT_TRUE(defaults.objectForKey(c.key).isNull()) << c.name;
        }
        defaults.setInteger(3, "CursorMode");
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(defaults.synchronize(&error)) << error->localizedDescription();
    }
    EXPECT_TRUE(contents(file).starts_with("<?xml")) << "the file stays readable text";
    UserDefaults reread(file);
    EXPECT_EQ(reread.loadError(), nullptr);
    EXPECT_EQ(reread.stringForKey("LastDocument"), latin1Path) << "paths are bytes";
    const PlistArray recent = reread.arrayForKey("RecentNames");
    ASSERT_EQ(recent.size(), 2u);
    // The zero byte must survive inside an array too, not just in a string stored directly.
    EXPECT_EQ(recent[0].stringValue(), withNul);
    EXPECT_EQ(recent[1].stringValue(), "plain");
    EXPECT_EQ(reread.integerForKey("CursorMode"), 3);
    EXPECT_TRUE(reported.empty());
}

TEST_F(UserDefaultsTest, TwoRunningCopiesKeepEachOthersChanges) {
    const std::filesystem::path file = folder / "Velonmar.plist";
    {
        UserDefaults first(file);
        first.setInteger(1, "Shared");
        first.setInteger(1, "Dropped");
        ASSERT_TRUE(first.synchronize());
    }
    // Both copies load the same state, with Shared and Dropped at 1, before either changes
    // anything.
    UserDefaults a(file);
    UserDefaults b(file);
    b.setString("B", "fromB");
    // A removal has to travel like any other change: a still knows the key from loading it and
    // must learn that it is gone.
    b.removeObjectForKey("Dropped");
    ASSERT_TRUE(b.synchronize());
    // The file moved on: a sees what b saved.
    EXPECT_EQ(a.stringForKey("fromB"), "B");
    EXPECT_TRUE(a.objectForKey("Dropped").isNull());

    a.setString("A", "fromA");
    a.setInteger(2, "Shared");
    // Both copies now hold an unsaved value for Shared, 2 in a and 3 in b, and b saves first.
    b.setInteger(3, "Shared");
    ASSERT_TRUE(b.synchronize());
    EXPECT_EQ(a.integerForKey("Shared"), 2) << "a's unsaved change stays over b's";
    // This save puts only what a changed, fromA and Shared, over what the file holds by now.
    // Writing out all that a once loaded would lose fromB or bring Dropped back.
    ASSERT_TRUE(a.synchronize());

    UserDefaults reread(file);
    EXPECT_EQ(reread.stringForKey("fromA"), "A");
    EXPECT_EQ(reread.stringForKey("fromB"), "B");
    EXPECT_EQ(reread.integerForKey("Shared"), 2) << "the last copy to save a key wins that key";
    EXPECT_TRUE(reread.objectForKey("Dropped").isNull()) << "a did not bring back what b removed";
    // With no changes of its own left to save, b still succeeds and sees what a wrote.
    EXPECT_TRUE(b.synchronize());
    EXPECT_EQ(b.stringForKey("fromA"), "A");
}

TEST_F(UserDefaultsTest, CopiesSavingAtTheSameTimeLoseNothing) {
    // Without the lock, one copy's read, merge and write would interleave with the other's.
    const std::filesystem::path file = folder / "Velonmar.plist";
    constexpr int kKeysEach = 20;
    // Each thread opens its own UserDefaults, as a second running program would. Both live in one
    // process, though, so the lock has to keep two objects of the same process apart; classic
    // POSIX record locks belong to the process and would not.
    auto copy = [&](std::string name) {
        UserDefaults defaults(file);
        for (int i = 0; i < kKeysEach; ++i) {
            defaults.setInteger(i, name + std::to_string(i));
            // Saving after each key gives 20 saves a thread, and so many chances for the two to
            // collide.
            EXPECT_TRUE(defaults.synchronize());
        }
    };
    std::thread a(copy, "a");
    std::thread b(copy, "b");
    a.join();
    b.join();
    // The keys a0 to a19 and b0 to b19 do not overlap, so anything below 40 means that one copy
    // wrote over the other's keys.
    EXPECT_EQ(UserDefaults(file).persistentDomain().size(), 2u * kKeysEach);
}

TEST_F(UserDefaultsTest, SavingKeepsTheFileItsLinkAndNoLeftovers) {
    namespace fs = std::filesystem;
    const fs::path real = folder / "dotfiles" / "Velonmar.plist";
    const fs::path link = folder / "Velonmar" / "Velonmar.plist";
    fs::create_directories(real.parent_path());
    fs::create_directories(link.parent_path());
    {
        UserDefaults seed(real);
        seed.setInteger(1, "CursorMode");
        ASSERT_TRUE(seed.synchronize());
    }
    // Narrower than the usual default, so a save that creates a new file without carrying the
    // permissions over would show.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // A relative target is resolved from the link's own folder, so this leads from Velonmar over
    // to dotfiles.
    fs::create_symlink("../dotfiles/Velonmar.plist", link);
    // What saves killed half-way leave behind, and what is not theirs.
    const fs::path leftover = real.parent_path() / "Velonmar.plist.vmsave-k3Xz9Q";
    // It shares the beginning of its name with the leftover, so a clean-up that goes by
    // "Velonmar.plist." alone would delete it.
    const fs::path keptAside = real.parent_path() / "Velonmar.plist.backup";
    std::ofstream(leftover) << "<?xml";
    std::ofstream(keptAside) << "owner's";
    {
        UserDefaults defaults(link);
        EXPECT_EQ(defaults.integerForKey("CursorMode"), 1);
        defaults.setInteger(2, "CursorMode");
        ASSERT_TRUE(defaults.synchronize());
    }
    // Renaming a new file onto the link's path would replace the link with a plain file and leave
    // the real one unchanged.
    EXPECT_TRUE(fs::is_symlink(link)) << "written through the link";
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(UserDefaults(real).integerForKey("CursorMode"), 2);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(contents(keptAside), "owner's");

    // A new file gets what the umask allows.
    const mode_t old = ::umask(027);
    {
        // Leaving the block saves the file, which has to happen before the old umask is put back.
        UserDefaults fresh(folder / "fresh" / "Velonmar.plist");
        fresh.setBool(true, "New");
    }
    ::umask(old);
    // A new file asks for 0666, and the umask 027 takes away group write and everything for
    // others: 0640 is left.
    EXPECT_EQ(fs::status(folder / "fresh" / "Velonmar.plist").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(reported.empty());
}

TEST_F(UserDefaultsTest, AKilledWriterLeavesNoFileOrAWholeOne) {
    // A copy that saves in a loop is killed at once or after a few of its saves have come back, a few
    // milliseconds into the next. Each save it saw finish must be in the file, and the file whole.
    const std::filesystem::path file = folder / "Velonmar.plist";
    // The large payload gives the kill more time to land inside a save, and a file cut short would
    // lack part of it.
    const std::string payload(64 * 1024, 'p');
    constexpr int kMaxSaves = 1000; // a copy left running stops by itself
    struct Case {
        int savesSeen;
        int delayMs;
    };
    // Zero saves seen aims at start-up and the first save, with growing delays; the other rows aim
    // at saves that replace an existing file.
    const Case cases[] = {{0, 2}, {0, 12}, {0, 42}, {1, 0}, {1, 3}, {1, 9}, {2, 5}, {3, 1}};
    for (const Case& c : cases) {
        // Without this, the count left by the previous case could pass for a save of this one.
        std::filesystem::remove_all(folder);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on every path, so it runs neither destructors nor the
        // rest of the test program, whose fixture would delete the folder the parent is still
        // checking.
        if (child == 0) {
            ::close(report[0]);
            UserDefaults defaults(file);
            for (std::int64_t i = 1; i <= kMaxSaves; ++i) {
                defaults.setString(payload + std::to_string(i), "Payload");
                defaults.setInteger(i, "Count");
                // The number goes into the pipe only after synchronize has succeeded, so each
                // number the parent reads stands for a finished save. Eight bytes are below
                // PIPE_BUF and arrive whole.
                if (!defaults.synchronize() || ::write(report[1], &i, sizeof i) != sizeof i)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        std::int64_t seen = 0;
        // Each read blocks until the child has finished another save, so the delay below counts
        // from a known point.
        for (int i = 0; i < c.savesSeen; ++i)
            ASSERT_EQ(::read(report[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that failed, or got through all its saves, would have exited normally, and the
        // case would have tested nothing.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the copy was still saving when killed";
        // Collects the numbers sent between the last read and the kill. It ends because the child
        // is dead and the parent has closed its own writing end, so read answers 0.
        for (std::int64_t more = 0; ::read(report[0], &more, sizeof more) == sizeof more;)
            seen = more;
        ::close(report[0]);

        const std::string name =
            std::to_string(c.savesSeen) + " saves seen, " + std::to_string(c.delayMs) + " ms";
        if (!std::filesystem::exists(file)) {
            // Having no file is fine only if the kill came before the first save was reported.
            EXPECT_EQ(seen, 0) << name << ": a save that came back left no file";
            continue;
        }
        UserDefaults after(file);
        ASSERT_EQ(after.loadError(), nullptr) << name;
        const std::int64_t count = after.integerForKey("Count");
        EXPECT_GE(count, std::max<std::int64_t>(seen, 1)) << name;
        // The kill may fall between a finished save and its report, so the file can be one ahead:
        // with 3 seen, it holds 3 or 4.
        EXPECT_LE(count, seen + 1) << name;
        // The payload ends in the number of its save, so a match shows that both keys come from
        // the same one.
        EXPECT_EQ(after.stringForKey("Payload"), payload + std::to_string(count)) << name;
    }
}
