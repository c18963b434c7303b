// The two commands run as a file manager, a search index and the desktop's metadata framework run them.
#include "PreviewFixtures.h"

#include "platform/BitmapImageRep.h"
#include "platform/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
namespace fx = preview_fixtures;
using platform::PlistData;
using platform::PlistValue;

namespace {

// The folder is made on the first call and the same path is returned from then on. Nothing here
// empties it, so files of an earlier run may still be there and tests remove what would mislead
// them.
const fs::path& outputFolder() {
    static const fs::path folder = [] {
        fs::path made = VELONMAR_PLUGIN_OUTPUT_DIR;
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

// Wraps the text in single quotes so that the shell passes it on unchanged. A single quote inside
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct CommandRun {
    int status = -1;
    std::string out;
};

// The command with its arguments, standard input from the text when one is given.
CommandRun run(const std::vector<std::string>& words, const std::string& input = {}) {
    // Both files are shared by all calls, so two runs must not overlap. The output is read into
    // the result before returning, which lets the next call overwrite it.
    const fs::path in = outputFolder() / "stdin.txt";
    const fs::path out = outputFolder() / "stdout.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // shell opens it. Without input the file is empty and a command that reads it meets the end at
    // once instead of waiting on a terminal.
    std::ofstream(in) << input;
    std::string command;
    for (const std::string& word : words)
        command += quoted(word) + " ";
    command += "<" + quoted(in) + " >" + quoted(out) + " 2>/dev/null";
    CommandRun result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. If the shell did not exit
    // normally there is no code to take, and -1 matches none that a test expects.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream text;
    // Inserting from an empty file sets the stream's fail bit, but str() still gives the empty
    // string that is wanted.
    text << std::ifstream(out).rdbuf();
    result.out = text.str();
    return result;
}

fs::path fixture(const std::string& name, const PlistData& bytes) {
    const fs::path path = outputFolder() / name;
    EXPECT_TRUE(fx::writeFile(path, bytes));
    return path;
}

// A well-formed empty property list filled up with newlines to an exact size. The markup takes 36
// characters, so a smaller length would cut into it; for 100, 64 newlines follow.
PlistData padded(std::size_t length) {
    std::string text = "<plist version=\"1.0\"><dict/></plist>";
    text.resize(length, '\n');
    return PlistData(text.begin(), text.end());
}

// Gives null when the decoder finds no image, so callers assert on the result before asking for
// its size.
platform::Ref<platform::BitmapImageRep> readPng(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    const std::string bytes = text.str();
    const auto reps =
        platform::PngCodec::read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr);
    return reps.empty() ? nullptr : reps.front();
}

// A drawing saved as a folder, as the program writes one, with the thumbnail it keeps when given.
fs::path bundle(const std::string& name, const PlistData& thumbnail) {
    const fs::path folder = outputFolder() / name;
    // Leftovers must go first: copying onto existing files is an error, and so is creating a
    // symbolic link where one already stands.
    fs::remove_all(folder);
    fs::copy(fs::path(VELONMAR_FIXTURES_DIR) / "document" / "duplicate-layer-names.vmdbundle", folder);
    if (!thumbnail.empty()) {
        fs::create_directories(folder / "QuickLook");
        EXPECT_TRUE(fx::writeFile(folder / "QuickLook" / "Thumbnail.png", thumbnail));
    }
    return folder;
}

TEST(PluginCommands, ThumbnailerWritesAPngOnlyForADrawingWithAnImage) {
    const PlistValue drawing = fx::drawingWithPreviews(fx::redTopPdf(300, 150), {});
    const PlistData text = fx::savedXml(drawing);
    // Has a drawing's extension but is a plain folder, so the name alone must not be enough.
    const fs::path folder = outputFolder() / "not-a-file.vmdraw";
    fs::create_directories(folder);
    // A link out of the folder is never followed.
    const fs::path linked = bundle("Linked.vmdbundle", {});
    fs::create_directories(linked / "QuickLook");
    // The target is a usable image, the same as the one accepted in Saved.vmdbundle, so the
    // refusal can only come from the link.
    fs::create_symlink(fixture("Outside.png", fx::redTopPng(300, 150)), linked / "QuickLook" / "Thumbnail.png");
    struct Case {
        const char* name;
        fs::path input;
        int wide; // 0: the command fails and writes nothing
    };
    // The fixtures are written while this table is built, before the first command runs. House.xml
    // holds the same bytes as House.vmdraw, so only its extension can make it fail.
    const Case cases[] = {
        {"text form", fixture("House.vmdraw", text), 256},
        {"binary form", fixture("House.vmddata", fx::savedBinary(drawing)), 256},
        {"no preview entry", fixture("Bare.vmdraw", fx::savedXml(fx::drawingWithPreviews({}, {}))), 0},
        {"100 bytes", fixture("Short.vmdraw", padded(100)), 0},
        {"101 bytes without a preview", fixture("Plain.vmdraw", padded(101)), 0},
        {"another extension", fixture("House.xml", text), 0},
        {"parse error", fixture("Cut.vmdraw", PlistData(text.begin(), text.begin() + text.size() / 2)), 0},
        {"missing file", outputFolder() / "missing.vmdraw", 0},
        {"a folder", folder, 0},
        {"drawing folder", bundle("Saved.vmdbundle", fx::redTopPng(300, 150)), 256},
        {"drawing folder without its previews", bundle("Bare.vmdbundle", {}), 0},
        {"drawing folder whose preview lies outside it", linked, 0},
    };
    for (const Case& c : cases) {
        // The input's extension stays in the name, which keeps the results of House.vmdraw and
        // House.vmddata apart. An old result is removed, as it would pass for output of a command
        // that failed.
        const fs::path output = outputFolder() / (c.input.filename().string() + "-thumbnail.png");
        fs::remove(output);
        const CommandRun result = run({VELONMAR_THUMBNAILER, "-s", "256", c.input, output});
        EXPECT_EQ(result.status == 0, c.wide > 0) << c.name << ": exit " << result.status;
        EXPECT_EQ(fs::exists(output), c.wide > 0) << c.name;
        if (c.wide > 0) {
            const auto png = readPng(output);
            ASSERT_TRUE(png) << c.name;
            // The longer side is scaled to the requested size and the proportions stay: 300 by 150
            // becomes 256 by 128.
            EXPECT_EQ(png->pixelsWide(), c.wide) << c.name;
            EXPECT_EQ(png->pixelsHigh(), c.wide / 2) << c.name;
        }
    }
    // House.vmdraw gave a thumbnail at size 256 above, so the exit code 2 is down to the size
    // argument.
    for (const char* size : {"0", "-3", "big", "100000"})
        EXPECT_EQ(run({VELONMAR_THUMBNAILER, "-s", size, outputFolder() / "House.vmdraw", "x.png"}).status, 2)
            << size;
}

TEST(PluginCommands, PreviewOfADrawingIsKept) {
    // Only the second preview is filled here, while the thumbnail test fills only the first.
    const fs::path input =
        fixture("Preview.vmdraw", fx::savedXml(fx::drawingWithPreviews({}, fx::redTopPng(320, 400))));
    const fs::path output = outputFolder() / "Preview-preview.png";
    fs::remove(output);
    ASSERT_EQ(run({VELONMAR_THUMBNAILER, "--preview", input, output}).status, 0);
    const auto png = readPng(output);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelsWide(), 520);
    // The column of facts is taller than this image, so the canvas grows to hold it.
    EXPECT_GT(png->pixelsHigh(), 400);
}

TEST(PluginCommands, MetadataCommandAndExternalExtractorAnswerJson) {
    PlistValue drawing = fx::drawingWithPreviews({}, {});
    const fs::path input = fixture("Indexed.vmdraw", fx::savedXml(drawing));
    const CommandRun plain = run({VELONMAR_METADATA_COMMAND, input});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("\"layerNames\":[\"Walls\"]"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("\"countOfGraphics\":0,\"countKind\":\"graphic\""), std::string::npos)
        << plain.out;
    // 50 bytes hold the complete 36-character markup, so this is not refused for being cut short.
    EXPECT_EQ(run({VELONMAR_METADATA_COMMAND, fixture("Tiny.vmdraw", padded(50))}).status, 1);
    const CommandRun folder = run({VELONMAR_METADATA_COMMAND, bundle("Indexed.vmdbundle", {})});
    EXPECT_EQ(folder.status, 0);
    EXPECT_NE(folder.out.find("\"layerNames\":[\"A\",\"A--1\"]"), std::string::npos) << folder.out;
    EXPECT_EQ(run({VELONMAR_METADATA_COMMAND, outputFolder() / "Missing.vmdbundle"}).status, 1);
    // The same input succeeded above; only the stated content type differs.
    EXPECT_EQ(run({VELONMAR_METADATA_COMMAND, "--content-type", "public.text", input}).status, 1);

    // As the framework runs it: no arguments, the request on standard input.
    const CommandRun extracted =
        run({VELONMAR_METADATA_COMMAND, "--external-extractor"},
            "{\"path\": \"" + input.string() + "\", \"mimetype\": \"application/x-velonmar-drawing\"}");
    // The path was put into the request without JSON escaping, so the output folder's path must
    // contain no quotes or backslashes.
    EXPECT_EQ(extracted.status, 0);
    EXPECT_NE(extracted.out.find("\"status\":\"OK\""), std::string::npos) << extracted.out;
    EXPECT_NE(extracted.out.find("\"title\":\"Ground floor\""), std::string::npos) << extracted.out;
    // In turn: no request at all, no object, a path that is no string, no path, and a path to
    // nothing. Each must still be answered in JSON on standard output, along with exit code 1.
    for (const std::string request :
         {"", "[]", "{\"path\": 3}", "{\"mimetype\": \"x\"}", "{\"path\": \"/none\"}"}) {
        const CommandRun refused = run({VELONMAR_METADATA_COMMAND, "--external-extractor"}, request);
        EXPECT_EQ(refused.status, 1) << request;
        EXPECT_NE(refused.out.find("\"status\":\"Failed\""), std::string::npos) << request;
    }
}

TEST(PluginCommands, DesktopKnowsOurTypes) {
    if (std::system(
            "command -v xdg-mime >/dev/null 2>&1 && command -v update-mime-database >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdg-mime or update-mime-database is not installed";
    // A data folder of the test's own, so that the user's MIME database is left alone.
    const fs::path data = outputFolder() / "xdg-data";
    fs::create_directories(data / "mime" / "packages");
    fs::copy_file(fs::path(VELONMAR_LINUX_RESOURCES) / "velonmar-mime.xml",
                  data / "mime" / "packages" / "velonmar.xml", fs::copy_options::overwrite_existing);
    // Has to run after the package is copied and before the first query, since it builds the
    // database that the queries read.
    ASSERT_EQ(std::system(("update-mime-database " + quoted(data / "mime") + " >/dev/null 2>&1").c_str()), 0);
    // All three files get this same text, so the differing types must come from their extensions.
    const PlistData text = fx::savedXml(fx::drawingWithPreviews({}, {}));
    struct Case {
        const char* file;
        const char* type;
    };
    const Case cases[] = {{"Typed.vmdraw", "application/x-velonmar-drawing"},
                          {"Typed.vmddata", "application/x-velonmar-drawing-binary"},
                          {"Typed.vmdrawlib", "application/x-velonmar-library"}};
    for (const Case& c : cases) {
        const fs::path file = fixture(c.file, text);
        // The variables go through env because run quotes each word, and the shell would take a
        // quoted assignment for a command name. Both point at the test folder, which keeps
        // installed type definitions out of the answer.
        const CommandRun answer =
            run({"env", "XDG_DATA_HOME=" + data.string(), "XDG_DATA_DIRS=" + data.string(), "xdg-mime",
                 "query", "filetype", file});
        EXPECT_NE(answer.out.find(c.type), std::string::npos) << c.file << ": " << answer.out;
    }
}

} // namespace
