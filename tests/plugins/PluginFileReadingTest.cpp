/*
 * Checks which paths the plug-in file reader accepts and how names and extensions are split off a
 * path. Reading is tried on a real file, a pipe, a folder and a missing path, each with its own
 * size cap. A refusal must come with a message and a success must leave it empty.
 */
#include "plugins/common/PluginFileReading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(PluginFileReading, RefusesWhatIsNoRegularFileOrTooLarge) {
    const fs::path folder = fs::path(VELONMAR_PLUGIN_OUTPUT_DIR) / "reading";
    fs::create_directories(folder);
    const fs::path file = folder / "ten-bytes.vmdraw";
    std::ofstream(file, std::ios::binary) << "0123456789";
    const fs::path pipe = folder / "pipe.vmdraw";
    // mkfifo fails when the path exists, so a pipe from an earlier run has to go.
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path path;
        std::size_t cap;
        bool read;
    };
    // The cap is inclusive: the ten-byte file passes at 10 and is refused at 9.
    const Case cases[] = {
        {"within the cap", file, 10, true},
        {"over the cap", file, 9, false},
        // Opening a pipe must not wait for a writer, and reading it must not either.
        {"a pipe", pipe, 1024, false},
        {"a folder", folder, 1024, false},
        {"missing", folder / "missing.vmdraw", 1024, false},
    };
    for (const Case& c : cases) {
        platform::PlistData bytes;
        std::string message;
        EXPECT_EQ(readPluginFile(c.path, &bytes, &message, c.cap), c.read) << c.name;
        EXPECT_EQ(message.empty(), c.read) << c.name << ": " << message;
        if (c.read) {
            EXPECT_EQ(bytes.size(), 10u) << c.name;
        }
    }
}

TEST(PluginFileReading, NamesAndExtensions) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // Only the last dot of the last path component counts, so Plan.v2.vmddata keeps Plan.v2 and
    // the dot in /a.b is ignored. A leading dot starts no extension, and a trailing one is
    // dropped.
    const Case cases[] = {
        {"/a/House.vmdraw", "House", "vmdraw"},    {"/a.b/House", "House", ""}, {"/a/.hidden", ".hidden", ""},
        {"Plan.v2.vmddata", "Plan.v2", "vmddata"}, {"/a/House.", "House", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameWithoutExtension(c.path), c.name) << c.path;
        EXPECT_EQ(pathExtension(c.path), c.extension) << c.path;
    }
}

} // namespace
