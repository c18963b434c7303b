// Brushes read from damaged stored values: a number that is no number, infinite, far beyond any drawing
// or outside what its setting can mean takes its field's legal value, a matrix that is not finite is
// dropped, and the repair is counted so that the reader of the drawing tells the user; a sound value is
// taken as stored.

#include "StoredRepairCases.h"

#include "effects/VLDBrush.h"

#include "platform/PlistValue.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using Brush = const VLDBrush;
using Read = std::function<double(const VLDBrush&)>;

// A brush of type with one piece of artwork and the settings given.
PlistValue storedBrush(const char* type,
                       std::initializer_list<std::pair<const char*, const char*>> settings) {
    PlistDictionary list;
    list.set("BrushType", PlistValue::string(type));
    const PlistValue member =
        PlistValue::dictionary({{"SBrushPath", PlistValue::string("M0,0 L12,0 L12,30 z")}});
    list.set("BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array({member})}}));
    for (const auto& [key, value] : settings)
        list.set(key, PlistValue::string(value));
    return PlistValue::dictionary(std::move(list));
}

Ref<Brush> readBrush(const PlistValue& list) {
    return VLDBrush::withImmutablePropertyList(list);
}

} // namespace

TEST(StoredBrushRepairs, BrushSettingsTakeTheirFieldsLegalValues) {
    const Read startGuide = &VLDBrush::startGuideFraction;
    const Read endGuide = &VLDBrush::endGuideFraction;
    const StoredRepairCase<Brush> guides[] = {
        {"StartGuide", PlistValue::string("0.4"), startGuide, 0.4, false},
        {"StartGuide", PlistValue::string("0.01"), startGuide, 0.05, true},
        {"StartGuide", PlistValue::string("nan"), startGuide, 0.05, true},
        {"StartGuide", PlistValue::string("1e999"), startGuide, 0.05, true},
        {"StartGuide", PlistValue::array(), startGuide, 0.05, true},
        {"EndGuide", PlistValue::string("1e308"), endGuide, 0.95, true},
        {"EndGuide", PlistValue::string("-2"), endGuide, 0.05, true},
        {"EndGuide", PlistValue::string("-2"), startGuide, 0.05, true},
        {"EndGuide", PlistValue::string("inf"), endGuide, 0.8, true},
    };
    expectStoredRepairs<Brush>(storedBrush("Stretch Between", {{"StartGuide", "0.3"}, {"EndGuide", "0.7"}}),
                               guides, &readBrush);

    const Read startCycle = &VLDBrush::startCycleFraction;
    const Read endCycle = &VLDBrush::endCycleFraction;
    const Read xScale = &VLDBrush::xScaleCycle;
    const Read yScale = &VLDBrush::yScaleCycle;
    const Read turned = [](const VLDBrush& brush) { return brush.brushTransform() ? 1.0 : 0.0; };
    const StoredRepairCase<Brush> cycles[] = {
        {"StartCycleFraction", PlistValue::string("-0.5"), startCycle, 0, true},
        {"EndCycleFraction", PlistValue::string("4"), endCycle, 1, true},
        {"EndCycleFraction", PlistValue::string("nan"), endCycle, 1, true},
        {"XScaleCycle", PlistValue::string("0.5"), xScale, 0.5, false},
        {"XScaleCycle", PlistValue::string("-2"), xScale, 1, true},
        {"XScaleCycle", PlistValue::string("1e308"), xScale, 1, true},
        {"YScaleCycle", PlistValue::string("-2"), yScale, -2, false},
        {"YScaleCycle", PlistValue::string("150"), yScale, 1, true},
        {"YScaleCycle", PlistValue::string("-1e308"), yScale, 1, true},
        {"YScaleCycle", PlistValue::dictionary(), yScale, 1, true},
        {"BrushTransform", PlistValue::string("matrix 2 0 0 2 5 5"), turned, 1, false},
        {"BrushTransform", storedTransformList("2", "1e999"), turned, 0, true},
    };
    expectStoredRepairs<Brush>(storedBrush("Cycle", {{"StartCycleFraction", "0.1"},
                                                     {"EndCycleFraction", "0.9"},
                                                     {"XScaleCycle", "1.5"},
                                                     {"YScaleCycle", "0.75"}}),
                               cycles, &readBrush);

    const Read count = [](const VLDBrush& brush) { return brush.countSequenceBrush(); };
    const Read interval = &VLDBrush::intervalSequenceBrush;
    const Read phase = &VLDBrush::phaseFractionBrush;
    const Read stepped = [](const VLDBrush& brush) { return brush.sequenceBrushTransform() ? 1.0 : 0.0; };
    const StoredRepairCase<Brush> repeats[] = {
        {"Count", PlistValue::string("4.7"), count, 4, false},
        {"Count", PlistValue::string("1e308"), count, 1e6, true},
        {"Count", PlistValue::string("-3"), count, 5, true},
        {"Count", PlistValue::string("nan"), count, 5, true},
        {"Interval", PlistValue::string("-3"), interval, 36, true},
        {"Interval", PlistValue::string("0"), interval, 0, false},
        {"Interval", PlistValue::string("1e999"), interval, 36, true},
        {"Interval", PlistValue::string("1e308"), interval, 1e9, true},
        {"PhaseFraction", PlistValue::string("-0.5"), phase, -0.5, false},
        {"PhaseFraction", PlistValue::string("inf"), phase, 0, true},
        {"PhaseFraction", PlistValue::string("1e308"), phase, 0, true},
        {"SequenceTransform", storedTransformList("2", "5"), stepped, 1, false},
        {"SequenceTransform", storedTransformList("2", "-1e999"), stepped, 0, true},
    };
    expectStoredRepairs<Brush>(
        storedBrush("Reflect Sequence", {{"Count", "4"}, {"Interval", "12.5"}, {"PhaseFraction", "0.25"}}),
        repeats, &readBrush);
}

// A repaired brush writes what it holds, never the damaged dictionary it was read from; a sound one
// keeps the dictionary as read.
TEST(StoredBrushRepairs, ARepairedBrushWritesItsRepairedValues) {
    const Ref<const VLDBrush> sound = readBrush(storedBrush("Cycle", {{"YScaleCycle", "0.75"}}));
    EXPECT_EQ(sound->immutablePropertyList()["YScaleCycle"].stringValue(), "0.75");
    const Ref<const VLDBrush> repaired = readBrush(storedBrush("Cycle", {{"StartCycleFraction", "-4"}}));
    EXPECT_EQ(repaired->immutablePropertyList()["StartCycleFraction"].stringValue(), "0");
}

// A path list that holds no path the brush can draw is no artwork, as such a brush is written: the brush
// read back from what it writes matches it.
TEST(StoredBrushRepairs, APathListWithoutPathsIsNoArtwork) {
    for (const PlistValue& paths : {PlistValue::dictionary({{"BrushPaths", PlistValue::string("Count")}}),
                                    PlistValue::dictionary({})}) {
        PlistDictionary list;
        list.set("BrushType", PlistValue::string("Reflect Sequence"));
        list.set("BrushPaths", paths);
        const Ref<const VLDBrush> read = readBrush(PlistValue::dictionary(std::move(list)));
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->brushPaths());
        const Ref<const VLDBrush> back = readBrush(read->propertyListRepresentation());
        EXPECT_TRUE(back->targetMatches(*read, false, true));
    }
}
