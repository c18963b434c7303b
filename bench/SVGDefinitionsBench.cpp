// Filling one SVG definitions element through the duplicate check: n distinct gradients, and n gradients
// each offered twice under different ids. The time per definition should stay flat as n grows (the
// fitted complexity printed after each family is the check).

#include "exchange/svg/VLDXMLElement.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A gradient of three stops, told apart from the others by its start.
platform::Ref<VLDXMLElement> gradient(std::int64_t distinct, const std::string& id) {
    auto made = platform::make<VLDXMLElement>("linearGradient");
    made->setAttributeNames({"id", "x1", "y1", "x2", "y2", "gradientUnits"});
    made->setAttributeValues({id, std::to_string(distinct), "0", "100", "0", "userSpaceOnUse"});
    for (const char* offset : {"0", "0.5", "1"}) {
        auto stop = platform::make<VLDXMLElement>("stop");
        stop->setAttributeNames({"id", "offset", "style"});
        stop->setAttributeValues({id + "_" + offset, offset, "stop-color:#336699;stop-opacity:1"});
        made->children().push_back(stop);
    }
    return made;
}

void fill(benchmark::State& state, int offers) {
    const std::int64_t n = state.range(0);
    for (auto _ : state) {
        VLDXMLElement defs("defs");
        for (std::int64_t i = 0; i < n; ++i)
            for (int offer = 0; offer < offers; ++offer)
                benchmark::DoNotOptimize(defs.hRefCheckForDuplicateAddChild(
                    gradient(i, "g" + std::to_string(i) + "_" + std::to_string(offer))));
        benchmark::DoNotOptimize(defs.children().size());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n * offers);
}

void distinctDefinitions(benchmark::State& state) {
    fill(state, 1);
}
void everyDefinitionTwice(benchmark::State& state) {
    fill(state, 2);
}

} // namespace

BENCHMARK(distinctDefinitions)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);
BENCHMARK(everyDefinitionTwice)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
