// The property lists of values: colours, points, paths and transforms, gradients, hatches, graphic
// styles, shadows, fillets, image patterns, paragraphs, tab sets with their stops and leaders, and the angle,
// percent and time formats, drawing scales and fine scales, the export settings with their image
// specifications and icon sets, grids, grid pairs and grid references, the numbering settings, the details
// drawer's display details, crossovers, blend settings, the duplicate-array settings and the style for new
// text. Each reader takes the
// whole list and each of its entries; what it reads writes a list that reads back to the same list.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "attributes/VLDFillet.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabs.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDupArrayValues.h"
#include "document/VLDNumerate.h"
#include "effects/VLDBlendSpec.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "effects/VLDMutableBrush.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDIconImageSet.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDCrossOverPanel.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Sound.h"
#include "platform/SoundPlayerHooks.h"
#include "text/VLDTextStyle.h"

#include <cmath>
#include <type_traits>
#include <vector>

using namespace platform;

namespace {

// Reading what a reader's writer wrote gives a list that writes the same again.
template <typename Round> void checkFixedPoint(const PlistValue& list, Round round, const char* what) {
    const PlistValue once = round(list);
    fuzz::check(fuzz::sameValue(round(once), once), what);
}

template <typename T> PlistValue valueRound(const PlistValue& list) {
    return T::withImmutablePropertyList(list)->propertyListRepresentation();
}

template <typename T> PlistValue formatRound(const PlistValue& list) {
    auto format = make<T>();
    format->loadPropertyListRepresentation(list);
    return format->propertyListRepresentation();
}

// The style for new text, as the default text style is stored.
PlistValue textStyleRound(const PlistValue& list) {
    VLDTextStyle style;
    style.loadPropertyListRepresentation(list);
    return style.propertyListRepresentation();
}

template <typename T> PlistValue settingsRound(const PlistValue& list) {
    auto settings = T::initDefaultDefault();
    settings->loadPropertyListRepresentation(list);
    return settings->propertyListRepresentation();
}

// Export settings records start from a new record and write a dictionary (a set without images none).
template <typename T> PlistValue recordRound(const PlistValue& list) {
    auto record = T::make();
    record->loadPropertyListRepresentation(list);
    if constexpr (std::is_same_v<decltype(record->propertyListRepresentation()), PlistValue>)
        return record->propertyListRepresentation();
    else
        return PlistValue::dictionary(record->propertyListRepresentation());
}

PlistValue leaderRound(const PlistValue& list) {
    auto leader = make<VLDTabLeader>();
    leader->loadPropertyListRepresentation(list, nullptr);
    return leader->propertyListRepresentationWithArchiveStore(nullptr);
}

PlistValue gridRound(const PlistValue& list) {
    auto grid = make<VLDGrid>();
    grid->loadPropertyListRepresentation(list);
    const Size spacing = grid->gridSpacing();
    fuzz::check(spacing.width > VLDGrid::kMinimumSpacing && spacing.height > VLDGrid::kMinimumSpacing &&
                    std::isfinite(spacing.width) && std::isfinite(spacing.height),
                "a grid keeps a spacing it can draw");
    fuzz::check(std::isfinite(grid->printLineWidth()) && grid->printLineWidth() >= 0,
                "a grid keeps a line width it can stroke");
    return grid->propertyListRepresentation();
}

PlistValue gridPairRound(const PlistValue& list) {
    auto pair = VLDGridPair::initDefaultDefault();
    pair->loadPropertyListRepresentation(list);
    fuzz::check(pair->majorGrid() && pair->minorGrid(), "a grid pair keeps both grids");
    fuzz::check(std::isfinite(pair->snapRadiusGrid()) && pair->snapRadiusGrid() >= 0,
                "a grid pair keeps a snap radius it can use");
    return pair->propertyListRepresentation();
}

PlistValue mutableGridRefRound(const PlistValue& list) {
    auto gridRef = make<VLDMutableGridRef>();
    gridRef->loadPropertyListRepresentation(list);
    return gridRef->propertyListRepresentation();
}

// A crossover keeps sizes and positions it can draw with, whatever the list says.
PlistValue crossOverRound(const PlistValue& list) {
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->loadPropertyListRepresentation(list);
    const Size size = crossOver->sizeCrossOver();
    fuzz::check(std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 &&
                    size.height >= 0,
                "a crossover keeps a finite size of no negative side");
    fuzz::check(std::isfinite(crossOver->alongCrossOver()) && std::isfinite(crossOver->acrossCrossOver()) &&
                    std::isfinite(crossOver->downCrossOver()),
                "a crossover keeps finite positions");
    return crossOver->propertyListRepresentation();
}

// Blend settings keep step counts a blend can generate, whatever the list says.
PlistValue blendSpecRound(const PlistValue& list) {
    const Ref<VLDBlendSpec> spec = VLDBlendSpec::initDefaultDefault();
    spec->loadPropertyListRepresentation(list);
    for (const Ref<VLDBlendSpecRec>& rec : spec->blendSpecRecs())
        fuzz::check(rec->blendSteps() <= kBlendMaxSteps, "a stored blend record keeps a count it can draw");
    fuzz::check(spec->masterBlendSpecRec()->blendSteps() <= kBlendMaxSteps,
                "a stored blend master keeps a count it can draw");
    return spec->propertyListRepresentation();
}

// A brush read from any list lays its artwork along a host, hit-tests and measures it in bounded time:
// stored intervals, counts, scales and cycle cuts cannot make the placing or the cycle walk run away.
void layBrushAlongHost(const PlistValue& list) {
    const Ref<const VLDBrush> brush = VLDBrush::withImmutablePropertyList(list);
    const Ref<const VLDBrush> copy = VLDBrush::withBrush(*VLDMutableBrush::withImmutablePropertyList(list));
    static const Ref<platform::BezierPath> host = [] {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({0, 0});
        path->lineTo({120, 0});
        path->curveTo({300, 40}, {180, -60}, {240, 90});
        return path;
    }();
    for (const VLDBrush* each : {brush.get(), copy.get()}) {
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        each->applyBrushWithBezier(*context, *host, *VLDGraphicStyle::sharedDefaultDefault());
        each->brushBoundsWithBezier(*host);
        each->pathPointIsClose(*host, {60, 3}, 2);
        each->pathContainsPoint(*host, {60, 3});
    }
    fuzz::check(brush->targetMatches(*brush), "a brush matches itself");
}

// Display details keep widths and precisions a field can use, whatever the list says.
PlistValue displayDetailsRound(const PlistValue& list) {
    auto details = make<VLDDisplayDetails>();
    details->loadPropertyListRepresentation(list);
    for (const VLDDisplaySpec* spec : {&details->lengthsDisplaySpec(), &details->anglesDisplaySpec(),
                                       &details->helpTipDisplaySpec(), &details->percentDisplaySpec()}) {
        fuzz::check(spec->fieldWidthDisplaySpec() >= VLDDisplaySpec::kMinimumFieldWidth &&
                        spec->fieldWidthDisplaySpec() <= VLDDisplaySpec::kMaximumFieldWidth,
                    "a display spec keeps a field width in range");
        fuzz::check(spec->precisionDisplaySpec() >= 0 &&
                        spec->precisionDisplaySpec() <=
                            VLDDisplaySpec::maximumPrecisionForForm(spec->formDisplaySpec()),
                    "a display spec keeps a precision its pop-up offers");
    }
    return details->propertyListRepresentation();
}

void readEveryWay(const PlistValue& list) {
    checkFixedPoint(
        list, [](const PlistValue& l) { return colorToPropertyList(colorFromPropertyList(l).get()); },
        "a colour list is read back the same");
    checkFixedPoint(
        list, [](const PlistValue& l) { return colorToCompactPropertyList(colorFromPropertyList(l).get()); },
        "a compact colour is read back the same");
    checkFixedPoint(
        list, [](const PlistValue& l) { return pointToPropertyList(pointFromPropertyList(l)); },
        "a point list is read back the same");
    checkFixedPoint(
        list, [](const PlistValue& l) { return bezierPathToPropertyList(*bezierPathFromPropertyList(l)); },
        "a path list is read back the same");
    checkFixedPoint(
        list, [](const PlistValue& l) { return transformToPropertyList(transformFromPropertyList(l)); },
        "a transform list is read back the same");
    checkFixedPoint(
        list,
        [](const PlistValue& l) {
            VLDAffineTrans transform = affineTransformFromPropertyList(l);
            return affineTransformToPropertyList(&transform);
        },
        "an affine transform list is read back the same");
    checkFixedPoint(list, valueRound<VLDGradientFill>, "a gradient list is read back the same");
    checkFixedPoint(list, valueRound<VLDHatch>, "a hatch list is read back the same");
    checkFixedPoint(list, valueRound<VLDGraphicStyle>, "a graphic style list is read back the same");
    checkFixedPoint(list, valueRound<VLDShadow>, "a shadow list is read back the same");
    checkFixedPoint(list, valueRound<VLDFillet>, "a fillet list is read back the same");
    checkFixedPoint(list, valueRound<VLDPattern>, "a pattern list is read back the same");
    checkFixedPoint(list, settingsRound<VLDParagraph>, "a paragraph list is read back the same");
    checkFixedPoint(list, settingsRound<VLDTabs>, "a tab set list is read back the same");
    checkFixedPoint(list, leaderRound, "a tab leader list is read back the same");
    checkFixedPoint(list, formatRound<VLDAngleFormat>, "an angle format list is read back the same");
    checkFixedPoint(list, formatRound<VLDPercentFormat>, "a percent format list is read back the same");
    checkFixedPoint(list, formatRound<VLDTimeFormat>, "a time format list is read back the same");
    checkFixedPoint(list, formatRound<VLDScale>, "a drawing scale list is read back the same");
    checkFixedPoint(list, textStyleRound, "a text style list is read back the same");
    checkFixedPoint(list, formatRound<VLDFineScale>, "a fine scale list is read back the same");
    checkFixedPoint(list, recordRound<VLDExport>, "an export settings list is read back the same");
    checkFixedPoint(list, recordRound<VLDBMPSpec>, "a BMP image list is read back the same");
    checkFixedPoint(list, recordRound<VLDIconImageSpec>, "an icon image list is read back the same");
    checkFixedPoint(list, recordRound<VLDIconImageSet>, "an icon set list is read back the same");
    checkFixedPoint(list, gridRound, "a grid list is read back the same");
    checkFixedPoint(list, gridPairRound, "a grid pair list is read back the same");
    checkFixedPoint(list, valueRound<VLDGridRef>, "a grid reference list is read back the same");
    checkFixedPoint(list, mutableGridRefRound, "a grid reference is loaded back the same");
    checkFixedPoint(list, formatRound<VLDNumerate>, "a numbering list is read back the same");
    checkFixedPoint(list, settingsRound<VLDDupArrayValues>, "a duplicate-array list is read back the same");
    checkFixedPoint(list, formatRound<VLDDisplaySpec>, "a display spec list is read back the same");
    checkFixedPoint(list, displayDetailsRound, "a display details list is read back the same");
    checkFixedPoint(list, crossOverRound, "a crossover list is read back the same");
    checkFixedPoint(list, blendSpecRound, "a blend settings list is read back the same");
    layBrushAlongHost(list);
}

// What the brushes and crossover panels' drops take: a brush only from a list of exactly one brush
// dictionary, a crossover only from a dictionary, and what they take drags out again the same.
void readDragData(const std::vector<std::uint8_t>& data) {
    if (const Ref<const VLDBrush> brush = VLDBrushesPanel::brushFromDragData(data)) {
        PlistValue again = PlistValue::array();
        again.append(brush->propertyListRepresentation());
        platform::PlistData written;
        fuzz::check(PropertyListSerialization::dataFromPropertyList(
                        again, platform::PropertyListFormat::binary, &written, nullptr),
                    "a dropped brush drags out again");
        const Ref<const VLDBrush> back = VLDBrushesPanel::brushFromDragData({written.begin(), written.end()});
        // A type no name stands for is not written: it comes back as "None", which lays nothing either.
        const bool named = VLDBrush::brushTypeName(brush->brushType(), false).has_value();
        fuzz::check(
            back && (named ? back->targetMatches(*brush, false, true) : back->brushType() == kBrushTypeNone),
            "a dragged brush drops back the same");
    }
    if (const Ref<VLDCrossOver> crossOver = VLDCrossOverPanel::crossOverFromDragData(data))
        fuzz::check(std::isfinite(crossOver->sizeCrossOver().width) &&
                        std::isfinite(crossOver->alongCrossOver()),
                    "a dropped crossover keeps finite settings");
}

} // namespace

VELONMAR_FUZZ_TARGET(value_plists) {
    // A snap sound name read from a list reaches the player only when it names no file.
    struct QuietPlayer : platform::SoundPlayerHooks {
        Ref<platform::Sound> soundNamed(const std::string& name) override {
            fuzz::check(platform::Sound::isSafeSoundName(name),
                        "a sound name that could name a file is refused");
            return make<platform::Sound>(name);
        }
    };
    static QuietPlayer quietPlayer;
    platform::installSoundPlayerHooks(&quietPlayer);
    // Texts are the compact colour and matrix forms.
    const std::string_view text = fuzz::text(data);
    colorFromCompactString(text);
    const std::string matrix = transformToMatrixString(transformFromMatrixString(text));
    fuzz::check(transformToMatrixString(transformFromMatrixString(matrix)) == matrix,
                "a matrix text is read back the same");

    readDragData(std::vector<std::uint8_t>(data.begin(), data.end()));
    PlistValue list;
    if (!PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return;
    readEveryWay(list);
    if (const PlistDictionary* entries = list.asDictionary())
        for (const auto& entry : *entries)
            readEveryWay(entry.second);
    if (const PlistArray* items = list.asArray())
        for (const PlistValue& item : *items)
            readEveryWay(item);
}
