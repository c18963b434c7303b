// Every attribute value's stored forms, byte for byte against the forms kept under
// fixtures/attributes/stored-forms: the factory value, values read from an empty list, from every stored
// form the class writes, from those lists with their numbers moved far up or down and their flags turned,
// and from lists whose every key holds a value of the wrong type; each written in the full and in the
// compact stored form. Rewriting how a class reads or writes its keys must leave all of them as they are.
//
// After a deliberate change of a stored form, VELONMAR_WRITE_STORED_FORMS=1 rewrites the kept forms.
//
// Besides the factory values, values that reach every key (gradients of each kind with stops and burst
// shapes, tab sets with leaders on their stops, tab sets written through the archive store) are kept
// under names of their own.

#include "attributes/StoredFormScope.h"
#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFillet.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTablet.h"
#include "attributes/VLDTabs.h"
#include "attributes/VLDTransfer.h"
#include "attributes/VLDWallSpec.h"

#include "foundation/VLDArchiveStore.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

namespace fs = std::filesystem;

// How one class is made, read and written.
struct ValueClass {
    // Also the name of the kept file, so it must be unique and must change together with that
    // file.
    const char* name;
    // A function and not a finished list, because the form is decided when the value is written:
    // it is called once for each stored form with that form in force.
    std::function<PlistValue()> factory;
    // The list read the way the class's owners read it, then written again.
    std::function<PlistValue(const PlistValue&)> readAndWrite;
    // Lists that reach what the factory list, moved, does not.
    std::vector<std::pair<std::string, PlistValue>> extraInputs = {};
    // For values that keep the list they were read from: the list the read value answers for, which
    // shows whether the reader kept the given list or the value writes a new one.
    std::function<PlistValue(const PlistValue&)> readAndKeep = nullptr;
};

template <typename Value> ValueClass attributeValue(const char* name) {
    return {name, [] { return platform::make<Value>()->propertyListRepresentation(); },
            [](const PlistValue& list) {
                const Ref<const Value> read = Value::withImmutablePropertyList(list);
                // A list the class refuses is recorded as an empty value, so refusing or accepting
                // a list is itself part of the kept forms.
                return read ? read->propertyListRepresentation() : PlistValue();
            }};
}

// Stored settings and the other loaded values are read onto their factory values.
template <typename Value> ValueClass loadedValue(const char* name, std::function<Ref<Value>()> make) {
    return {name, [make] { return make()->propertyListRepresentation(); },
            [make](const PlistValue& list) {
                // A fresh value for each read keeps one case from leaking into the next.
                const Ref<Value> value = make();
                value->loadPropertyListRepresentation(list);
                return value->propertyListRepresentation();
            }};
}

// Lets the nested lists below be written as literals; entries keep the order in which a test gives
// them.
PlistValue dictionary(std::initializer_list<PlistDictionary::Entry> entries) {
    return PlistValue::dictionary(PlistDictionary(entries));
}

// Stored lists hold numbers and flags as text, so nearly every literal below goes through here,
// numbers included.
PlistValue storedFormsStr(std::string_view text) {
    return PlistValue::string(text);
}

// Replaces the class's extra inputs instead of adding to them. Their names become part of the kept
// keys, so they must differ from the built-in ones such as empty or up-full.
ValueClass withExtras(ValueClass valueClass, std::vector<std::pair<std::string, PlistValue>> inputs) {
    valueClass.extraInputs = std::move(inputs);
    return valueClass;
}

PlistValue array(std::initializer_list<PlistValue> items) {
    return PlistValue::array(PlistArray(items));
}

PlistValue archivedColor(const Ref<const Color>& color) {
    platform::PlistData data;
    // A non-fatal check, since the fatal kind can only be used in functions that return nothing.
    EXPECT_TRUE(platform::archivedDataWithObject(color.get(), &data, nullptr));
    return PlistValue::data(std::move(data));
}

// A gradient made by made, read as a stored gradient is read.
ValueClass gradientValue(const char* name, std::function<Ref<VLDMutableGradientFill>()> made,
                         std::vector<std::pair<std::string, PlistValue>> inputs = {}) {
    // Builds the mutable gradient anew at each call and turns it into the fixed kind that owners
    // hold.
    const auto make = [made] { return VLDGradientFill::withGradientFill(*made()); };
    return {name, [make] { return make()->propertyListRepresentation(); },
            [](const PlistValue& list) {
                // The result is used without a null check, so the gradient reader has to produce a
                // value for every input, including the empty list and the one with wrong types.
                return VLDGradientFill::withImmutablePropertyList(list)->propertyListRepresentation();
            },
            std::move(inputs),
            [](const PlistValue& list) {
                // Asks for the list the value answers with instead of having it written again.
                // Both results are kept, so a change in when the reader holds on to its input
                // shows even if the written form stays equal.
                return VLDGradientFill::withImmutablePropertyList(list)->immutablePropertyList();
            }};
}

Ref<VLDMutableGradientFill> storedFormsGradientOfType(std::int32_t type) {
    // Starts from the shared default, so whatever a factory does not set below is the default for
    // that type.
    return VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
}

void setStops(VLDMutableGradientFill& gradient) {
    // The start, the end and the stops between them use RGB, white with half opacity and CMYK, so
    // each of these colour spaces passes through the writer.
    gradient.setStartGradientColor(Color::calibratedRGB(0.2, 0.4, 0.6, 1));
    gradient.setEndGradientColor(Color::calibratedWhite(0.75, 0.5));
    // Colours and transitions pair up by position: red belongs to 0.3 and the CMYK colour to 0.65.
    gradient.setIntermediateColorsAndTransitions(
        {{Color::calibratedRGB(1, 0, 0, 1), Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 1)}, {0.3, 0.65}});
}

Ref<VLDTabLeader> fullLeader() {
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    // The leader is switched on and given a value for each of its settings, with the plain and the
    // alternate colour kept different so that a swap would show.
    leader->setOnLeader(true);
    // The fractions 0.25, 0.125 and 0.5 are exact in binary, so their written text does not depend
    // on rounding.
    leader->setShiftLeader(0.25);
    leader->setWeightLeader(0.125);
    leader->setColorFromTextLeader(false);
    leader->setColorLeader(Color::calibratedRGB(1, 0, 0, 1));
    leader->setUseAlternateColorLeader(true);
    leader->setAlternateColorLeader(Color::calibratedRGB(0, 0.5, 0, 1));
    leader->setArrowHeightFractLeader(0.5);
    // The dash pattern and the arrow are edited in their mutable kinds and then turned into the
    // fixed kinds that the leader takes.
    const Ref<VLDMutableDashPattern> dashes = platform::make<VLDMutableDashPattern>();
    dashes->setDash(true);
    dashes->setPatternDash({4, 2});
    leader->setDashPatternLeader(VLDDashPattern::withDashPattern(*dashes));
    const Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->setArrowForm(kArrowFormBar);
    leader->setArrowLeader(VLDArrow::withArrow(*arrow));
    return leader;
}

Ref<VLDTabStop> stopWithLeader() {
    // Each call makes a new stop and a new leader, so tab sets built from it share nothing that a
    // reader could alter.
    const Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    stop->setPositionTabStop(72);
    stop->setTypeTabStop(kTabStopDecimal);
    stop->setLeaderTabStop(fullLeader());
    return stop;
}

Ref<VLDTabs> tabsWithLeaders() {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    // Location and length differ, so a writer or reader that mixed them up would be caught.
    tabs->setRangeTab({3, 5});
    tabs->setDefaultLengthTab(24);
    const Ref<VLDTabStop> plain = VLDTabStop::initDefaultDefault();
    plain->setPositionTabStop(20);
    plain->setTypeTabStop(kTabStopRight);
    // One stop without a leader set here and one with a full leader, in rising position, show that
    // a leader is written with its own stop.
    tabs->setStopsTab({plain, stopWithLeader()});
    return tabs;
}

// Tab sets written through an archive store: the reference and the store's own list.
ValueClass tabsInStore() {
    // The result has two parts because a tab set written with a store attached may put only a
    // reference in its own list and leave the content to the store.
    const auto write = [](VLDTabs& tabs) {
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        // The tab set is given a plain pointer to a store that lives only as long as this call, so
        // it has to be detached again before returning.
        tabs.setArchiveStoreRef(store.get());
        // Must come before the store's own list is taken, since writing the tab set is what fills
        // the store.
        PlistValue reference = tabs.propertyListRepresentation();
        tabs.setArchiveStoreRef(nullptr);
        return dictionary(
            {{"reference", std::move(reference)}, {"store", store->propertyListRepresentation()}});
    };
    return {"VLDTabsInStore", [write] { return write(*tabsWithLeaders()); },
            [write](const PlistValue& list) {
                const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
                // The store is loaded and attached before the reference is read, so that the
                // reference has something to be looked up in.
                store->loadPropertyListRepresentation(list["store"]);
                // Starts from the default tab set and not from the one with leaders, so stops and
                // leaders in the result can only have come through the lists.
                const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
                tabs->setArchiveStoreRef(store.get());
                tabs->loadPropertyListRepresentation(list["reference"]);
                tabs->setArchiveStoreRef(nullptr);
                // Writes into a new store, so the result depends on what the tab set took in and
                // not on what the reading store still holds.
                return write(*tabs);
            }};
}

std::vector<ValueClass> valueClasses() {
    // These three lists are made outside any form scope and once for each call, so the full and
    // the compact pass are given the same nested input.
    const PlistValue arrowShape = platform::make<VLDArrowShape>()->propertyListRepresentation();
    const PlistValue alongShape = platform::make<VLDAlongArrowShape>()->propertyListRepresentation();
    const PlistValue style = platform::make<VLDGraphicStyle>()->propertyListRepresentation();
    // Every entry stands for one kept file. A new entry needs its file written before the
    // comparison can pass, and a renamed one looks for a file under the new name. The extra lists
    // hold keys the factory values do not reach, such as a shadow's matrix or an arrow's own
    // shapes.
    return {
        withExtras(attributeValue<VLDShadow>("VLDShadow"),
                   {{"vector-matrix", dictionary({{"ShadowMethod", storedFormsStr("Vector")},
                                                  {"ShadowOn", storedFormsStr("YES")},
                                                  {"ShadowAffineMatrixOn", storedFormsStr("YES")},
                                                  {"ShadowTransform", storedFormsStr("matrix 1 0.5 0 1 3 4")},
                                                  {"ShadowColorString", storedFormsStr("rgb 0.1 0.2 0.3 0.5")}})},
                    {"use-image", dictionary({{"ShadowUseImage", storedFormsStr("YES")}, {"ShadowOn", storedFormsStr("YES")}})}}),
        withExtras(attributeValue<VLDArrow>("VLDArrow"),
                   {{"shapes", dictionary({{"StartArrowShape", arrowShape},
                                           {"EndArrowShape", arrowShape},
                                           {"AlongArrowShape", alongShape},
                                           {"ArrowForm", storedFormsStr("open dot")},
                                           {"UseCurveFillAndStroke", storedFormsStr("NO")},
                                           {"ArrowGraphicStyle", style},
                                           {"ArrowFrontEnd", storedFormsStr("YES")}})}}),
        attributeValue<VLDArrowShape>("VLDArrowShape"),
        attributeValue<VLDAlongArrowShape>("VLDAlongArrowShape"),
        attributeValue<VLDDashPattern>("VLDDashPattern"),
        attributeValue<VLDGraphicStyle>("VLDGraphicStyle"),
        attributeValue<VLDHatch>("VLDHatch"),
        attributeValue<VLDHatchPath>("VLDHatchPath"),
        attributeValue<VLDGradientFill>("VLDGradientFill"),
        attributeValue<VLDGridRef>("VLDGridRef"),
        attributeValue<VLDLock>("VLDLock"),
        attributeValue<VLDPattern>("VLDPattern"),
        attributeValue<VLDFillet>("VLDFillet"),
        loadedValue<VLDTablet>("VLDTablet", [] { return platform::make<VLDTablet>(); }),
        loadedValue<VLDTransfer>("VLDTransfer", [] { return platform::make<VLDTransfer>(); }),
        loadedValue<VLDWallSpec>("VLDWallSpec", [] { return VLDWallSpec::initDefaultDefault(); }),
        loadedValue<VLDConnectorSpec>("VLDConnectorSpec",
                                      [] { return VLDConnectorSpec::initDefaultDefault(); }),
        loadedValue<VLDParagraph>("VLDParagraph", [] { return VLDParagraph::initDefaultDefault(); }),
        loadedValue<VLDTabs>("VLDTabs", [] { return VLDTabs::initDefaultDefault(); }),
        loadedValue<VLDTabStop>("VLDTabStop", [] { return VLDTabStop::initDefaultDefault(); }),
        gradientValue(
            "VLDGradientFillConical",
            [] {
                // The lists after this factory put readers in front of a choice: two angle keys
                // with different values, 30 and 45, stops given partly as text and partly as
                // dictionaries, a ramp split between the outer list and a nested one, and ramp
                // entries that are no numbers. Several name another gradient class than the
                // conical one, which works because the reading function is given nothing but the
                // list.
                const Ref<VLDMutableGradientFill> g = storedFormsGradientOfType(kGradientConical);
                setStops(*g);
                g->setGradientAngle(0.7);
                g->setSymmetryAngle(0.4);
                g->setGradientRadius(30);
                g->setOnScreenAdjust(false);
                g->setGradientConvergence(kConvergenceCubic);
                // Start and finish are set apart from each other, so that exchanging the two keys
                // would change the kept form.
                g->setStartGradient(10);
                g->setFinishGradient(90);
                g->setOverlap(0.5);
                g->setLevelsOfGradient(40);
                return g;
            },
            {{"archived-colors",
              dictionary({{"GradientFillClass", storedFormsStr("VLDConicalGradientFill")},
                          {"StartGradientColor", archivedColor(Color::calibratedRGB(1, 0, 0, 1))},
                          {"EndGradientColor", archivedColor(Color::calibratedRGB(0, 0, 1, 1))}})},
             {"both-angles", dictionary({{"GradientFillClass", storedFormsStr("VLDConicalGradientFill")},
                                         {"GradientAngle", storedFormsStr("30")},
                                         {"GradientAngleV5", storedFormsStr("45")},
                                         {"SymmetryAngle", storedFormsStr("12.5")},
                                         {"GradientRadius", storedFormsStr("7")}})},
             {"mixed-stops",
              dictionary(
                  {{"GradientFillClass", storedFormsStr("VLDSpotGradientFill")},
                   {"IntermediateColors",
                    array({storedFormsStr("rgb 0 1 0 1"), dictionary({{"ColorSpace", storedFormsStr("NSCalibratedWhiteColorSpace")},
                                                           {"White", storedFormsStr("0.5")},
                                                           {"Opacity", storedFormsStr("1")}})})},
                   {"IntermediateTransitions", array({storedFormsStr("0.25"), PlistValue::real(0.5)})},
                   {"StartGradientColor", storedFormsStr("rgb 1 0 0 1")},
                   {"EndGradientRGB", dictionary({{"ColorSpace", storedFormsStr("NSCalibratedWhiteColorSpace")},
                                                  {"White", storedFormsStr("0.25")},
                                                  {"Opacity", storedFormsStr("1")}})}})},
             {"compact-stops-full-start",
              dictionary({{"GradientFillClass", storedFormsStr("VLDSpotGradientFill")},
                          {"IntermediateColors", array({storedFormsStr("rgb 0 1 0 1")})},
                          {"IntermediateTransitions", array({storedFormsStr("0.5")})},
                          {"StartGradientRGB", dictionary({{"ColorSpace", storedFormsStr("NSCalibratedWhiteColorSpace")},
                                                           {"White", storedFormsStr("0.25")},
                                                           {"Opacity", storedFormsStr("1")}})}})},
             {"ramp-at-both-levels",
              dictionary({{"GradientFillClass", storedFormsStr("VLDShadeGradientFill")},
                          {"GradientConvergence", storedFormsStr("Sine")},
                          {"StartGradient", storedFormsStr("20")},
                          {"GradientGradientConvergence", dictionary({{"GradientConvergence", storedFormsStr("Cubic")},
                                                                      {"FinishGradient", storedFormsStr("80")}})}})},
             {"ramp-not-numbers", dictionary({{"GradientFillClass", storedFormsStr("VLDShadeGradientFill")},
                                              {"GradientOverlap", storedFormsStr("wide")},
                                              {"LevelsOfGradient", storedFormsStr("99999999")},
                                              {"OnScreenAdjust", storedFormsStr("maybe")},
                                              {"StartGradient", array({})},
                                              {"FinishGradient", storedFormsStr("most")}})}}),
        gradientValue(
            "VLDGradientFillBurst",
            [] {
                // The lists after this factory cover a burst path given both as points and as path
                // data, as path data alone, and as path data that breaks off after its last L
                // without coordinates.
                const Ref<VLDMutableGradientFill> g = storedFormsGradientOfType(kGradientBurst);
                setStops(*g);
                // All four numbers differ, so no two parts of the rectangle can be exchanged
                // unnoticed.
                g->setBurstRect({{0.1, 0.2}, {0.4, 0.3}});
                // The path has one move, one line, one curve and one close, so each kind of
                // element is written and read back.
                const Ref<platform::BezierPath> path = platform::BezierPath::path();
                path->moveTo({0, 0});
                path->lineTo({1, 0});
                path->curveTo({0.5, 1}, {0.8, 0.6}, {0.2, 0.6});
                path->closePath();
                g->setBurstPath(path);
                g->setGradientAngle(0.3);
                g->setSymmetryAngle(0.2);
                g->setGradientRadius(20);
                return g;
            },
            {{"path-and-path-data",
              dictionary({{"GradientFillClass", storedFormsStr("VLDBurstGradientFill")},
                          {"BurstPath", array({array({storedFormsStr("0"), storedFormsStr("0")}), array({storedFormsStr("1"), storedFormsStr("1")})})},
                          {"BurstPathSVG", storedFormsStr("M0 0L1 0L1 1Z")},
                          {"StartGradientColor", storedFormsStr("rgb 1 0 0 1")}})},
             {"path-data-only", dictionary({{"GradientFillClass", storedFormsStr("VLDBurstGradientFill")},
                                            {"BurstPathSVG", storedFormsStr("M0 0L1 0L1 1Z")},
                                            {"BurstRect", storedFormsStr("{{0.5, 0.5}, {0.25, 0.25}}")}})},
             {"bad-path-data", dictionary({{"GradientFillClass", storedFormsStr("VLDBurstGradientFill")},
                                           {"BurstPathSVG", storedFormsStr("M0 0L1 0L")}})}}),
        gradientValue("VLDGradientFillOvalBurst",
                      [] {
                          // No stops are set here, so this entry keeps the written form of a
                          // gradient with the default colours.
                          const Ref<VLDMutableGradientFill> g = storedFormsGradientOfType(kGradientOvalBurst);
                          g->setGradientRadius(5);
                          g->setGradientConvergence(kConvergenceSine);
                          return g;
                      }),
        gradientValue("VLDGradientFillBitmapRadial",
                      [] {
                          // Stops, ramp, overlap and levels are all set, as for the conical
                          // gradient but with other numbers.
                          const Ref<VLDMutableGradientFill> g = storedFormsGradientOfType(kGradientBitmapRadial);
                          setStops(*g);
                          g->setGradientAngle(1.0);
                          g->setGradientRadius(15);
                          g->setGradientConvergence(kConvergenceSine);
                          g->setOverlap(2);
                          g->setLevelsOfGradient(12);
                          return g;
                      }),
        loadedValue<VLDTabStop>("VLDTabStopWithLeader", [] { return stopWithLeader(); }),
        withExtras(
            loadedValue<VLDTabs>("VLDTabsWithLeaders", [] { return tabsWithLeaders(); }),
            {{"range-location-only",
              dictionary({{"RangeLocationTab", storedFormsStr("4")}, {"RangeTab", storedFormsStr("{1, 2}")}})},
             {"range-length-only", dictionary({{"RangeLengthTab", storedFormsStr("4")}, {"RangeTab", storedFormsStr("{1, 2}")}})},
             {"range-text-wrong", dictionary({{"RangeTab", PlistValue::real(3)}})},
             {"leader-colours-as-text",
              dictionary({{"StopsTab", array({dictionary(
                                           {{"PositionTabStop", storedFormsStr("10")},
                                            {"LeaderTab", dictionary({{"OnLeader", storedFormsStr("YES")},
                                                                      {"ColorLeader", storedFormsStr("rgb 1 0 0 1")},
                                                                      {"TypeLeader", storedFormsStr("Dots")},
                                                                      {"DashPatternLeader", storedFormsStr("3")},
                                                                      {"ArrowLeader", storedFormsStr("2")}})}})})}})}}),
        tabsInStore(),
    };
}

// Only text that is a number from beginning to end counts: 12.5 does, while {1, 2} and rgb 1 0 0 1
// do not. Words that strtod itself accepts, such as inf and nan, count as numbers too.
bool isNumberText(std::string_view text) {
    // Without this, empty text would pass, as strtod would stop at its start, which is also its
    // end.
    if (text.empty())
        return false;
    // strtod needs a terminating null, which a string view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
}

// The list with every number replaced by number, every flag turned, nested lists alike.
PlistValue moved(const PlistValue& value, std::string_view number) {
    // Containers are rebuilt with the same keys and order, so only the leaves change. With the
    // number -7.25, a dictionary of A as the text 12 and B as an array of the integer 3 and YES
    // becomes A as the text -7.25 and B as the real -7.25 and NO.
    if (const PlistDictionary* entries = value.asDictionary()) {
        PlistDictionary out;
        for (const auto& [key, entry] : *entries)
            out.set(key, moved(entry, number));
        return PlistValue::dictionary(std::move(out));
    }
    if (const PlistArray* items = value.asArray()) {
        PlistArray out;
        for (const PlistValue& item : *items)
            out.push_back(moved(item, number));
        return PlistValue::array(std::move(out));
    }
    if (value.isString()) {
        if (value.stringValue() == "YES")
            return PlistValue::string("NO");
        if (value.stringValue() == "NO")
            return PlistValue::string("YES");
        // Text stays text, so the reader meets the same type with another value; the wrong types
        // have a case of their own.
        if (isNumberText(value.stringValue()))
            return PlistValue::string(number);
        // Names, colours and ranges pass through untouched, even where they contain numbers.
        return value;
    }
    // Integers become reals here, because the replacements 1234.5 and -7.25 have fractions.
    if (value.type() == PlistValue::Type::integer || value.type() == PlistValue::Type::real)
        return PlistValue::real(std::strtod(std::string(number).c_str(), nullptr));
    // Data, dates and anything else that holds no number or flag are kept as they are.
    return value;
}

// Every top-level text that is neither a number nor a flag (the names of codes) replaced by one that
// names nothing.
PlistValue unnamed(const PlistValue& value) {
    PlistDictionary out;
    // A value that is not a dictionary yields an empty one, so the reader is still given a list.
    if (const PlistDictionary* entries = value.asDictionary())
        for (const auto& [key, entry] : *entries) {
            // Anything that is not a flag or one whole number is treated as a name, so a colour
            // such as rgb 1 0 0 1 or a range such as {1, 2} is replaced as well. Nested lists are
            // copied unchanged.
            const bool name = entry.isString() && entry.stringValue() != "YES" &&
                              entry.stringValue() != "NO" && !isNumberText(entry.stringValue());
            out.set(key, name ? PlistValue::string("No Such Name") : entry);
        }
    return PlistValue::dictionary(std::move(out));
}

// Every top-level key holding a value no reader takes: a date.
PlistValue wrongTypes(const PlistValue& value) {
    PlistDictionary out;
    // The keys survive and only their values change, so a reader finds every key it looks for and
    // has to cope with the type.
    if (const PlistDictionary* entries = value.asDictionary())
        for (const auto& [key, entry] : *entries)
            out.set(key, PlistValue::date({}));
    return PlistValue::dictionary(std::move(out));
}

PlistValue writtenIn(std::int32_t form, const std::function<PlistValue()>& write) {
    // The form is in force only while this scope lives, so the writing has to happen inside the
    // function passed in; a list made beforehand would be in whatever form applied then. The
    // result is complete before the scope ends.
    const StoredFormScope scope(form);
    return write();
}

// Every case of one class, by name, in a fixed order.
PlistValue storedForms(const ValueClass& valueClass) {
    // The two arrays go together by index. The names are part of every kept key and are spelled
    // out again in the read-back test, so they cannot be changed on their own.
    constexpr std::int32_t kForms[] = {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly};
    const char* const kFormNames[] = {"full", "compact"};
    PlistDictionary out;
    // The empty list comes first and shows what a reader fills in when no key is present.
    std::vector<std::pair<std::string, PlistValue>> inputs{{"empty", PlistValue::dictionary()}};
    for (std::size_t f = 0; f < std::size(kForms); ++f) {
        // The factory list is both an expected result and the source of five inputs. With the
        // empty list that makes 11 inputs, each read under both forms, so a class without extras
        // keeps 22 read entries and 2 factory entries, 24 in all.
        const PlistValue factory = writtenIn(kForms[f], valueClass.factory);
        out.set(std::string("factory/") + kFormNames[f], factory);
        inputs.emplace_back(std::string("factory-") + kFormNames[f], factory);
        // The replacements go well above and well below usual values, and one is negative, so
        // limits applied while reading show in the result.
        inputs.emplace_back(std::string("up-") + kFormNames[f], moved(factory, "1234.5"));
        inputs.emplace_back(std::string("down-") + kFormNames[f], moved(factory, "-7.25"));
        inputs.emplace_back(std::string("wrong-types-") + kFormNames[f], wrongTypes(factory));
        inputs.emplace_back(std::string("unnamed-") + kFormNames[f], unnamed(factory));
    }
    inputs.insert(inputs.end(), valueClass.extraInputs.begin(), valueClass.extraInputs.end());
    // Each input is read under both forms, whichever form it was made in. The entry read
    // factory-full/compact, for instance, is the full list read and then written compactly.
    for (const auto& named : inputs)
        for (std::size_t f = 0; f < std::size(kForms); ++f) {
            // Named, not bound: clang 14 lambdas cannot capture a structured binding.
            const auto& name = named.first;
            const auto& input = named.second;
            // Reading happens inside the scope as well, so a reader that consults the form sees
            // the same setting as the writer.
            out.set("read " + name + "/" + kFormNames[f],
                    writtenIn(kForms[f], [&] { return valueClass.readAndWrite(input); }));
            if (valueClass.readAndKeep)
                out.set("kept " + name + "/" + kFormNames[f],
                        writtenIn(kForms[f], [&] { return valueClass.readAndKeep(input); }));
        }
    return PlistValue::dictionary(std::move(out));
}

std::string xmlText(const PlistValue& value) {
    platform::PlistData data;
    // A failure is reported without stopping, because this function returns a value.
    EXPECT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        value, platform::PropertyListFormat::xml, &data, nullptr));
    return {data.begin(), data.end()};
}

TEST(VLDStoredForms, EveryClassWritesTheKeptForms) {
    const fs::path folder = fs::path(VELONMAR_FIXTURES_DIR) / "attributes" / "stored-forms";
    // Only the presence of the variable matters: setting it to 0 or to nothing rewrites the kept
    // forms too.
    const bool rewrite = std::getenv("VELONMAR_WRITE_STORED_FORMS") != nullptr;
    for (const ValueClass& valueClass : valueClasses()) {
        SCOPED_TRACE(valueClass.name);
        // Made before looking at the kept file, since both the rewrite and the comparison need it.
        const std::string made = xmlText(storedForms(valueClass));
        const fs::path kept = folder / (std::string(valueClass.name) + ".plist");
        // A rewriting run compares nothing, so it passes whatever the classes write; the changed
        // files have to be looked over by hand.
        if (rewrite) {
            fs::create_directories(folder);
            // Binary mode here and in the reading below keeps line ends untranslated, which a
            // comparison byte by byte needs. The stream is a temporary and is closed at the end of
            // the statement.
            std::ofstream(kept, std::ios::binary) << made;
            continue;
        }
        std::ifstream file(kept, std::ios::binary);
        // A kept file that is not there ends the whole test, so classes later in the list are not
        // compared in that run.
        ASSERT_TRUE(file) << kept;
        const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (made == stored)
            continue;
        // One file for each class in the temporary folder, ready to be set beside the kept one; a
        // later failure overwrites it.
        const fs::path left = fs::temp_directory_path() / ("made-" + std::string(valueClass.name) + ".plist");
        std::ofstream(left, std::ios::binary) << made;
        // Does not end the loop, so one run reports every class whose forms differ.
        ADD_FAILURE() << valueClass.name << " writes other forms than the kept ones; what was made is at "
                      << left;
    }
}

// The kept forms are themselves stored lists: each read back and written in its own form is unchanged,
// so a reader that lost a key would show here even where the cases above agree.
TEST(VLDStoredForms, KeptFormsReadBackUnchanged) {
    // In a rewriting run this test normally comes after the one above, as tests run in the order
    // they are defined, and then reads the files just written.
    const fs::path folder = fs::path(VELONMAR_FIXTURES_DIR) / "attributes" / "stored-forms";
    for (const ValueClass& valueClass : valueClasses()) {
        SCOPED_TRACE(valueClass.name);
        PlistValue kept;
        // Here the kept file goes through the property list reader, so it also has to be a
        // well-formed list and not just the expected bytes.
        ASSERT_TRUE(platform::PropertyListSerialization::readFile(
            (folder / (std::string(valueClass.name) + ".plist")).string(), &kept, nullptr, nullptr));
        for (const char* form : {"full", "compact"}) {
            // Only the two factory entries are read back. The others record what readers make of
            // altered input, where the result need not equal what went in.
            const PlistValue factory = kept[std::string("factory/") + form];
            ASSERT_TRUE(factory.isDictionary()) << form;
            // The names must match those that storedForms puts into its keys, and each has to
            // select the setting under which that entry was written.
            const std::int32_t setting = std::string_view(form) == "full" ? kReverseCompatibleDefault
                                                                          : kReverseCompatibleMobileFriendly;
            // Reads the full list under the full setting and the compact list under the compact
            // one. The comparison is between values and not bytes, so it fails when a key is lost,
            // added or changed on the way through.
            EXPECT_EQ(writtenIn(setting, [&] { return valueClass.readAndWrite(factory); }), factory) << form;
        }
    }
}

} // namespace
