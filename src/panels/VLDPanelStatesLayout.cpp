/*
 * Converts the panel record to and from a property list, with one sub-dictionary per palette. A
 * single table drives writing, reading and the layout that hides palettes, so a row's flags decide
 * what is stored and, for most entries, what is taken back. Control sets, divider slots and fine
 * scales sit beside the palettes at the top level and are written only when not empty. Loading
 * works on the record in place: an absent entry leaves the current value, and a value that fails
 * its check is passed over, except that any "Visible" other than "YES" hides the palette.
 */
#include "panels/VLDPanelStates.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDGeometryPlists.h"
#include "panels/VLDTransferPalette.h"
#include "preferences/VLDStateValues.h"

#include <fmt/format.h>

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

using Record = VLDPanelStates;

// What a panel's sub-dictionary carries beyond "Visible" and "TopLeft".
enum Extra { kNoExtra, kMorphDisclosures, kTransferExtras, kNumberOfSides };

// One palette's row: its key in the layout, its index into panels, and which optional entries it
// carries. The table fills rows by position, so a field added anywhere but at the end shifts the
// values of the rows that set later fields.
struct LayoutKeys {
    std::string_view key;
    Record::Panel panel;
    // Key for the panel's form; empty means the form is neither written nor read.
    std::string_view formKey = {};
    // Gates the height both when writing and when reading.
    bool height = false;
    // Gates only the writer: the loader takes an "Order" entry for any palette that has one.
    bool order = true;
    // Covers the tab kept under "TabView". The Transfer row leaves this false because its tab goes
    // under a key of its own, chosen through extra.
    bool tab = false;
    // The order of these palettes is written even while they are hidden.
    bool orderAlways = false;
    // Hiding every palette names this panel.
    bool hidden = true;
    // Picks the additional entries; for the morph and stellate rows they come from fields of the
    // whole record and not from the panel's state.
    Extra extra = kNoExtra;
};

// In the order the writer adds them; the free transform panel's form keeps the colour and style panel's
// key name, as files have always had it.
const LayoutKeys kLayoutKeys[] = {
    {"Annotation", Record::kAnnotatePanel, {}, true},
    {"Arrow", Record::kArrowsPanel, "arrowPanelForm", true, true, true},
    {"GridRef", Record::kGridRefPanel, "gridRefPanelForm", true},
    {"Blend", Record::kBlendPanel, {}, true},
    {"ColorAndStyle", Record::kStylePanel, "stylePanelForm", true},
    {"FreeTransform", Record::kFreeTransformPanel, "stylePanelForm", true, true, false, false, false},
    {"ColorPicker", Record::kColorPanel},
    {"Connector", Record::kConnectorPanel, {}, true},
    {"Dashes", Record::kDashesPanel, "dashesPanelForm", true},
    {"CrossOver", Record::kCrossOverPanel, "crossOverPanelForm", true},
    {"Transfer", Record::kTransferPanel, "transferPanelForm", true, true, false, false, true,
     kTransferExtras},
    {"Walls", Record::kWallsPanel, "wallsPanelForm", true, true, true},
    {"Dimension", Record::kDimensionPanel, {}, true, true, true},
    {"Font", Record::kFontPanel},
    {"GradientFill", Record::kGradientFillPanel, "gradientFillPanelForm", true, true, true},
    {"Paragraph", Record::kParagraphPanel, "paragraphPanelForm", true},
    {"Tab", Record::kTabPanel, "tabPanelForm", true},
    {"Morph", Record::kTransMorphPanel, {}, false, true, false, false, false, kMorphDisclosures},
    {"Grid", Record::kGridPanel, {}, true, true, true},
    {"GInspector", Record::kGInspectorPanel, {}, true, true, false, false, false},
    {"PageSetup", Record::kPrintInfoPanel, {}, true},
    {"PageLayout", Record::kPagesPanel, {}, true},
    {"Pattern", Record::kPatternPanel, {}, true},
    {"Brush", Record::kBrushesPanel, {}, true},
    {"Hatch", Record::kHatchPanel, {}, true, true, true},
    {"Ruler", Record::kRulerPanel, {}, true},
    {"Scale", Record::kScalePanel, {}, true, true, false, true},
    {"FineScale", Record::kFineScalePalette, {}, true, true, false, true, false},
    {"Selection", Record::kSelectionTools, {}, false, true, false, true},
    {"Shadow", Record::kShadowPanel, "shadowPanelForm", true, true, true},
    {"Spell", Record::kSpellingPanel, {}, false, false},
    {"Tablet", Record::kTabletPanel, {}, true},
    {"ToolsMain", Record::kToolPanel},
    {"ToolsCharting", Record::kChartPanel},
    {"ToolsMath", Record::kMathPanel},
    {"ToolsStellate", Record::kStellatePanel, {}, false, true, false, false, true, kNumberOfSides},
    {"ToolsTechnical", Record::kTechPanel},
    {"Zoom", Record::kZoomPanel},
    {"Arrange", Record::kArrangePalette, {}, false, true, true},
};

// These keys are the stored format: with one renamed, layouts already written would no longer have
// that entry found.
constexpr std::string_view kVisibleKey = "Visible";
constexpr std::string_view kTopLeftKey = "TopLeft";
constexpr std::string_view kHeightKey = "Height";
constexpr std::string_view kOrderKey = "Order";
constexpr std::string_view kTabKey = "TabView";
constexpr std::string_view kMorphKey = "morphPanelDisclosures";
constexpr std::string_view kTransferTabKey = "transferTabview";
constexpr std::string_view kPanelStatesLayoutTransferInspectingKey = "transferInspecting";
constexpr std::string_view kSidesKey = "NumberOfSides";
constexpr std::string_view kPanelStatesLayoutControlSetsKey = "PanelControlSets";
constexpr std::string_view kPanelStatesLayoutDividerSlotsKey = "PanelDividerSlots";
constexpr std::string_view kPanelStatesLayoutFineScalesKey = "FineScales";

void set(PlistDictionary& list, std::string_view key, PlistValue value) {
    list.set(std::string(key), std::move(value));
}

// A stored number: a decimal string as written, or a number; anything else is missing.
bool isNumberText(const PlistValue* value) {
    // Takes a pointer so that the result of a failed find can be passed straight in; null counts
    // as missing.
    return value && (value->isString() || value->isNumber());
}

// Checks a stored corner before it is converted: both coordinates must be numbers or strings, and
// within the range isLayoutCorner allows.
bool finitePoint(const PlistValue& point) {
    if (!point.isDictionary())
        return false;
    const PlistValue& x = point["X"];
    const PlistValue& y = point["Y"];
    return isNumberText(&x) && isNumberText(&y) &&
           VLDPanelStates::isLayoutCorner({x.doubleValue(), y.doubleValue()});
}

} // namespace

// Bounds both coordinates on either side of zero. A NaN fails because every comparison with it is
// false, and an infinity exceeds the limit, so neither can become a window position.
bool VLDPanelStates::isLayoutCorner(platform::Point corner) {
    return std::abs(corner.x) <= kMaxLayoutCoordinate && std::abs(corner.y) <= kMaxLayoutCoordinate;
}

PlistValue VLDPanelStates::propertyListPalettesLayout() const {
    PlistDictionary layout;
    if (!controlSets.empty())
        set(layout, kPanelStatesLayoutControlSetsKey, PlistValue::array(controlSets));
    if (!dividerSlots.empty())
        set(layout, kPanelStatesLayoutDividerSlotsKey, PlistValue::array(dividerSlots));
    if (!fineScales.empty())
        set(layout, kPanelStatesLayoutFineScalesKey, PlistValue::dictionary(fineScales));
    // Each palette in the table gets a sub-dictionary, hidden or not, so its position outlives
    // being closed.
    for (const LayoutKeys& keys : kLayoutKeys) {
        const PanelState& state = panels[keys.panel];
        PlistDictionary sub;
        set(sub, kVisibleKey, yesNoPropertyValue(state.visible));
        set(sub, kTopLeftKey, pointToPropertyList(state.topLeft));
        // A form without a name is left out, and a later load then keeps whatever form the record
        // has.
        if (!keys.formKey.empty())
            if (const std::optional<std::string> name = VLDPanel::nameWithPanelForm(state.form))
                set(sub, keys.formKey, PlistValue::string(*name));
        // Zero stands for full height and is expressed by leaving the entry out. Other heights are
        // written with six decimals, so 312.5 becomes "312.500000".
        if (keys.height && state.height != 0)
            set(sub, kHeightKey, PlistValue::string(fmt::format("{:f}", state.height)));
        // A hidden palette has no place in the window order, so its entry is dropped unless the
        // row asks for it, as Scale, FineScale and Selection do.
        if (keys.order && (state.visible || keys.orderAlways))
            set(sub, kOrderKey, decimalStateValue(state.windowOrder));
        if (keys.tab)
            set(sub, kTabKey, decimalStateValue(state.tab));
        switch (keys.extra) {
        case kMorphDisclosures:
            set(sub, kMorphKey, decimalStateValue(transMorphDisclosures));
            break;
        // The tab comes from the same state field as other panels' tabs; only the key differs.
        case kTransferExtras:
            set(sub, kTransferTabKey, decimalStateValue(state.tab));
            if (const std::optional<std::string> mode =
                    VLDTransferPalette::nameFromInspectingTransfer(transferInspecting, false))
                set(sub, kPanelStatesLayoutTransferInspectingKey, PlistValue::string(*mode));
            break;
        // Written as an integer, unlike the decimal state values above; the loader accepts either.
        case kNumberOfSides:
            set(sub, kSidesKey, PlistValue::integer(stellateSides));
            break;
        case kNoExtra:
            break;
        }
        set(layout, keys.key, PlistValue::dictionary(std::move(sub)));
    }
    return PlistValue::dictionary(std::move(layout));
}

// Anything but a dictionary leaves the record untouched. Palettes are handled independently, so a
// malformed sub-dictionary skips that palette alone.
void VLDPanelStates::loadPropertyListPalettesLayout(const PlistValue& layout) {
    if (!layout.isDictionary())
        return;
    const PlistDictionary& stored = *layout.asDictionary();
    // A stored array replaces the present one as a whole; nothing is merged.
    if (const PlistValue* sets = stored.find(kPanelStatesLayoutControlSetsKey); sets && sets->isArray())
        controlSets = *sets->asArray();
    if (const PlistValue* slots = stored.find(kPanelStatesLayoutDividerSlotsKey); slots && slots->isArray())
        dividerSlots = *slots->asArray();
    if (const PlistValue* scales = stored.find(kPanelStatesLayoutFineScalesKey);
        scales && scales->isDictionary())
        fineScales = *scales->asDictionary();
    for (const LayoutKeys& keys : kLayoutKeys) {
        const PlistValue* found = stored.find(keys.key);
        if (!found || !found->isDictionary())
            continue;
        const PlistDictionary& sub = *found->asDictionary();
        PanelState& state = panels[keys.panel];
        if (const PlistValue* form = keys.formKey.empty() ? nullptr : sub.find(keys.formKey);
            form && form->isString())
            state.form = VLDPanel::panelFormWithName(form->stringValue());
        // Only the exact string "YES" shows a palette. "yes", a boolean or a number hides it,
        // while a missing entry keeps the current visibility.
        if (const PlistValue* visible = sub.find(kVisibleKey))
            state.visible = visible->isString() && visible->stringValue() == "YES";
        if (const PlistValue* origin = sub.find(kTopLeftKey); origin && finitePoint(*origin))
            state.topLeft = pointFromPropertyList(*origin);
        // A height must also pass isLayoutHeight. Of those that do, 0.5 becomes 0, meaning full
        // height, and 240 is kept.
        if (const PlistValue* height = sub.find(kHeightKey); keys.height && isNumberText(height)) {
            const double value = height->doubleValue();
            // No window is less than a point tall: such a height is a full one.
            if (isLayoutHeight(value))
                state.height = value < 1 ? 0 : value;
        }
        if (const PlistValue* order = sub.find(kOrderKey); isNumberText(order))
            state.windowOrder = int32StateValue(*order);
        // Chooses the key the writer used, so the Transfer palette's tab lands in the same field
        // as the others'.
        const std::string_view tabKey = keys.extra == kTransferExtras ? kTransferTabKey : kTabKey;
        // A negative tab is ignored and the present one stays.
        if (const PlistValue* tab = sub.find(tabKey);
            (keys.tab || keys.extra == kTransferExtras) && isNumberText(tab) && int32StateValue(*tab) >= 0)
            state.tab = int32StateValue(*tab);
        if (const PlistValue* disclosures = sub.find(kMorphKey);
            keys.extra == kMorphDisclosures && isNumberText(disclosures))
            transMorphDisclosures = int32StateValue(*disclosures);
        if (const PlistValue* mode = sub.find(kPanelStatesLayoutTransferInspectingKey);
            keys.extra == kTransferExtras && mode && mode->isString())
            transferInspecting = VLDTransferPalette::inspectingTransferFromName(mode->stringValue(), false);
        if (const PlistValue* sides = sub.find(kSidesKey);
            keys.extra == kNumberOfSides && isNumberText(sides))
            stellateSides = int32StateValue(*sides);
        // Runs after "Order" is read, so visibility wins: a hidden Scale palette stored with order
        // 3 still ends at -1.
        if (!state.visible)
            state.windowOrder = -1;
    }
}

// Built on first use and then shared for the life of the program. Each entry holds only "Visible",
// so loading this layout hides those palettes and sets their order to -1 but keeps their
// positions, heights and forms. FreeTransform, Morph, GInspector and FineScale are left out and
// stay as they are.
const PlistValue& VLDPanelStates::dictionaryWithPalettesHidden() {
    static const PlistValue hidden = [] {
        PlistDictionary layout;
        for (const LayoutKeys& keys : kLayoutKeys) {
            if (!keys.hidden)
                continue;
            PlistDictionary sub;
            set(sub, kVisibleKey, PlistValue::string("NO"));
            set(layout, keys.key, PlistValue::dictionary(std::move(sub)));
        }
        return PlistValue::dictionary(std::move(layout));
    }();
    return hidden;
}
