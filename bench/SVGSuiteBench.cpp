// Import + PNG of the public conformance suite beside the source tree (../shared/svg-suite, or the folder in
// VELONMAR_SVG_SUITE): each file opened as a new drawing and written as a PNG at its reference picture's
// size in pixels, beside rsvg-convert drawing the same file into a PNG of the same size. rsvg-convert
// writes one PNG per run, so the peer is one shell loop of rsvg-convert runs, a process start-up per file;
// for equal work ours is the same shell loop of this program, one file per process (one start-up more than
// the peer's: the process that starts the loop). A second row, of ours alone, opens and writes every file
// in one process, for what the start-ups cost. Files without a reference picture are left out of both. The
// summary gives the medians and the ratio (ours / peer: below 1, ours is faster).

#include "PeerRuns.h"
#include "SVGPictureExport.h"

#include "document/GraphicClasses.h"

#include "platform/ExternalProgram.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Far beyond the whole suite's run: a loop that hangs fails the run instead of the benchmark.
constexpr std::chrono::minutes kLongestLoop{10};

fs::path suiteFolder() {
    if (const char* folder = std::getenv("VELONMAR_SVG_SUITE"); folder && *folder)
        return folder;
    return fs::path(VELONMAR_SOURCE_DIR) / ".." / "shared" / "svg-suite";
}

// A suite test: the SVG and its reference picture's size in pixels.
struct SuiteFile {
    fs::path svg;
    int wide = 0;
    int high = 0;
};

// The width and height in a PNG's header; false when the file is not a PNG.
bool pngSize(const fs::path& png, int* wide, int* high) {
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[12] != 'I')
        return false;
    const auto word = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
    };
    *wide = word(16);
    *high = word(20);
    return *wide > 0 && *high > 0;
}

// The suite's tests that have a reference picture, in a stable order.
std::vector<SuiteFile> suiteFiles() {
    std::vector<SuiteFile> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(suiteFolder() / "tests", failure), end; !failure && it != end;
         it.increment(failure)) {
        SuiteFile file{it->path()};
        if (it->is_regular_file() && file.svg.extension() == ".svg" &&
            pngSize(fs::path(file.svg).replace_extension(".png"), &file.wide, &file.high))
            files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [](const SuiteFile& a, const SuiteFile& b) { return a.svg < b.svg; });
    return files;
}

// The shell's arguments after the loop's fixed ones: width, height and SVG of every file in turn.
void appendFiles(std::vector<std::string>* arguments, const std::vector<SuiteFile>& files) {
    for (const SuiteFile& file : files)
        arguments->insert(arguments->end(), {std::to_string(file.wide), std::to_string(file.high), file.svg});
}

// "png:<width>:<png>" with the SVG as the folder: one file opened and written. "each": the shell loop of
// this program running that for every file; a file that does not open counts nothing, one that crashes
// fails the loop. "all": every file opened and written in this process.
int runOurWork(const std::string& work, const fs::path& folder) {
    // Every class the program knows, as at launch: texts and images read as themselves.
    registerGraphicClasses();
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    if (work.starts_with("png:")) {
        const std::size_t colon = work.find(':', 4);
        if (colon == std::string::npos)
            return 1;
        openAndWritePNG(folder, work.substr(colon + 1), std::atof(work.substr(4, colon - 4).c_str()),
                        AfterPNG::leaveProcess);
        return 0;
    }
    const std::vector<SuiteFile> files = suiteFiles();
    if (files.empty())
        return 1;
    const fs::path png = folder / "ours.png";
    if (work == "all") {
        for (const SuiteFile& file : files)
            openAndWritePNG(file.svg, png, file.wide);
        return 0;
    }
    std::vector<std::string> loop{"sh",
                                  "-c",
                                  "self=$1 out=$2; shift 2; while [ $# -gt 0 ]; do "
                                  "\"$self\" --our-work \"png:$1:$out\" \"$3\" || [ $? -lt 128 ] || exit 1; "
                                  "shift 3; done",
                                  "sh",
                                  fs::read_symlink("/proc/self/exe").string(),
                                  png.string()};
    appendFiles(&loop, files);
    return platform::runExternalProgram(loop, kLongestLoop, nullptr) ? 0 : 1;
}

std::vector<Comparison> comparisons(const fs::path& folder) {
    // The peer's loop: rsvg-convert run once per file, at the reference picture's width and height.
    std::vector<std::string> peer{"sh", "-c",
                                  "out=$1; shift; while [ $# -gt 0 ]; do "
                                  "rsvg-convert -f png -w \"$1\" -h \"$2\" -o \"$out\" \"$3\"; shift 3; done",
                                  "sh", (folder / "peer.png").string()};
    appendFiles(&peer, suiteFiles());
    return {{"SVG-suite-open+PNG-per-process/rsvg-convert-PNG-per-process", "each", "rsvg-convert", peer},
            {"SVG-suite-open+PNG-one-process", "all", nullptr, {}}};
}

void printSummary() {
    const std::size_t count = suiteFiles().size();
    std::printf("\n%zu files of %s, each at its reference picture's size\n", count,
                suiteFolder().string().c_str());
    printPeerTable("Import + PNG of the conformance suite (medians; ratio = ours / peer: below 1, ours is "
                   "faster); both sides one process per file in a shell loop (ours one start-up more), the "
                   "second row ours alone with every file in one process",
                   true);
    printMissingPeers({"rsvg-convert"});
}

} // namespace

int main(int argc, char** argv) {
    // The suite is read where it lies: nothing is generated.
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-svg-suite-bench-", 0, 0, runOurWork, comparisons, printSummary,
                                    [](const fs::path&) { return true; }});
}
