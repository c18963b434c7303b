// Reading DXF groups: 1,000 and 10,000 GROUP objects of 10 entities each, over 10 entities a group
// (100,000 for 10,000 groups), read from their pairs, indexed by member handle and gathered into nested
// graphic lists entity by entity; in the same run a std::unordered_map is filled from the same handles.
// Membership goes through each group's handle index and one index from handle to group, never a scan of
// every group per entity, so the growth from 1,000 to 10,000 groups should be about tenfold.

#include "RatioReporter.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Every group gets the same number of members, so the entity count is ten times the group count
// and the work per group stays constant as the groups grow.
constexpr std::int64_t kMembersPerGroup = 10;
// Entity handles run on from here without gaps: member m of group g gets 0x100 + 10g + m, so
// member 3 of group 2 is 0x117.
constexpr std::uint64_t kFirstEntityHandle = 0x100;

DXFLinePairList pairsOf(const std::string& text) {
    return DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                   nullptr)
        .pairs;
}

// The group pairs are kept unparsed because each timed pass reads the groups from them again,
// while the entities are parsed once.
struct Drawing {
    std::vector<platform::Ref<DXFEntity>> entities;
    DXFLinePairList groupPairs;
    std::vector<std::uint64_t> handles;
};

// Built on the first call for a group count and kept for the run. Callers fetch it before their
// timing loop, so the building is not timed. The returned reference stays valid when another count
// is added, since std::map does not move its elements.
const Drawing& drawing(std::int64_t groups) {
    static std::map<std::int64_t, Drawing> made;
    Drawing& result = made[groups];
    if (!result.entities.empty())
        return result;
    std::string entityText;
    std::string groupText;
    for (std::int64_t g = 0; g < groups; ++g) {
        groupText += "0\nGROUP\n5\n" + DXFIntegerLinePair::hexString(0x10 + static_cast<std::uint64_t>(g)) +
                     "\n330\nD\n100\nAcDbGroup\n";
        for (std::int64_t m = 0; m < kMembersPerGroup; ++m) {
            const std::uint64_t handle =
                kFirstEntityHandle + static_cast<std::uint64_t>(g * kMembersPerGroup + m);
            const std::string hex = DXFIntegerLinePair::hexString(handle);
            entityText += "0\nLINE\n5\n" + hex + "\n8\n0\n";
            // The same hex text stands under code 5 of the LINE and code 340 of the group; this
            // match alone ties an entity to its group.
            groupText += "340\n" + hex + "\n";
            result.handles.push_back(handle);
        }
    }
    const DXFLinePairList entityPairs = pairsOf(entityText);
    // There is no increment: the constructor has to move mark past the pairs it used, or the loop
    // would not end.
    for (std::size_t mark = 0; mark < entityPairs.size();) {
        platform::Ref<DXFEntity> entity = platform::make<DXFEntity>(entityPairs, &mark);
        // Each entity is given a bare graphic here, so no conversion from DXF enters the timing.
        entity->setVLDGraphic(platform::make<VLDBezier>(nullptr, nullptr, nullptr));
        result.entities.push_back(std::move(entity));
    }
    result.groupPairs = pairsOf(groupText);
    return result;
}

// One pass reads all groups, indexes their members and gathers entity by entity; all three steps
// are timed.
void ours(benchmark::State& state, std::int64_t groups) {
    const Drawing& source = drawing(groups);
    for (auto _ : state) {
        std::vector<platform::Ref<DXFGroupObject>> read;
        for (std::size_t mark = 0; mark < source.groupPairs.size();)
            read.push_back(platform::make<DXFGroupObject>(source.groupPairs, &mark));
        // The pointers are borrowed from read, which outlives the map within the pass. Were a
        // handle listed by two groups, emplace would keep the first.
        std::unordered_map<std::uint64_t, DXFGroupObject*> groupOfHandle;
        for (const platform::Ref<DXFGroupObject>& group : read)
            for (std::uint64_t handle : group->handlesIntDataDXFGroup())
                groupOfHandle.emplace(handle, group.get());
        std::size_t gathered = 0;
        for (std::size_t i = 0; i < source.entities.size(); ++i) {
            // An entity without a handle gets end() and is skipped below, so *handle is read only
            // when there is one.
            const std::optional<std::uint64_t> handle = source.entities[i]->entityHandle();
            const auto found = handle ? groupOfHandle.find(*handle) : groupOfHandle.end();
            if (found == groupOfHandle.end() || !found->second->containsDXFHandle(*handle))
                continue;
            std::vector<DXFGatheredGraphic> items;
            gathered += found->second->loadNestedGraphics(&items, source.entities, i, *handle, 0);
        }
        benchmark::DoNotOptimize(gathered);
    }
}

// A yardstick rather than equal work: one hash insertion per entity, with no parsing or gathering.
void unorderedMap(benchmark::State& state, std::int64_t groups) {
    const Drawing& source = drawing(groups);
    for (auto _ : state) {
        std::unordered_map<std::uint64_t, std::size_t> index;
        for (std::size_t i = 0; i < source.handles.size(); ++i)
            index.emplace(source.handles[i], i);
        benchmark::DoNotOptimize(index.size());
    }
}

void registerAll() {
    // main looks results up by these names; if they differ, its growth line is silently left out.
    for (const std::int64_t groups : {1000, 10000}) {
        const std::string work = "groups" + std::to_string(groups);
        benchmark::RegisterBenchmark((work + "/ours").c_str(), ours, groups)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((work + "/unordered_map").c_str(), unorderedMap, groups)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    reporter.printRatios("unordered_map", {"groups1000", "groups10000"});
    const auto a = reporter.times.find("groups1000/ours");
    const auto b = reporter.times.find("groups10000/ours");
    // A filter on the command line can leave out either row, and a zero time cannot be divided by.
    if (a != reporter.times.end() && b != reporter.times.end() && a->second > 0)
        std::printf("\nGrowth (goal: about ×10)\n  %-28s ×%.1f\n", "groups 1,000 → 10,000",
                    b->second / a->second);
    return 0;
}
