/*
 * Keeps the state of the panels and a set of application-wide settings in one record, and turns
 * that record into a property list and back. Two tables drive both directions: kPanelKeys holds
 * the keys and the starting place of each panel, and applicationFields() pairs each application
 * key with the way it is written and read. The constructor fills in the defaults and loading lays
 * the stored values over them, so a fresh record has to come first. Codes are stored under English
 * names, through name tables that also supply the localized names. storedRecord() joins these
 * steps and returns a record ready for use.
 */
#include "panels/VLDPanelStates.h"

#include "attributes/VLDAttributePlists.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDStateValues.h"

#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"
#include "panels/VLDTransferPalette.h"

#include "platform/Screen.h"

#include <fmt/format.h>

#include <span>
#include <type_traits>
#include <utility>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

using PanelIndex = VLDPanelStates::Panel;

// A default origin: the window's left edge and its height, whose top then lies a fixed margin below
// the top of the screen.
struct DefaultPlace {
    double x = 0;
    // Serves the placing alone; the height in a panel's state is not filled from it.
    double height = 0;
};

// What the record stores of one panel, under which keys (empty: the panel has no such value), and
// where it starts.
struct PanelKeys {
    // The index into the record's panel array. Everything goes by this index, so the order of the
    // rows in kPanelKeys is free.
    PanelIndex panel;
    // The window controller class of the default-origin table; empty for the system panels.
    std::string_view className;
    // Form, height, window order and tab are tested for an empty key before they are written. The
    // visible and topLeft keys are not, so each row must name both.
    std::string_view form, visible, topLeft, height, windowOrder, tab;
    // The place windowOriginForClass answers with, and the start in a new record unless one of the
    // next two members is set.
    DefaultPlace place;
    // Where a new record puts the panel when that differs from its default origin.
    std::optional<DefaultPlace> initialPlace = std::nullopt;
    // The system panels start at fixed points instead.
    std::optional<Point> fixedStart = std::nullopt;
    // The order of these palettes is written even while they are hidden.
    bool orderAlwaysWritten = false;
    // The font and colour panels keep their origin only while they are shown.
    bool topLeftOnlyWhenVisible = false;
};

using PanelRecord = VLDPanelStates;

// The stored keys as they have always been spelt, misspellings and odd neighbours included, since
// stored dictionaries and palette layouts rely on them.
const PanelKeys kPanelKeys[] = {
    {PanelRecord::kFontPanel,
     {},
     {},
     "FontPanelVisible",
     "FontPanelTopLeft",
     {},
     "fontPanelWindowOrder",
     {},
     {},
     {},
     Point{600, 40},
     false,
     true},
    {PanelRecord::kColorPanel,
     {},
     {},
     "ColorPanelVisible",
     "ColorPanelTopLeft",
     {},
     "colorPanelWindowOrder",
     {},
     {},
     {},
     Point{550, 40},
     false,
     true},
    {PanelRecord::kPagesPanel,
     "VLDPagesPanel",
     {},
     "PagesPanelVisible",
     "PagesPanelTopLeft",
     "PagesPanelHeight",
     "PagesPanelWindowOrder",
     {},
     {581, 500}},
    {PanelRecord::kTransMorphPanel,
     "VLDTransMorphPanel",
     {},
     "morphPanelVisible",
     "morphPanelTopLeft",
     {},
     "morphPanelWindowOrder",
     {},
     {603, 321},
     DefaultPlace{523, 342}},
    {PanelRecord::kTabPanel,
     "VLDTabPanel",
     "tabPanelForm",
     "tabPanelVisible",
     "tabPanelTopLeft",
     "tabPanelHeight",
     "tabPanelWindowOrder",
     {},
     {503, 700}},
    {PanelRecord::kParagraphPanel,
     "VLDParagraphPanel",
     "paragraphPanelForm",
     "paragraphPanelVisible",
     "paragraphPanelTopLeft",
     "paragraphPanelHeight",
     "paragraphPanelWindowOrder",
     {},
     {583, 332}},
    {PanelRecord::kGridPanel,
     "VLDGridPanel",
     {},
     "gridPanelVisible",
     "gridPanelTopLeft",
     "gridPanelHeight",
     "gridPanelWindowOrder",
     "gridPanelTabViewIndex",
     {583, 384}},
    {PanelRecord::kGInspectorPanel,
     "VLDGInspectorPanel",
     {},
     "gInspectorPanelVisible",
     "gInspectorPanelTopLeft",
     "gInspectorHPaneleight",
     "gInspectorPanelWindowOrder",
     {},
     {453, 384}},
    {PanelRecord::kRulerPanel,
     "VLDRulerPanel",
     {},
     "rulerPanelVisible",
     "rulerPanelTopLeft",
     "rulerPanelHeight",
     "rulerPanelWindowOrder",
     {},
     {583, 352}},
    {PanelRecord::kConnectorPanel,
     "VLDConnectorPanel",
     {},
     "connectorsPanelVisible",
     "connectorsPanelTopLeft",
     "connectorsPanelHeight",
     "connectorPanelWindowOrder",
     {},
     {508, 235}},
    {PanelRecord::kScalePanel,
     "VLDScalePanel",
     {},
     "scalePanelVisible",
     "scalePanelTopLeft",
     "scalePanelHeight",
     "scalePanelWindowOrder",
     {},
     {603, 379},
     std::nullopt,
     std::nullopt,
     true},
    {PanelRecord::kFineScalePalette,
     "VLDFineScalePalette",
     {},
     "fineScalePanelVisible",
     "fineScalePanelTopLeft",
     "fineScalePanelHeight",
     "fineScalePanelWindowOrder",
     {},
     {603, 321},
     std::nullopt,
     std::nullopt,
     true},
    {PanelRecord::kStylePanel,
     "VLDStylePanel",
     "stylePanelForm",
     "stylePanelVisible",
     "stylePanelTopLeft",
     "stylePanelHeight",
     "stylePanelWindowOrder",
     {},
     {583, 360}},
    {PanelRecord::kFreeTransformPanel,
     "VLDFreeTransformPanel",
     "freeTransformPanelForm",
     "freeTransformPanelVisible",
     "freeTransformPanelTopLeft",
     "freeTransformPanelHeight",
     "freeTransformPanelWindowOrder",
     {},
     {483, 204}},
    {PanelRecord::kPatternPanel,
     "VLDPatternPanel",
     {},
     "patternPanelVisible",
     "patternPanelTopLeft",
     "patternPanelHeight",
     "patternPanelWindowOrder",
     {},
     {623, 381}},
    {PanelRecord::kBrushesPanel,
     "VLDBrushesPanel",
     {},
     "brushPanelVisible",
     "brushPanelTopLeft",
     "brushPanelHeight",
     "brushPanelWindowOrder",
     {},
     {643, 361},
     DefaultPlace{623, 381}},
    {PanelRecord::kHatchPanel,
     "VLDHatchPanel",
     {},
     "hatchPanelVisible",
     "hatchPanelTopLeft",
     "hatchPanelHeight",
     "hatchPanelWindowOrder",
     "hatchPanelTabViewIndex",
     {633, 371},
     DefaultPlace{643, 371}},
    {PanelRecord::kGradientFillPanel,
     "VLDGradientFillPanel",
     "gradientFillPanelForm",
     "gradientFillPanelVisible",
     "gradientFillPanelTopLeft",
     "gradientFillPanelHeight",
     "gradientFillPanelWindowOrder",
     "gradientFillPanelTabViewIndex",
     {659, 323}},
    {PanelRecord::kWallsPanel,
     "VLDWallSpecPanel",
     "wallsPanelForm",
     "wallsPanelVisible",
     "wallsPanelTopLeft",
     "wallsPanelHeight",
     "wallsPanelWindowOrder",
     "wallsPanelTabView",
     {610, 261}},
    {PanelRecord::kDashesPanel,
     "VLDDashesPanel",
     "dashesPanelForm",
     "dashesPanelVisible",
     "dashesPanelTopLeft",
     "dashesPanelHeight",
     "dashesPanelWindowOrder",
     {},
     {580, 354}},
    {PanelRecord::kCrossOverPanel,
     "VLDCrossOverPanel",
     "crossOverPanelForm",
     "crossOverPanelVisible",
     "crossOverPanelTopLeft",
     "crossOverPanelHeight",
     "crossOverPanelWindowOrder",
     {},
     {620, 354}},
    {PanelRecord::kTransferPanel,
     "VLDTransferPalette",
     "transferPanelForm",
     "transferPanelVisible",
     "transferPanelTopLeft",
     "transferPanelHeight",
     "transferPanelWindowOrder",
     "transferTabview",
     {620, 312}},
    {PanelRecord::kArrowsPanel,
     "VLDArrowPanel",
     "arrowPanelForm",
     "arrowPanelVisible",
     "arrowPanelTopLeft",
     "arrowPanelHeight",
     "qrrowPanelWindowOrder",
     "arrowPanelTabView",
     {630, 280}},
    {PanelRecord::kGridRefPanel,
     "VLDGridRefPanel",
     "gridRefPanelForm",
     "gridRefPanelVisible",
     "gridRefPanelTopLeft",
     "gridRefPanelHeight",
     "gridRefPanelWindowOrder",
     {},
     {603, 384}},
    {PanelRecord::kAnnotatePanel,
     "VLDAnnotatePanel",
     {},
     "annotatePanelVisible",
     "annotatePanelTopLeft",
     "annotatePanelHeight",
     "annotatePanelWindowOrder",
     {},
     {637, 271}},
    {PanelRecord::kDimensionPanel,
     "VLDDimensionPanel",
     {},
     "dimensionPanelVisible",
     "dimensionPanelTopLeft",
     "dimensionPanelHeight",
     "dimensionPanelWindowOrder",
     "dimensionPanelTabView",
     {588, 280}},
    {PanelRecord::kSelectionTools,
     "VLDSelectionTools",
     {},
     "selectionToolPanelVisible",
     "selectionToolPanelTopLeft",
     {},
     "selectionPanelWindowOrder",
     {},
     {719, 198},
     std::nullopt,
     std::nullopt,
     true},
    {PanelRecord::kToolPanel,
     "VLDToolPanel",
     {},
     "toolsPanelVisible",
     "toolsPanelTopLeft",
     {},
     "toolPanelWindowOrder",
     {},
     {10, 624}},
    {PanelRecord::kZoomPanel,
     "VLDZoomPanel",
     {},
     "zoomPanelVisible",
     "zoomPanelTopLeft",
     {},
     "zoomPanelWindowOrder",
     {},
     {608, 184}},
    {PanelRecord::kArrangePalette,
     "VLDArrangePalette",
     {},
     "arrangePanelVisible",
     "arrangePanelTopLeft",
     {},
     "arrangePanelWindowOrder",
     "arrangePanelTabIndex",
     {628, 139}},
    {PanelRecord::kSpellingPanel,
     {},
     {},
     "spellingPanelVisible",
     "spellingPanelTopLeft",
     {},
     {},
     {},
     {},
     {},
     Point{0, 0}},
    {PanelRecord::kPrintInfoPanel,
     "VLDPInfoPanel",
     {},
     "printInfoPanelVisible",
     "printInfoPanelTopLeft",
     "printInfoPanelHeight",
     "printInfoPanelWindowOrder",
     {},
     {637, 275}},
    {PanelRecord::kShadowPanel,
     "VLDShadowPanel",
     "shadowPanelForm",
     "shadowPanelVisible",
     "shadowPanelTopLeft",
     "shadowPanelHeight",
     "shadowPanelWindowOrder",
     "shadowPanelTabView",
     {627, 286}},
    {PanelRecord::kTabletPanel,
     "VLDTabletPanel",
     {},
     "tabletPanelVisible",
     "tabletPanelTopLeft",
     "tabletPanelHeight",
     "tabletPanelWindowOrder",
     {},
     {637, 258}},
    {PanelRecord::kChartPanel,
     "VLDChartPanel",
     {},
     "chartPanelVisible",
     "chartPanelTopLeft",
     {},
     "chartPanelWindowOrder",
     {},
     {710, 555}},
    {PanelRecord::kMathPanel,
     "VLDMathPanel",
     {},
     "mathPanelVisible",
     "mathPanelTopLeft",
     {},
     "mathPanelWindowOrder",
     {},
     {718, 461}},
    {PanelRecord::kStellatePanel,
     "VLDStellatePanel",
     {},
     "stellatePanelVisible",
     "stellatePanelTopLeft",
     {},
     "stellatePanelWindowOrder",
     {},
     {736, 285}},
    {PanelRecord::kBlendPanel,
     "VLDBlendPanel",
     {},
     "blendPanelVisible",
     "blendPanelTopLeft",
     "blendPanelHeight",
     "blendsPanelWindowOrder",
     {},
     {583, 500}},
    {PanelRecord::kTechPanel,
     "VLDTechPanel",
     {},
     "techPanelVisible",
     "techPanelTopLeft",
     {},
     "techPanelWindowOrder",
     {},
     {720, 252}},
};
// Checks the number of rows only. A new panel needs its own row with its own index, or its state
// would be neither written nor read.
static_assert(std::size(kPanelKeys) == PanelRecord::kPanelCount, "one entry per panel of the record");

// Keys of the values only one panel has.
constexpr std::string_view kMorphDisclosuresKey = "morphPanelDisclosures";
// Stored as a name, unlike the two numbers beside it.
constexpr std::string_view kTransferInspectingKey = "transferInspecting";
constexpr std::string_view kStellateSidesKey = "stellatePanelSides";
constexpr std::int32_t kDefaultStellateSides = 5;

// Keys of the application values.
constexpr std::string_view kControlSetsKey = "PanelControlSets";
// As with the panel keys, the texts are the stored format: a constant may be renamed freely, but a
// changed text no longer finds the value in existing records.
constexpr std::string_view kDividerSlotsKey = "PanelDividerSlots";
constexpr std::string_view kFineScalesKey = "FineScales";
constexpr std::string_view kReferenceGraphicsKey = "ReferenceGraphics";
constexpr std::string_view kGroupEditKey = "GroupEdit";
// Read after "GroupEdit" and never written: stored by older versions for a rigid mode.
constexpr std::string_view kRigidGroupsKey = "RigidGroups";
constexpr std::string_view kColorListPathKey = "ColorListPath";
constexpr std::string_view kLibButtonsIconPathKey = "LibButtonsIconPath";
constexpr std::string_view kSnapVerticesKey = "SnapVertices";
constexpr std::string_view kSnapGuidelinesKey = "SnapGuidelines";
constexpr std::string_view kSoftSnapKey = "SoftSnap";
constexpr std::string_view kSnapDrawingKey = "SnapDrawing";
constexpr std::string_view kOpaqueCopyKey = "OpaqueCopy";
constexpr std::string_view kMoveImageKey = "MoveImage";
constexpr std::string_view kNewDrawingsKey = "NewDrawings";
constexpr std::string_view kPositionNewDrawingsKey = "PositionNewDrawings";
constexpr std::string_view kPerformAtDoubleClickKey = "PerformAtDoubleClick";
constexpr std::string_view kNLaunchesKey = "NLaunches";
constexpr std::string_view kNextGraphicIDKey = "NextGraphicID";
constexpr std::string_view kPreferCenteredTextKey = "PreferCenteredText";

// The order counts: the menu table below takes the first six entries, so a choice added to the
// menu belongs before the last one, with the count raised. Two codes share the name "Default", so
// the stored name does not tell which of them was written.
constexpr VLDCodeName kPanelNewDrawingsNames[] = {
    {PanelRecord::kNewDrawingsDefault, "Default"},
    {PanelRecord::kNewDrawingsWide, "Wide"},
    {PanelRecord::kNewDrawingsFullScreen, "Full Screen"},
    {PanelRecord::kNewDrawingsSecondScreen, "Second Screen"},
    {PanelRecord::kNewDrawingsThirdScreen, "Third Screen"},
    {PanelRecord::kNewDrawingsCurrent, "Current"},
    {PanelRecord::kNewDrawingsDefaultAlso, "Default"},
};
// The second argument is the code for a text that matches no name, here the default placing.
constexpr VLDCodeNameTable kPanelNewDrawingsTable(kPanelNewDrawingsNames, PanelRecord::kNewDrawingsDefault);
// The menu offers the first six; the seventh only reads back.
constexpr VLDCodeNameTable
    kPanelNewDrawingsMenuTable(std::span<const VLDCodeName>(kPanelNewDrawingsNames).first(6),
                               PanelRecord::kNewDrawingsDefault);

constexpr VLDCodeName kPanelPositionNames[] = {
    {PanelRecord::kPositionTopLeft, "Top Left"},
    {PanelRecord::kPositionDrawingCenter, "Drawing Center"},
    {PanelRecord::kPositionBottomLeft, "Bottom Left"},
};
// A text that is no position reads as the top left.
constexpr VLDCodeNameTable kPanelPositionTable(kPanelPositionNames, PanelRecord::kPositionTopLeft);

// Every name but the last is compared; the last is also the fallback, so a table of all seven reads
// the same.
constexpr VLDCodeName kMoveImageNames[] = {
    {PanelRecord::kMoveImageFull, "Full Image"},
    {PanelRecord::kMoveImageFaint, "Faint Image"},
    {PanelRecord::kMoveImageDashedRectangle, "Dashed Rectangle"},
    {PanelRecord::kMoveImageImageAndRectangle, "Image & Rectangle"},
    {PanelRecord::kMoveImageShadedAndDashed, "Shaded & Dashed"},
    {PanelRecord::kMoveImageAllEffects, "All Effects"},
    {PanelRecord::kMoveImageLiveGraphic, "Live Graphic"},
};
// The fallback is the last entry here, not the first as in the two tables above: an unknown text
// reads as the live graphic.
constexpr VLDCodeNameTable kMoveImageTable(kMoveImageNames, PanelRecord::kMoveImageLiveGraphic);

constexpr VLDCodeName kDoubleClickNames[] = {
    {PanelRecord::kDoubleClickNothing, "Nothing"},
    {PanelRecord::kDoubleClickText, "Text"},
};
// An unknown text reads as "Text", so double-clicking is switched off only by the stored name
// "Nothing".
constexpr VLDCodeNameTable kDoubleClickTable(kDoubleClickNames, PanelRecord::kDoubleClickText);

// The name tables work with 64-bit codes, the record with 32-bit ones. The codes passed here are
// the small constants of the tables, so nothing is lost.
std::int32_t panelCode(std::int64_t code) {
    return static_cast<std::int32_t>(code);
}

// The top of the main screen's visible area; 0 without a screen.
double mainScreenTop() {
    // Screen coordinates grow upwards, so the top edge is the origin plus the height: a visible
    // frame at y 80 and 970 high ends at 1050.
    const std::optional<platform::Rect> frame = platform::Screen::mainScreenVisibleFrame();
    return frame ? frame->origin.y + frame->size.height : 0;
}

// The height is subtracted because an origin is the lower left corner. With the top at 1050 and
// the place {583, 360} the origin is (583, 690 - kDefaultOriginTopMargin), and a window 360 high
// then ends exactly that margin below the top.
Point originBelowTop(double top, DefaultPlace place) {
    return {place.x, top - place.height - VLDPanelStates::kDefaultOriginTopMargin};
}

// Takes the optional result of a name function directly, so the callers need no test of their own.
void setStoredName(PlistDictionary& list, std::string_view key, const std::optional<std::string>& name) {
    // A code without a name (never made by this program) leaves its key out; reading then keeps the
    // default.
    if (name)
        list.set(std::string(key), PlistValue::string(*name));
}

} // namespace

// Builds the defaults a record has before anything is read. Loading depends on them: whatever the
// stored list lacks or has refused keeps the value given here.
VLDPanelStates::VLDPanelStates()
    : transferInspecting(VLDTransferPalette::kInspectingAutomatic), stellateSides(kDefaultStellateSides),
      groupEditMode(kGroupEditFixed) {
    // Read once, so that all panels are placed against the same screen edge.
    const double top = mainScreenTop();
    for (const PanelKeys& keys : kPanelKeys) {
        PanelState& state = panels[keys.panel];
        // A fixed start wins over an initial place, and that over the default place. The brushes
        // panel starts from {623, 381} here, while windowOriginForClass uses its {643, 361}.
        state.topLeft =
            keys.fixedStart ? *keys.fixedStart : originBelowTop(top, keys.initialPlace.value_or(keys.place));
    }
    // The tool panel is the one panel this constructor makes visible, so a first start without a
    // stored record shows it.
    panels[kToolPanel].visible = true;
}

// Stops at kMaxLaunches instead of overflowing; a count already at or above the limit is left
// unchanged.
void VLDPanelStates::bumpNLaunches() {
    if (launches < kMaxLaunches)
        ++launches;
}

// Replaces the whole list. Null references are removed on the way in, and that is what allows
// referenceGraphicsDictionaries to use each entry without a test.
void VLDPanelStates::setReferenceGraphics(std::vector<Ref<VLDGraphic>> graphics) {
    std::erase(graphics, nullptr);
    references = std::move(graphics);
}

// One dictionary per graphic, in the order of the list, which buildReferenceGraphics keeps when
// reading.
PlistArray VLDPanelStates::referenceGraphicsDictionaries() const {
    PlistArray lists;
    lists.reserve(references.size());
    for (const Ref<VLDGraphic>& graphic : references)
        lists.push_back(graphic->propertyListRepresentation());
    return lists;
}

// Skips entries that are no dictionaries. The result is not filtered for null graphics; it is
// meant to go through setReferenceGraphics, which drops them.
std::vector<Ref<VLDGraphic>> VLDPanelStates::buildReferenceGraphics(const PlistArray& lists) {
    std::vector<Ref<VLDGraphic>> graphics;
    for (const PlistValue& list : lists)
        if (list.isDictionary())
            graphics.push_back(VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr));
    return graphics;
}

// Application values and panel values share one flat dictionary, so a new key must differ from
// those of both tables.
PlistValue VLDPanelStates::propertyListRepresentation() const {
    PlistDictionary list;
    writeApplicationValues(list);
    writePanels(list);
    return PlistValue::dictionary(std::move(list));
}

namespace {

// A code by its stored English name, through a class's pair of name functions.
template <std::optional<std::string> (*Name)(std::int32_t, bool)>
std::optional<std::string> storedName(std::int64_t code) {
    // False asks for the unlocalized name. A record written under one language then reads the same
    // under another.
    return Name(static_cast<std::int32_t>(code), false);
}
// The counterpart of storedName, with false again: stored text is compared with the English names.
template <std::int32_t (*Code)(std::string_view, bool)> std::int64_t codeOfStoredName(std::string_view name) {
    return Code(name, false);
}

// A list of dictionaries the panels keep as they are: written when there are any, read when a non-empty one
// is stored.
template <auto Member> constexpr VLDStoredField<VLDPanelStates> keptList(std::string_view key) {
    using Kept = std::remove_cvref_t<decltype(std::declval<VLDPanelStates&>().*Member)>;
    // The member is a template argument, so the two functions below capture nothing and can stand
    // in a constexpr table. Its type, array or dictionary, selects the branch in each of them.
    return VLDStoredField<VLDPanelStates>::custom(
        key,
        [](const VLDPanelStates& record, PlistDictionary& list, std::string_view name) {
            const Kept& kept = record.*Member;
            // An empty list leaves its key out, which matches the reader: there a missing key and
            // an empty list both keep what the record has.
            if (kept.empty())
                return;
            if constexpr (std::is_same_v<Kept, PlistArray>)
                list.set(std::string(name), PlistValue::array(kept));
            else
                list.set(std::string(name), PlistValue::dictionary(kept));
        },
        [](VLDPanelStates& record, const PlistValue& list, std::string_view name) {
            // Held in a local because read points into it; it has to live until the copy into the
            // record is made.
            const PlistValue stored = list[name];
            const Kept* read = nullptr;
            if constexpr (std::is_same_v<Kept, PlistArray>)
                read = stored.asArray();
            else
                read = stored.asDictionary();
            if (read && !read->empty())
                record.*Member = *read;
        });
}

} // namespace

// The table behind both writeApplicationValues and readApplicationValues, so a new setting needs
// one row here and no code in either. The order of the rows matters in one place: the rigid-groups
// row follows the group-edit row, so that the older flag has the last word.
std::span<const VLDStoredField<VLDPanelStates>> VLDPanelStates::applicationFields() {
    using R = VLDPanelStates;
    using Field = VLDStoredField<R>;
    static constexpr Field fields[] = {
        keptList<&R::controlSets>(kControlSetsKey),
        keptList<&R::dividerSlots>(kDividerSlotsKey),
        keptList<&R::fineScales>(kFineScalesKey),
        Field::custom(
            kReferenceGraphicsKey,
            [](const R& record, PlistDictionary& list, std::string_view key) {
                // Written even when there are no graphics, unlike the kept lists above.
                list.set(std::string(key), PlistValue::array(record.referenceGraphicsDictionaries()));
            },
            [](R& record, const PlistValue& list, std::string_view key) {
                // An empty stored array clears the reference graphics; a missing key or a value
                // that is no array leaves them as they are.
                if (const PlistArray* graphics = list[key].asArray())
                    record.setReferenceGraphics(buildReferenceGraphics(*graphics));
            }),
        Field::namedCode<&R::groupEditMode>(kGroupEditKey, storedName<groupEditName>,
                                            codeOfStoredName<groupEditFromString>),
        // Read, never written: older records kept fixed groups as a flag of their own.
        Field::custom(kRigidGroupsKey, nullptr,
                      [](R& record, const PlistValue& list, std::string_view key) {
                          // Starts as false, so a missing flag changes nothing. A stored "no"
                          // leaves the mode read from the group-edit key too; only a "yes"
                          // overrides it with the fixed mode.
                          bool rigidGroups = false;
                          readYesNo(list, key, &rigidGroups);
                          if (rigidGroups)
                              record.groupEditMode = kGroupEditFixed;
                      }),
        Field::optionalText<&R::colorList>(kColorListPathKey),
        Field::optionalText<&R::iconPath>(kLibButtonsIconPathKey),
        Field::flag(kSnapVerticesKey, &R::vertices),
        Field::flag(kSnapGuidelinesKey, &R::guidelines),
        Field::flag(kSoftSnapKey, &R::soft),
        Field::flag(kSnapDrawingKey, &R::drawingSnap),
        Field::flag(kOpaqueCopyKey, &R::opaque),
        Field::namedCode<&R::movedImage>(kMoveImageKey, storedName<moveImageName>,
                                         codeOfStoredName<moveImageFromString>),
        Field::namedCode<&R::drawings>(kNewDrawingsKey, storedName<nuDrawingsName>,
                                       codeOfStoredName<nuDrawingsFromString>),
        Field::namedCode<&R::position>(kPositionNewDrawingsKey, storedName<positionNewDrawingsName>,
                                       codeOfStoredName<positionNewDrawingsFromString>),
        Field::namedCode<&R::doubleClick>(kPerformAtDoubleClickKey, storedName<performAtDoubleClickName>,
                                          codeOfStoredName<performAtDoubleClickFromString>),
        Field::custom(
            kNLaunchesKey,
            [](const R& record, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), decimalStateValue(record.launches));
            },
            [](R& record, const PlistValue& list, std::string_view key) {
                // The test for null keeps the record's count when the key is missing, instead of
                // replacing it with a converted null.
                if (const PlistValue count = list[key]; !count.isNull())
                    record.launches = int32StateValue(count);
            }),
        // The counter is an unsigned 32-bit number kept in a signed field: its low 32 bits bring back any
        // counter that was written, where a limit to the signed range would stop it at 2^31 - 1.
        Field::custom(
            kNextGraphicIDKey,
            [](const R& record, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), decimalStateValue(record.graphicTag));
            },
            [](R& record, const PlistValue& list, std::string_view key) {
                // Example: 3000000000 has the same low 32 bits as -1294967296, so either stored
                // form gives the field -1294967296, which is 3000000000 again when taken as
                // unsigned. The cast goes through the unsigned type to keep just those bits.
                if (const PlistValue tag = list[key]; !tag.isNull())
                    record.graphicTag =
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(tag.integerValue()));
            }),
        Field::flag(kPreferCenteredTextKey, &R::centeredText),
    };
    // The array is static, so the span returned stays valid after the call.
    return fields;
}

void VLDPanelStates::writeApplicationValues(PlistDictionary& list) const {
    writeStoredFields(applicationFields(), *this, list);
}

// The panels' entries are declared in kPanelKeys, one row of keys a panel: the field tables' members
// cannot name an entry of the panel array.
void VLDPanelStates::writePanels(PlistDictionary& list) const {
    // Writes each panel under the keys of its row and leaves out what has no key or carries no
    // information. readPanels has to accept each of these gaps, and does so by keeping the value
    // it finds in the record.
    for (const PanelKeys& keys : kPanelKeys) {
        const PanelState& state = panels[keys.panel];
        if (!keys.form.empty())
            setStoredName(list, keys.form, VLDPanel::nameWithPanelForm(state.form));
        // Written for hidden panels as well, so that a panel visible by default stays hidden once
        // it has been closed.
        list.set(std::string(keys.visible), yesNoPropertyValue(state.visible));
        // For the font and colour panels a hidden state leaves the corner out, and a fresh record
        // then starts them at their fixed points again.
        if (!keys.topLeftOnlyWhenVisible || state.visible)
            list.set(std::string(keys.topLeft), pointToPropertyList(state.topLeft));
        // A height of 0 means that none is recorded, so no key is written. The others are written
        // as text with six decimals: 250 becomes "250.000000".
        if (!keys.height.empty() && state.height != 0)
            list.set(std::string(keys.height), PlistValue::string(fmt::format("{:f}", state.height)));
        // A hidden panel has no place in the window order worth keeping, except for the rows
        // marked orderAlwaysWritten.
        if (!keys.windowOrder.empty() && (state.visible || keys.orderAlwaysWritten))
            list.set(std::string(keys.windowOrder), decimalStateValue(state.windowOrder));
        if (!keys.tab.empty())
            list.set(std::string(keys.tab), decimalStateValue(state.tab));
    }
    // The remaining values belong to single panels and have no column in kPanelKeys, so they are
    // written here by hand and read by hand at the end of readPanels. A value added here needs its
    // counterpart there.
    list.set(platform::PlistKey::constant(kMorphDisclosuresKey), decimalStateValue(transMorphDisclosures));
    setStoredName(list, kTransferInspectingKey,
                  VLDTransferPalette::nameFromInspectingTransfer(transferInspecting, false));
    // Stored as an integer value, not through decimalStateValue like the disclosures above; both
    // are read back with int32StateValue.
    list.set(platform::PlistKey::constant(kStellateSidesKey), PlistValue::integer(stellateSides));
}

// Lays a stored list over the record. It does not reset anything first, so values missing from the
// list survive from before. Anything but a dictionary is ignored as a whole.
void VLDPanelStates::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    readApplicationValues(list);
    readPanels(list);
}

void VLDPanelStates::readApplicationValues(const PlistValue& list) {
    readStoredFields(applicationFields(), list, *this);
}

void VLDPanelStates::readPanels(const PlistValue& list) {
    // The dereference relies on loadPropertyListRepresentation having checked that the list is a
    // dictionary; a new caller must do the same.
    const PlistDictionary& stored = *list.asDictionary();
    // Gives null both for a key the panel does not have and for one missing from the list, so the
    // tests below cover the two cases at once.
    auto present = [&stored](std::string_view key) { return key.empty() ? nullptr : stored.find(key); };

    for (const PanelKeys& keys : kPanelKeys) {
        PanelState& state = panels[keys.panel];
        if (const PlistValue* form = present(keys.form))
            state.form = VLDPanel::panelFormWithName(form->stringValue());
        // Uses the key without the test for an empty one, as each row of kPanelKeys names a
        // visible key.
        readYesNo(list, keys.visible, &state.visible);
        // A corner that is no place or beyond any screen, and a height that is no number, below zero or
        // past any panel, are refused as a layout's are.
        if (const PlistValue* origin = present(keys.topLeft))
            if (const Point read = pointFromPropertyList(*origin); isLayoutCorner(read))
                state.topLeft = read;
        // A refused or missing height keeps the record's own.
        if (const PlistValue* height = present(keys.height))
            if (const double read = height->doubleValue(); isLayoutHeight(read))
                state.height = read;
        // The order is missing for most panels that were hidden when the record was written; the
        // value already in the record then stays.
        if (const PlistValue* order = present(keys.windowOrder))
            state.windowOrder = int32StateValue(*order);
        if (const PlistValue* tab = present(keys.tab))
            state.tab = int32StateValue(*tab);
    }
    if (const PlistValue* disclosures = present(kMorphDisclosuresKey))
        transMorphDisclosures = int32StateValue(*disclosures);
    // Read with false, matching the unlocalized name that writePanels stores.
    if (const PlistValue* mode = present(kTransferInspectingKey))
        transferInspecting = VLDTransferPalette::inspectingTransferFromName(mode->stringValue(), false);
    // Without the key the number of sides stays at what the record has, kDefaultStellateSides in a
    // fresh one.
    if (const PlistValue* sides = present(kStellateSidesKey))
        stellateSides = int32StateValue(*sides);
}

// The default origin of a window by the name of its controller class. It reads the screen on each
// call, so the answer follows a change of screen, and it uses the default place even where a new
// record starts the panel elsewhere.
Point VLDPanelStates::windowOriginForClass(std::string_view className) {
    // The test for an empty name keeps the system panels out: they have no class name, and an
    // empty argument would otherwise match the first of them.
    for (const PanelKeys& keys : kPanelKeys)
        if (!keys.className.empty() && keys.className == className)
            return originBelowTop(mainScreenTop(), keys.place);
    // An unknown class gets the origin of the screen coordinates, not an error, so the caller
    // cannot tell it from a real place by the type.
    return {0, 0};
}

// The name is optional because a code need not be in the table; setStoredName and the field table
// rely on that. With localize the text is for display, without it for storing.
std::optional<std::string> VLDPanelStates::nuDrawingsName(std::int32_t code, bool localize) {
    return kPanelNewDrawingsTable.name(code, localize);
}

// Always yields a code: an unknown text gives the default placing. The localize flag must match
// the one the text was made with.
std::int32_t VLDPanelStates::nuDrawingsFromString(std::string_view text, bool localize) {
    return panelCode(kPanelNewDrawingsTable.fromString(text, localize));
}

// Uses the six-entry menu table, so "Default" is not offered twice. The name and code functions
// above use all seven entries.
std::vector<std::string> VLDPanelStates::nuDrawingsNameStrings() {
    return kPanelNewDrawingsMenuTable.localizedNames();
}

std::optional<std::string> VLDPanelStates::positionNewDrawingsName(std::int32_t code, bool localize) {
    return kPanelPositionTable.name(code, localize);
}

// An unknown text gives the top-left position. The stored fields call this with localize false.
std::int32_t VLDPanelStates::positionNewDrawingsFromString(std::string_view text, bool localize) {
    return panelCode(kPanelPositionTable.fromString(text, localize));
}

// All three positions are offered, so storing and the menu share one table here.
std::vector<std::string> VLDPanelStates::positionNewDrawingsNameStrings() {
    return kPanelPositionTable.localizedNames();
}

std::optional<std::string> VLDPanelStates::moveImageName(std::int32_t code, bool localize) {
    return kMoveImageTable.name(code, localize);
}

// An unknown text gives the live graphic, the table's fallback.
std::int32_t VLDPanelStates::moveImageFromString(std::string_view text, bool localize) {
    return panelCode(kMoveImageTable.fromString(text, localize));
}

// Offers all seven effects, the fallback included.
std::vector<std::string> VLDPanelStates::moveImageNameStrings() {
    return kMoveImageTable.localizedNames();
}

std::optional<std::string> VLDPanelStates::performAtDoubleClickName(std::int32_t code, bool localize) {
    return kDoubleClickTable.name(code, localize);
}

// An unknown text gives the text action, not "Nothing".
std::int32_t VLDPanelStates::performAtDoubleClickFromString(std::string_view text, bool localize) {
    return panelCode(kDoubleClickTable.fromString(text, localize));
}

std::vector<std::string> VLDPanelStates::performAtDoubleClickNameStrings() {
    return kDoubleClickTable.localizedNames();
}

// Builds a new record on each call, with the defaults and then the stored values over them. The
// result is never null: without application hooks, or when what they hold is no dictionary, it is
// the plain default record. Changes made to it do not reach the records of other calls.
platform::Ref<VLDPanelStates> VLDPanelStates::storedRecord() {
    platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    // The stored value is kept in a local for the length of the load, which reads through pointers
    // into its dictionary.
    if (const VLDAppHooks* app = appHooks())
        if (const platform::PlistValue stored = app->storedPanelStates(); stored.isDictionary())
            record->loadPropertyListRepresentation(stored);
    return record;
}
