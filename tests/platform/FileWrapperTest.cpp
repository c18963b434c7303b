#include "platform/FileWrapper.h"
#include "platform/MappedFile.h"

#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

using platform::FileWrapper;
using PlistData = std::vector<std::uint8_t>;
using platform::Ref;

namespace {

namespace fs = std::filesystem;

struct ScratchFolder {
    ScratchFolder() : path(fs::temp_directory_path() / ("velonmar-wrapper-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    void write(const fs::path& name, const std::string& text) const {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << text;
    }
    fs::path path;
};

std::string contentsOf(const FileWrapper& wrapper) {
    PlistData data;
    if (!wrapper.readRegularFileContents(&data, nullptr))
        return "(unreadable)";
    return std::string(data.begin(), data.end());
}

PlistData bytesAt(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return PlistData(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(FileWrapper, ListsAFolderInNameOrderAndReadsMembersWhenAsked) {
    ScratchFolder scratch;
    scratch.write("drawing/b.vmdlayer", "bee");
    scratch.write("drawing/a.vmdlayer", "ay");
    scratch.write("drawing/QuickLook/Preview.png", "png");
    const Ref<FileWrapper> folder = FileWrapper::wrapperForPath(scratch.path / "drawing", nullptr);
    ASSERT_TRUE(folder && folder->isDirectory());
    const auto& members = folder->fileWrappers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members.begin()->first, "QuickLook");
    EXPECT_TRUE(members.begin()->second->isDirectory());
    EXPECT_EQ(std::next(members.begin())->first, "a.vmdlayer");
    // Read from disk when asked: a member changed after the listing is read as it is now.
    scratch.write("drawing/b.vmdlayer", "bee two");
    EXPECT_EQ(contentsOf(*members.at("b.vmdlayer")), "bee two");
    // Written back, a member read from disk keeps its bytes.
    ASSERT_TRUE(folder->replaceItemAtPath(scratch.path / "copy", nullptr));
    std::ifstream copied(scratch.path / "copy" / "b.vmdlayer");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "bee two");
    PlistData data;
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(folder->readRegularFileContents(&data, &error));
    EXPECT_TRUE(error);

    // Members are written side by side; when several cannot be, the first in name order is the one
    // named, and nothing is left in place of the package.
    fs::remove(scratch.path / "drawing" / "a.vmdlayer");
    fs::remove(scratch.path / "drawing" / "b.vmdlayer");
    Ref<const platform::ErrorInfo> failure;
    EXPECT_FALSE(folder->replaceItemAtPath(scratch.path / "second", &failure));
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->failureReason().find("a.vmdlayer"), std::string::npos) << failure->failureReason();
    EXPECT_FALSE(fs::exists(scratch.path / "second"));
}

TEST(FileWrapper, NeverFollowsALinkOutOfTheFolder) {
    ScratchFolder scratch;
    scratch.write("secret.vmdlayer", "outside");
    scratch.write("drawing/inside.vmdlayer", "inside");
    fs::create_symlink(scratch.path / "secret.vmdlayer", scratch.path / "drawing/link.vmdlayer");
    fs::create_directory_symlink(scratch.path, scratch.path / "drawing/up");
    const Ref<FileWrapper> folder = FileWrapper::wrapperForPath(scratch.path / "drawing", nullptr);
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->fileWrappers().size(), 1u);
    const Ref<FileWrapper> member = folder->fileWrappers().begin()->second;
    EXPECT_EQ(contentsOf(*member), "inside");
    // A member swapped for a link after the listing is not read through it.
    fs::remove(scratch.path / "drawing/inside.vmdlayer");
    fs::create_symlink(scratch.path / "secret.vmdlayer", scratch.path / "drawing/inside.vmdlayer");
    EXPECT_EQ(contentsOf(*member), "(unreadable)");
    // Nothing there at all.
    Ref<const platform::ErrorInfo> error;
    EXPECT_FALSE(FileWrapper::wrapperForPath(scratch.path / "missing", &error));
    EXPECT_TRUE(error);
}

// The drawing the user chose opens through a link, a single file or a package; the package's own members
// that are links stay refused.
TEST(FileWrapper, ChosenDrawingOpensThroughALink) {
    ScratchFolder scratch;
    scratch.write("real/drawing.vmddata", "flat");
    scratch.write("real/bundle/inside.vmdlayer", "inside");
    scratch.write("secret.vmdlayer", "outside");
    fs::create_symlink(scratch.path / "secret.vmdlayer", scratch.path / "real/bundle/link.vmdlayer");
    fs::create_symlink(scratch.path / "real/drawing.vmddata", scratch.path / "drawing.vmddata");
    fs::create_symlink("real/bundle", scratch.path / "bundle");

    const Ref<FileWrapper> file = FileWrapper::wrapperForPath(scratch.path / "drawing.vmddata", nullptr);
    ASSERT_TRUE(file && file->isRegularFile());
    EXPECT_EQ(contentsOf(*file), "flat");
    Ref<const platform::ErrorInfo> error;
    EXPECT_TRUE(file->mapRegularFileContents(&error)) << (error ? error->failureReason() : "");

    const Ref<FileWrapper> bundle = FileWrapper::wrapperForPath(scratch.path / "bundle", nullptr);
    ASSERT_TRUE(bundle && bundle->isDirectory());
    ASSERT_EQ(bundle->fileWrappers().size(), 1u);
    EXPECT_EQ(bundle->fileWrappers().begin()->first, "inside.vmdlayer");
    EXPECT_EQ(contentsOf(*bundle->fileWrappers().begin()->second), "inside");
}

// A file held in pieces is written as the pieces joined, alone or as a package's member: pieces empty or
// not, one past another across the stretches the writer sends on to the disk.
TEST(FileWrapper, FileOfPiecesIsWrittenAsThePiecesJoined) {
    ScratchFolder scratch;
    const struct {
        const char* name;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"no pieces", {}},
        {"one piece", {5}},
        {"empty pieces among others", {0, 3, 0, 4, 0}},
        {"pieces across the stretches sent on", {3 << 20, (1 << 20) + 1, 1, 2 << 20}},
    };
    for (const auto& c : cases) {
        std::vector<PlistData> pieces;
        PlistData joined;
        for (const std::size_t size : c.sizes) {
            // Each piece's bytes differ from its neighbours', so that one out of order shows.
            PlistData piece(size);
            for (std::size_t i = 0; i < size; ++i)
                piece[i] = static_cast<std::uint8_t>((pieces.size() * 131 + i) % 251);
            joined.insert(joined.end(), piece.begin(), piece.end());
            pieces.push_back(std::move(piece));
        }
        const Ref<FileWrapper> file = FileWrapper::regularFileOfPieces(std::move(pieces));
        EXPECT_TRUE(file->regularFileContents() == joined) << c.name;
        ASSERT_TRUE(file->replaceItemAtPath(scratch.path / "file", nullptr)) << c.name;
        EXPECT_TRUE(bytesAt(scratch.path / "file") == joined) << c.name;
        const Ref<FileWrapper> package = FileWrapper::directory();
        package->addFileWrapper("member", file);
        ASSERT_TRUE(package->replaceItemAtPath(scratch.path / "package", nullptr)) << c.name;
        EXPECT_TRUE(bytesAt(scratch.path / "package" / "member") == joined) << c.name;
    }
}

// A piece that cannot be written, after one that was, fails the write and leaves the old file whole with
// no temporary beside it.
TEST(FileWrapper, PieceThatCannotBeWrittenLeavesTheOldFileWhole) {
    ScratchFolder scratch;
    scratch.write("drawing", "old drawing");
    const Ref<FileWrapper> file =
        FileWrapper::regularFileOfPieces({PlistData(64 * 1024, 'a'), PlistData(128 * 1024, 'b')});
    Ref<const platform::ErrorInfo> error;
    {
        FileSizeLimit limit(128 * 1024, true);
        EXPECT_FALSE(file->replaceItemAtPath(scratch.path / "drawing", &error));
    }
    EXPECT_TRUE(error);
    EXPECT_EQ(contentsOf(*FileWrapper::wrapperForPath(scratch.path / "drawing", nullptr)), "old drawing");
    EXPECT_EQ(entriesOf(scratch.path), std::set<std::string>{"drawing"});
}
