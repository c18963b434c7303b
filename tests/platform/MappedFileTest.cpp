#include "platform/MappedFile.h"
#include "platform/FileWrapper.h"
#include "platform/StoredFileLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using platform::FileWrapper;
using platform::MappedFile;
using platform::Ref;

namespace {

namespace fs = std::filesystem;

struct MappedScratch {
    MappedScratch() : path(fs::temp_directory_path() / ("velonmar-mapped-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~MappedScratch() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
    fs::path path;
};

std::string textOf(const MappedFile& mapped) {
    return std::string(mapped.bytes().begin(), mapped.bytes().end());
}

} // namespace

// Another program cutting the file short while it is mapped must not end this one: the part gone reads
// as zeros and the mapping says it changed, so the read is refused. Several pages, so that the cut leaves
// some whole and takes others.
TEST(MappedFile, AFileCutShortWhileMappedReadsZerosAndSaysSo) {
    MappedScratch scratch;
    const std::size_t pageBytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::string text(4 * pageBytes, 'v');
    text[3 * pageBytes + 7] = 'w';
    const fs::path file = scratch.write("drawing.vmddata", text);
    Ref<const platform::ErrorInfo> error;
    const std::unique_ptr<MappedFile> mapped = MappedFile::map(file, &error);
    ASSERT_TRUE(mapped);
    EXPECT_FALSE(error);
    EXPECT_EQ(textOf(*mapped), text);
    EXPECT_FALSE(mapped->changed());

    fs::resize_file(file, pageBytes);
    const std::span<const std::uint8_t> bytes = mapped->bytes();
    EXPECT_EQ(bytes[pageBytes - 1], 'v');
    EXPECT_EQ(bytes[3 * pageBytes + 7], 0);
    EXPECT_EQ(bytes[2 * pageBytes], 0);
    EXPECT_TRUE(mapped->changed());

    // Another file mapped afterwards starts unchanged.
    const std::unique_ptr<MappedFile> other =
        MappedFile::map(scratch.write("other.vmddata", "VLAR"), nullptr);
    ASSERT_TRUE(other);
    EXPECT_EQ(textOf(*other), "VLAR");
    EXPECT_FALSE(other->changed());
}

// What a read is refused for, the mapping refuses with the same reasons; an empty file maps to no bytes.
TEST(MappedFile, RefusesWhatAReadRefuses) {
    MappedScratch scratch;
    const fs::path file = scratch.write("drawing.vmdraw", "twelve bytes");
    fs::create_symlink(file, scratch.path / "link.vmdraw");
    fs::create_directory(scratch.path / "folder.vmdraw");
    struct Case {
        fs::path path;
        std::size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {scratch.path / "missing.vmdraw", platform::storedFileLimit(), "cannot be opened"},
        {scratch.path / "link.vmdraw", platform::storedFileLimit(), "cannot be opened"},
        {scratch.path / "folder.vmdraw", platform::storedFileLimit(), "is not a regular file"},
        {file, 11, "larger than any file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        const platform::StoredFileLimitScope limit(c.limit);
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(MappedFile::map(c.path, &error));
        ASSERT_TRUE(error);
        EXPECT_NE(error->failureReason().find(c.reason), std::string::npos) << error->failureReason();
    }
    {
        const platform::StoredFileLimitScope limit(12);
        const std::unique_ptr<MappedFile> whole = MappedFile::map(file, nullptr);
        ASSERT_TRUE(whole);
        EXPECT_EQ(textOf(*whole), "twelve bytes");
    }
    const std::unique_ptr<MappedFile> empty = MappedFile::map(scratch.write("empty.vmdraw", ""), nullptr);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bytes().empty());
    EXPECT_FALSE(empty->changed());

    // Only files on disk are mapped: one built in memory is read as it is.
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(FileWrapper::regularFile({1, 2, 3})->mapRegularFileContents(&error));
    EXPECT_FALSE(error);
    const Ref<FileWrapper> onDisk = FileWrapper::wrapperForPath(file, nullptr);
    ASSERT_TRUE(onDisk);
    const std::unique_ptr<MappedFile> mapped = onDisk->mapRegularFileContents(&error);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(textOf(*mapped), "twelve bytes");
}
