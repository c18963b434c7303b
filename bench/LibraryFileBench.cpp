// Writing and reading a library's XML file of n elements, beside Python's plistlib writing and reading the
// same XML in its own process; and moving half of 10,000 named elements, beside std::stable_partition
// doing the same reordering on a plain vector.
#include "RatioReporter.h"
#include "attributes/VLDGraphicStyle.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/ExternalProgram.h"
#include "platform/PropertyListSerialization.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// The shape classes are registered before any graphic is made. Names run from "Element 0" to
// "Element count - 1" without duplicates, and the move benchmarks pick their half by the number in
// them.
Ref<VLDLib> libraryOf(int count) {
    registerShapeGraphicClasses();
    Ref<VLDLib> library = platform::make<VLDLib>();
    for (int i = 0; i < count; ++i) {
        Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        // Integer division lays the squares out in rows of 100: element 1234 has its origin at
        // (34, 12).
        graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(i % 100, i / 100, 10, 10)));
        library->libCollectionElement().addLibElement(
            VLDLibGraphicElement::withGraphic(graphic, "Element " + std::to_string(i), nullptr));
    }
    return library;
}

platform::PlistData xmlOf(const VLDLib& library) {
    platform::PlistData data;
    platform::PropertyListSerialization::dataFromPropertyList(
        library.propertyListRepresentation(), platform::PropertyListFormat::xml, &data, nullptr);
    return data;
}

// The library is built before the loop, so each timed round covers objects to XML and XML back to
// a second library. That includes converting between objects and property list values, a step the
// plistlib run doesn't have.
void ours(benchmark::State& state) {
    const Ref<VLDLib> library = libraryOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const platform::PlistData data = xmlOf(*library);
        PlistValue read;
        platform::PropertyListSerialization::propertyListFromData(data, &read, nullptr, nullptr);
        const Ref<VLDLib> again = platform::make<VLDLib>();
        again->loadPropertyListRepresentation(read);
        benchmark::DoNotOptimize(again->libCollectionElement().count());
    }
}

// A candidate counts only if it manages to import plistlib, and the first that does is used;
// nullopt makes the plistlib benchmark skip itself.
std::optional<std::string> pythonWithPlistlib() {
    for (const char* python : {"python3", "/usr/bin/python3"})
        if (platform::runExternalProgram({python, "-c", "import plistlib"}, std::chrono::seconds(60),
                                         nullptr))
            return std::string(python);
    return std::nullopt;
}

// Reads the XML file and writes it again, as our run does; the median seconds of a few rounds.
constexpr const char* kPlistlibRun = R"(
import plistlib, statistics, sys, time
source, out = sys.argv[1], sys.argv[2]
data = open(source, "rb").read()
times = []
for _ in range(5):
    start = time.perf_counter()
    value = plistlib.loads(data)
    plistlib.dumps(value, fmt=plistlib.FMT_XML)
    times.append(time.perf_counter() - start)
open(out, "w").write(repr(statistics.median(times)))
)";

void plistlib(benchmark::State& state) {
    // Being static, the probe for an interpreter runs once, however often the benchmark function
    // is entered for its sizes.
    static const std::optional<std::string> python = pythonWithPlistlib();
    if (!python) {
        state.SkipWithError("python3 is not installed: no peer row");
        return;
    }
    const platform::TemporaryFolder folder;
    const std::string source = folder.path() + "/library.vmdrawlib";
    const std::string out = folder.path() + "/seconds";
    const platform::PlistData data = xmlOf(*libraryOf(static_cast<int>(state.range(0))));
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Python opens it.
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    for (auto _ : state) {
        // With -c, sys.argv[0] is "-c" itself, so source and out arrive as sys.argv[1] and
        // sys.argv[2].
        if (!platform::runExternalProgram({*python, "-c", kPlistlibRun, source, out}, std::chrono::minutes(5),
                                          nullptr)) {
            // SkipWithError doesn't leave the loop by itself, hence the return.
            state.SkipWithError("plistlib's run failed");
            return;
        }
        double seconds = 0;
        std::ifstream(out) >> seconds;
        // The script's own median is reported, in seconds, so starting the interpreter and reading
        // the file stay out of the figure. This needs UseManualTime at the registration.
        state.SetIterationTime(seconds);
    }
}

constexpr int kMoveElements = 10'000;

// Every other element's name, moved to the front.
std::vector<std::string> everyOtherName() {
    std::vector<std::string> names;
    // Gives 5,000 names, "Element 0" to "Element 9998", in ascending order.
    for (int i = 0; i < kMoveElements; i += 2)
        names.push_back("Element " + std::to_string(i));
    return names;
}

void moveByName(benchmark::State& state) {
    const Ref<VLDLib> library = libraryOf(kMoveElements);
    const std::vector<std::string> names = everyOtherName();
    for (auto _ : state) {
        library->libCollectionElement().moveElementsWithNames(names, 0);
        benchmark::DoNotOptimize(library->libCollectionElement().libElementAtIndex(0));
    }
}

// Only this vector of references is reordered; the library keeps its own order.
void stablePartition(benchmark::State& state) {
    const Ref<VLDLib> library = libraryOf(kMoveElements);
    std::vector<Ref<VLDLibElement>> elements;
    for (std::size_t i = 0; i < library->libCollectionElement().count(); ++i)
        elements.push_back(
            Ref<VLDLibElement>::retaining(library->libCollectionElement().libElementAtIndex(i)));
    bool even = true;
    for (auto _ : state) {
        // Alternate which half goes first so every round moves half of the elements, as the named move does.
        std::stable_partition(elements.begin(), elements.end(), [&even](const Ref<VLDLibElement>& element) {
            // Tests the character code of the name's last digit. '0' is 48, so even digits have
            // even codes: "Element 1234" ends in '4', 52, and counts as even. This selects the
            // same half as everyOtherName.
            return (element->nameElement()->back() % 2 == 0) == even;
        });
        even = !even;
        benchmark::DoNotOptimize(elements.front().get());
    }
}

} // namespace

// The name and the argument together form the key that main looks up, such as "library/ours/1000",
// so a change here has to be made there too.
BENCHMARK(ours)->Name("library/ours")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
// Each iteration starts a Python process that times five rounds, so three iterations already give
// 15 rounds per size.
BENCHMARK(plistlib)
    ->Name("library/plistlib")
    ->Arg(1'000)
    ->Arg(10'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(moveByName)->Name("move/byName")->Unit(benchmark::kMillisecond);
BENCHMARK(stablePartition)->Name("move/stablePartition")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    // A name without a recorded time yields 0, which the checks below use to leave out a ratio
    // rather than divide by zero.
    const auto time = [&reporter](const std::string& name) -> double {
        const auto found = reporter.times.find(name);
        return found == reporter.times.end() ? 0 : found->second;
    };
    std::printf("\nTime ratio, ours / plistlib (below 1: ours is faster)\n");
    // These strings must spell the registered arguments exactly, as they complete the lookup keys.
    for (const char* count : {"1000", "10000"})
        if (time(std::string("library/plistlib/") + count) > 0)
            std::printf("  %-6s elements %6.3f\n", count,
                        time(std::string("library/ours/") + count) /
                            time(std::string("library/plistlib/") + count));
    // For example, 3 ms for 1,000 elements and 36 ms for 10,000 print 12.0, somewhat worse than
    // linear.
    if (time("library/ours/1000") > 0)
        std::printf("\nOurs, 10,000 elements over 1,000: %.1f (linear growth is 10)\n",
                    time("library/ours/10000") / time("library/ours/1000"));
    // Above 1 the move by name is the slower one: 2 ms against 0.5 ms prints 4.0.
    if (time("move/stablePartition") > 0)
        std::printf("Moving 5,000 named of 10,000 over std::stable_partition: %.1f\n",
                    time("move/byName") / time("move/stablePartition"));
    return 0;
}
