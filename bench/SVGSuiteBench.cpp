// SVG import of the public conformance suite beside the source tree (../shared/svg-suite, or the folder in
// VELONMAR_SVG_SUITE), every file in one process, beside rsvg-convert parsing and rendering the same files
// into one PDF in one process. Ours runs the read operation alone (the file parsed into layers and their
// stored forms), as opening a file starts. The summary gives the medians and the ratio (ours / peer: below
// 1, ours is faster).

#include "PeerRuns.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocExchangeImportOperations.h"

#include "platform/OperationQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path suiteFolder() {
    if (const char* folder = std::getenv("VELONMAR_SVG_SUITE"); folder && *folder)
        return folder;
    return fs::path(VELONMAR_SOURCE_DIR) / ".." / "shared" / "svg-suite";
}

// The suite's tests in a stable order.
std::vector<fs::path> suiteFiles() {
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(suiteFolder() / "tests", failure), end; !failure && it != end;
         it.increment(failure))
        if (it->is_regular_file() && it->path().extension() == ".svg")
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every file read in turn; the status counts nothing but a crash or a missing suite.
int runOurWork(const std::string&, const fs::path&) {
    registerShapeGraphicClasses();
    const std::vector<fs::path> files = suiteFiles();
    if (files.empty())
        return 1;
    platform::OperationQueue queue;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const platform::PlistData bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::Ref<VLDDocSVGOperation> read =
            platform::make<VLDDocSVGOperation>(kDocumentTypeSVG, bytes, file.string());
        queue.addOperation(read);
        queue.waitUntilAllOperationsAreFinished();
    }
    return 0;
}

std::vector<Comparison> comparisons(const fs::path& folder) {
    std::vector<std::string> peer{"rsvg-convert", "-f", "pdf", "-o", (folder / "suite.pdf").string()};
    for (const fs::path& file : suiteFiles())
        peer.push_back(file.string());
    return {{"SVG-suite-read/rsvg-convert", "read", "rsvg-convert", peer}};
}

void printSummary() {
    std::printf("\n%zu files of %s\n", suiteFiles().size(), suiteFolder().string().c_str());
    printPeerTable("SVG import of the conformance suite (medians; ratio = ours / peer: below 1, ours is "
                   "faster); the peer parses and renders every file into one PDF",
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
