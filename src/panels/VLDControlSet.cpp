/*
 * Maps panel families and rows between numeric tags and fixed names, and lays out, titles and
 * stores the rows of a panel form. Storing runs through one table, storedFields, whose palette and
 * row entries turn tags into names on the way out and names back into tags on the way in. Layout
 * is a chain: the caller passes a point, the row places its views around it by its own virtual
 * heightControlSet, and the point returned is where the next row starts, further down. Views are
 * bare pointers; a null one is not placed and counts as height 0.
 */
#include "panels/VLDControlSet.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include <array>
#include <charconv>
#include <limits>

using platform::PlistValue;
using platform::Point;

namespace {

// Keys of the stored form. Changing even one letter makes forms already written look as if the key
// were absent, and loading then leaves that property as it was.
constexpr std::string_view kIncludeKey = "IncludeParameter";
constexpr std::string_view kSlotKey = "PanelSlot";
constexpr std::string_view kPaletteKey = "PalettName";
constexpr std::string_view kRowKey = "ParameterName";
// Room a label leaves above a table row's bottom edge.
constexpr double kTableLabelLift = 3;
// The gap between the add and delete buttons of a table row.
constexpr double kTableButtonGap = 1;

// Pairs a family's number in memory with its name in stored forms. The number may change as long
// as the name stays; a changed name no longer matches older forms.
struct TagName {
    std::int32_t tag;
    std::string_view name;
};

// Searched from the front in both directions, so a tag or name entered twice would resolve to its
// first entry. kNoPaletteTag (100000) has no entry, which is why a set without a family gets no
// name.
constexpr TagName kPaletteNames[] = {
    {200000, "ColorAndStylePalette"}, {300000, "DashesPalette"},        {400000, "ArrowsPalette"},
    {500000, "GradientFillPalette"},  {600000, "ParagraphPalette"},     {700000, "GridRefPalette"},
    {800000, "WallSpecPalette"},      {900000, "FreeTransformPalette"}, {1000000, "ShadowPalette"},
    {1100000, "TransferPalette"},     {1200000, "CrossOverPalette"},    {1300000, "TabsPalette"},
};

// The rows of one family: base + first, base + first + 1, ...; an empty name is a number without a row.
struct RowFamily {
    // Not necessarily a tag of the palette table: 100000 and 10000030 are row bases without an
    // entry there, so a row's family cannot be worked out from its number.
    std::int32_t base;
    // Offset of the first name: with base 900000 and first 5, the names start at 900005.
    std::int32_t first;
    // Position gives the number, so inserting or removing a name shifts the later ones in its
    // family. A retired row is better replaced by an empty string, which keeps its place.
    std::initializer_list<std::string_view> names;
};

const std::array<RowFamily, 12>& rowFamilies() {
    // An initializer_list only refers to its elements. Written as nested braces in this static's
    // own initializer, the element arrays live as long as the static; lists filled in from a
    // function's locals would dangle. The families need not be in ascending order, since lookups
    // walk the whole table.
    static const std::array<RowFamily, 12> families = {{
        {100000,
         1,
         {"FillColorAndStylePalette", "LineColorAndStylePalette", "WidthSliderColorAndStylePalette",
          "WindingColorAndStylePalette", "JoinColorAndStylePalette", "CapColorAndStylePalette",
          "PositionColorAndStylePalette", "WidthTextColorAndStylePalette",
          "MiterLimitSliderColorAndStylePalette", "MiterLimitTextColorAndStylePalette"}},
        {300000,
         1,
         {"DashDashesPalette", "DashLengthDashesPalette", "DashSpaceDashesPalette", "DashesDashesPalette",
          "SequenceDashesPalette", "DashStartDashesPalette", "DashLengthTextDashesPalette",
          "DashSpaceTextDashesPalette", "DashesDashStartTextControlSetTag", "DashNameDashesPalette",
          "DashSequenceStepperDashesPalette", "DashCountStepperDashesPalette"}},
        {400000,
         1,
         {"StartCheckboxArrowPalette", "EndCheckboxArrowPalette", "OffsetSliderArrowPalette",
          "FormPopupArrowPalette", "SizeSliderArrowPalette", "AngleSliderArrowPalette",
          "FromCurveCheckboxArrowPalette", "FillCheckboxAndColorArrowPalette",
          "LineCheckboxAndColorArrowPalette", "LineWidthSliderArrowPalette", "JoinPopupArrowPalette",
          "EachSegmentCheckboxArrowPalette", "OffsetTextArrowPalette", "SizeTextArrowPalette",
          "AngleTextArrowPalette", "LineWidthTextArrowPalette"}},
        {500000,
         1,
         {"EffectPopupGFPalette",
          "OutsideColorGFPalette",
          "InsideColorGFPalette",
          "IntermediatePopupGFPalette",
          "IntermediateColorGFPalette",
          "TransitionSliderGFPalette",
          "TransitionTextGFPalette",
          "TransitionPlusButtonGFPalette",
          "TransitionMinusButtonGFPalette",
          "TransitionEvenButtonGFPalette",
          "StepsSliderGFPalette",
          "StepsTextGFPalette",
          "OverlapSliderGFPalette",
          "OverlapTextGFPalette",
          "DirectionSliderGFPalette",
          "DirectionTextGFPalette",
          "RadiusSliderGFPalette",
          "RadiusTextGFPalette",
          "SymmetrySliderGFPalette",
          "SymmetryTextGFPalette",
          "ConvergencePopupGFPalette",
          "StartSliderGFPalette",
          "StartTextGFPalette",
          "FinishSliderGFPalette",
          "FinishTextGFPalette",
          "CompositePopupGFPalette",
          "PercentSliderGFPalette",
          "PercentTextGFPalette",
          "BurstPopupGFPalette"}},
        {600000,
         1,
         {"AlignPopupPGPalette", "SpaceTextPGPalette", "FirstTextPGPalette", "BodyTextPGPalette",
          "RightTextPGPalette", "OverTextPGPalette", "UnderTextPGPalette", "SpaceSliderPGPalette",
          "FirstSliderPGPalette", "BodySliderPGPalette", "RightSliderPGPalette", "OverSliderPGPalette",
          "UnderSliderPGPalette"}},
        {700000,
         1,
         {"PositionPopupGRFPalette", "AcrossSliderGRFPalette", "DownSliderGRFPalette", "AcrossTextGRFPalette",
          "DownTextGRFPalette"}},
        {800000,
         1,
         {"WallThicknessTextGRFPalette", "", "StartWallMatchPopupGRFPalette", "NodeWallMatchPopupGRFPalette",
          "EndWallMatchPopupGRFPalette", "WallMiterLimitSliderGRFPalette", "WallMiterLimitTextGRFPalette",
          "WallDimensionPopupGRFPalette", "WallAutoJointCheckboxGRFPalette",
          "StartLeftWallMatePopupGRFPalette", "EndLeftWallMatePopupGRFPalette",
          "EndRightWallMatePopupGRFPalette", "StartRightWallMatePopupGRFPalette"}},
        {900000,
         5,
         {"RotateSliderFTPalette", "RotateTextFTPalette", "ScaleSliderFTPalette", "ScaleTextFTPalette",
          "M11SliderFTPalette", "M11TextFTPalette", "M12SliderFTPalette", "M12TextFTPalette",
          "M21SliderFTPalette", "M21TextFTPalette", "M22SliderFTPalette", "M22TextFTPalette",
          "StandardFlipFTPalette"}},
        {1000000,
         1,
         {"ShadowTargetPopupSPalette",
          "ShadowMethodPopupButtonSPalette",
          "NamedShadowsPopupButtonSPalette",
          "ShadowOnCheckboxSPalette",
          "ShadowAffineCheckboxSPalette",
          "ShadowColorColorWellSPalette",
          "ShadowHeightSliderSPalette",
          "ShadowHeightTextFieldSPalette",
          "ShadowAngleSliderSPalette",
          "ShadowAngleTextFieldSPalette",
          "ShadowBlurRadiusSliderSPalette",
          "ShadowBlurRadiusTextFieldSPalette",
          "BloomPercentSliderSPalette",
          "BloomPercentTextFieldSPalette",
          "EdgePercentSliderSPalette",
          "EdgePercentTextFieldSPalette",
          "LinewidthOverlapSliderSPalette",
          "LinewidthOverlapTextFieldSPalette",
          "M11SliderSPalette",
          "M11TextFieldSPalette",
          "M12SliderSPalette",
          "M12TextFieldSPalette",
          "M21SliderSPalette",
          "M21TextFieldSPalette",
          "M22SliderSPalette",
          "M22TextField22",
          "PivotAngleSlider22",
          "PivotAngleTextField22",
          "PivotRadiusPercentSlider22"}},
        // The shadow family's last row was numbered ten million and thirty; stored forms keep its name.
        {10000030, 0, {"PivotRadiusPercentTextField22"}},
        {1100000,
         1,
         {"TransferUseInstructionsCheckbox", "TransferGraphicScopeCheckbox", "TransferReferencePopupButton",
          "TransferPositionPopupButton", "TransferSizePopupButton", "TransferFormatPopupButton",
          "TransferInteractionPopupButton", "TransferColorAndStyleScopeCheckbox",
          "TransferGradientScopeCheckbox", "TransferPatternScopeCheckbox", "TransferDashesScopeCheckbox",
          "TransferArrowsScopeCheckbox", "TransferShadowScopeCheckbox", "TransferAnnotationScopeCheckbox",
          "TransferDimensionScopeCheckbox", "TransferContainerPopupControl",
          "TransferCrossOverScopeCheckbox"}},
        {1200000,
         1,
         {"ActiveCrossOverCheckbox", "StyleCrossOverPopup", "DirectionCrossOverPopup",
          "IncludeOtherLayersCrossOver", "PositionCrossOverPopup", "AcrossPositionCrossOverText",
          "AcrossPositionCrossOverSlider", "LengthSizeCrossOverText", "LengthSizeCrossOverSlider",
          "HeightSizeCrossOverText", "HeightSizeCrossOverSlider"}},
    }};
    return families;
}

// The tab family follows the same numbering; kept apart only to keep the table above one screen wide.
constexpr std::string_view kTabRows[] = {
    "StopsTabsTableView",        "ShowTabsCheckbox",       "AlignTabsPopup",
    "LeaderTabsPopup",           "ShiftTabsTextField",     "ShiftTabsSlider",
    "WeightTabsTextField",       "WeightTabsSlider",       "ArrowTabsPopup",
    "RunTabsTextField",          "LeaderTabsColorWell",    "AltTabsColorWell",
    "ColorFromTextTabsCheckbox", "UseAltColorTabsCheckbox"};
// Numbers begin one above this base, so the 14 names run from 1300001 to 1300014.
constexpr std::int32_t kTabRowsBase = 1300000;

// Calls visit(tag, name) for every row in table order until it answers true.
template <typename Visit> bool visitRows(Visit visit) {
    // The number is counted, not stored: it starts at base + first and goes up by one per name.
    for (const RowFamily& family : rowFamilies()) {
        std::int32_t tag = family.base + family.first;
        for (const std::string_view name : family.names) {
            // The empty check comes first, so visit is not called for a gap and looking up an
            // empty name finds no row.
            if (!name.empty() && visit(tag, name))
                return true;
            // Counts gaps as well. In the 800000 family the second name is empty, so 800002 is
            // skipped and StartWallMatchPopupGRFPalette gets 800003.
            ++tag;
        }
    }
    for (std::size_t i = 0; i < std::size(kTabRows); ++i)
        if (visit(kTabRowsBase + 1 + static_cast<std::int32_t>(i), kTabRows[i]))
            return true;
    // Reached only when visit answered true for no row; a lookup then keeps its "not found" value.
    return false;
}

} // namespace

// Links both ways: the set keeps the label, and the label is told this set's address. That address
// is not updated later, so the set must stay where it was built for as long as the label is asked
// for its set; a copy of the set would share the label, which still points at the first.
VLDControlSet::VLDControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag)
    : label(label), palette(paletteTag), row(controlSetTag) {
    if (label)
        label->initRepresentedControlSet(this);
}

std::int64_t VLDControlSet::panelSlotControlSet() const {
    // kNoSlot is the largest signed 64-bit value and other slots come from non-negative signed
    // numbers, so the cast cannot overflow.
    return slot == kNoSlot ? -1 : static_cast<std::int64_t>(slot);
}

void VLDControlSet::setPanelSlotControlSet(std::int64_t value) {
    // All negative values collapse into kNoSlot, so -5 reads back as -1. INT64_MAX equals kNoSlot
    // and also reads back as -1.
    slot = value < 0 ? kNoSlot : static_cast<std::uint64_t>(value);
}

double VLDControlSet::heightControlSet() const {
    return heightOf(label);
}

// The point is the row's top on the label column's right edge, with y growing upward. For point
// (100, 200), height 20 and a control 16 high, the origin becomes (102.5, 182): the control spans
// 182 to 198, centred on 190, the middle of the row.
void VLDControlSet::placeControl(platform::View* control, Point point, double height) {
    if (!control)
        return;
    const platform::Size size = control->frame().size;
    control->setFrameOrigin({point.x + kXMargins / 2, point.y - height / 2 - size.height / 2});
}

Point VLDControlSet::positionWithLableTopRight(Point point) {
    // Virtual call: in a subclass this is the height of its own row, so the label is centred
    // against the control. With point (100, 200), a row 24 high and a label 60 by 16, the label
    // goes to (37.5, 180).
    const double height = heightControlSet();
    if (label) {
        const platform::Size size = label->frame().size;
        label->setFrameOrigin({point.x - size.width - kXMargins / 2, point.y - height / 2 - size.height / 2});
        // The superview is redrawn, not just the label, because the place the label moved away
        // from needs repainting too.
        if (platform::View* superview = label->superview())
            superview->setNeedsDisplay(true);
    }
    // x is passed on unchanged, which keeps the label columns of successive rows aligned.
    return {point.x, point.y - (height + kYMargins)};
}

// A row without kind words shows the bare label text, with no trailing space. A label "Width" with
// the word "Slider" gives "Width Slider".
std::string VLDControlSet::menuTitle() const {
    const std::string text = label ? label->stringValue() : std::string();
    const std::string words = kindWords();
    return words.empty() ? text : text + " " + words;
}

std::string VLDControlSet::labelToolTip() const {
    return label ? label->toolTip() : std::string();
}

namespace {

// A stored slot: a whole decimal number of 0 up to the 32-bit range; anything else (the "-1" of a set
// without a slot, other negative numbers, numbers beyond the range, other text) means no slot.
std::optional<std::int64_t> storedSlot(const PlistValue& value) {
    const std::string_view text = value.stringValue();
    std::int64_t number = 0;
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail, as does empty
    // text. It stops quietly at the first non-digit, so "12a" is caught only by comparing end with
    // the end of the text.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size() || number < 0 ||
        number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return number;
}

} // namespace

std::span<const VLDStoredField<VLDControlSet>> VLDControlSet::storedFields() {
    using C = VLDControlSet;
    using Field = VLDStoredField<C>;
    // The lambdas capture nothing, so the table can be constexpr, and being static it outlives the
    // span returned. A property added to the set is neither written nor read until it has an entry
    // here.
    static constexpr Field fields[] = {
        Field::flag(kIncludeKey, &C::included),
        Field::custom(
            kSlotKey,
            [](const C& set, platform::PlistDictionary& list, std::string_view key) {
                // Written even without a slot, as "-1", so that loading the form clears a slot the
                // receiving set already had.
                list.set(std::string(key), PlistValue::string(std::to_string(set.panelSlotControlSet())));
            },
            [](C& set, const PlistValue& list, std::string_view key) {
                // A missing key keeps the current slot, while a key whose text is no valid slot
                // resets it to none.
                if (const PlistValue& stored = list[key]; !stored.isNull())
                    set.setPanelSlotControlSet(storedSlot(stored).value_or(-1));
            }),
        // A tag without a name is left out: reading the form back leaves that tag as it is. Any stored
        // text reads, a name of no tag as no tag.
        Field::namedCode<&C::palette>(
            kPaletteKey, [](std::int64_t tag) { return nameWithPaletteTag(static_cast<std::int32_t>(tag)); },
            [](std::string_view name) { return static_cast<std::int64_t>(paletteTagWithName(name)); }),
        Field::namedCode<&C::row>(
            kRowKey, [](std::int64_t tag) { return nameWithControlSetTag(static_cast<std::int32_t>(tag)); },
            [](std::string_view name) { return static_cast<std::int64_t>(controlSetTagWithName(name)); }),
    };
    return fields;
}

PlistValue VLDControlSet::propertyListRepresentation() const {
    platform::PlistDictionary stored;
    writeStoredFields(storedFields(), *this, stored);
    return PlistValue::dictionary(std::move(stored));
}

void VLDControlSet::loadPropertyListRepresentation(const PlistValue& dictionary) {
    // Other kinds of value, null included, leave the set untouched.
    if (dictionary.isDictionary())
        readStoredFields(storedFields(), dictionary, *this);
}

std::optional<std::string> VLDControlSet::nameWithPaletteTag(std::int32_t tag) {
    for (const TagName& entry : kPaletteNames)
        if (entry.tag == tag)
            return std::string(entry.name);
    return std::nullopt;
}

std::int32_t VLDControlSet::paletteTagWithName(std::string_view name) {
    // Exact, case-sensitive comparison; an unknown name gives kNoPaletteTag and not an error.
    for (const TagName& entry : kPaletteNames)
        if (entry.name == name)
            return entry.tag;
    return kNoPaletteTag;
}

std::optional<std::string> VLDControlSet::nameWithControlSetTag(std::int32_t tag) {
    std::optional<std::string> found;
    visitRows([&](std::int32_t rowTag, std::string_view name) {
        if (rowTag == tag)
            found = std::string(name);
        // Ends the walk at the first match; if two rows shared a number, the earlier one would
        // win.
        return found.has_value();
    });
    return found;
}

std::int32_t VLDControlSet::controlSetTagWithName(std::string_view name) {
    std::int32_t found = kNoControlSetTag;
    visitRows([&](std::int32_t rowTag, std::string_view rowName) {
        if (rowName == name)
            found = rowTag;
        // Row numbers start at 100001, so kNoControlSetTag (0) can stand for "not found yet". A
        // row numbered 0 would break this test.
        return found != kNoControlSetTag;
    });
    return found;
}

// ---- One control

VLDSingleControlSet::VLDSingleControlSet(VLDLabelControlSet* label, std::int32_t paletteTag,
                                         std::int32_t controlSetTag, platform::View* control,
                                         std::string_view word, Height height)
    : VLDControlSet(label, paletteTag, controlSetTag), view(control), word(word), height(height) {}

double VLDSingleControlSet::heightControlSet() const {
    // The choice is fixed by the subclass's constructor: check boxes, sliders and steppers take
    // the label's height, colour wells, pop-ups and text fields their own. Without a label the
    // first kind has height 0, and its control is centred on the point itself.
    return height == Height::label ? VLDControlSet::heightControlSet() : heightOf(view);
}

std::string VLDSingleControlSet::kindWords() const {
    // Looked up at each call. word is a view and not a copy, so the text passed to the constructor
    // must outlive the set; the subclasses pass literals.
    return localizedAppString(word);
}

Point VLDSingleControlSet::positionWithLableTopRight(Point point) {
    // Control and label are placed from the same point and the same virtual height, so their
    // centres line up whichever of them is taller.
    placeControl(view, point, heightControlSet());
    return VLDControlSet::positionWithLableTopRight(point);
}

Point VLDColorCheckboxControlSet::positionWithLableTopRight(Point point) {
    const double height = heightControlSet();
    placeControl(well, point, height);
    if (platform::View* box = buttonCheckboxControlSet()) {
        placeControl(box, point, height);
        // The box follows the well: label, well, box from left to right.
        const platform::Rect wellFrame = well ? well->frame() : platform::Rect{};
        // Only x changes; y keeps the centring placeControl has just set. With the label column
        // ending at 100 and a well 30 wide, the well spans 102.5 to 132.5 and the box starts at
        // 135.
        box->setFrameOrigin({platform::maxX(wellFrame) + kXMargins / 2, box->frame().origin.y});
    }
    // Goes straight to the base class. The inherited single-control version would place the box
    // beside the label column again, on top of the well.
    return VLDControlSet::positionWithLableTopRight(point);
}

std::string VLDColorCheckboxControlSet::kindWords() const {
    // The words come in the order check box, colour well, although the well stands to the left on
    // screen.
    return VLDCheckboxControlSet::kindWords() + " " + localizedAppString("Colorwell");
}

// ---- Table

double VLDTableViewControlSet::heightControlSet() const {
    // From top to bottom: gap, table, gap, buttons. A table 100 high with an add button 20 high
    // gives 8 + 100 + 5 + 20 = 133. The delete button is not measured, so it is expected to be no
    // higher than the add button.
    return kTopTableGap + heightOf(table) + kButtonTableGap + heightOf(add);
}

Point VLDTableViewControlSet::positionWithLableTopRight(Point point) {
    const double height = heightControlSet();
    const auto place = [](platform::View* view, Point origin) {
        if (!view)
            return;
        view->setFrameOrigin(origin);
        if (platform::View* superview = view->superview())
            superview->setNeedsDisplay(true);
    };
    // The base layout is not used because it would centre the label on the whole row. Here the
    // label's bottom stands 3 above the row's bottom, level with the buttons.
    if (VLDLabelControlSet* label = labelControlSet())
        place(label,
              {point.x - label->frame().size.width - kXMargins / 2, point.y - height + kTableLabelLift});
    // x is fixed and ignores the label column, so the table also runs below the label area. With
    // the point's y at 300 and the heights above, the table spans 192 to 292 and the add button
    // 167 to 187, which leaves the gap of 5.
    place(table, {kTableLeft, point.y - heightOf(table) - kTopTableGap});
    place(add, {point.x + kXMargins / 2, point.y - height});
    // The delete button is positioned from the add button's frame, so the add button has to be
    // placed first. Without an add button, the delete button stays where it is.
    if (add)
        place(remove, {platform::maxX(add->frame()) + kTableButtonGap, point.y - height});
    return {point.x, point.y - (height + kYMargins)};
}

std::string VLDTableViewControlSet::kindWords() const {
    return localizedAppString("Table");
}
