/*
 * Holds the process-wide default properties for text bubbles and drives the sheet that edits them
 * on a sample bubble. runTxtBubblesSheet loads the sample from the default and keeps that default
 * for Cancel. The menu and button actions edit the sample, mark it changed and refresh the state
 * the sheet shows; without a sample they do nothing. OK makes the sample's properties the new
 * default and records them in the application state, while Cancel puts the kept default back.
 * Restoring the factory default takes effect at once, before OK.
 */
#include "preferences/VLDTxtBubblesPrefController.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDTabs.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDBezier.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/RichText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

using platform::Color;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The factory text's one tab stop and its default tab interval.
constexpr double kFactoryTab = 36;
constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
// The sample's tip in the preview, whatever the default's.
constexpr double kPreviewBaseWidthFract = 0.058;
constexpr double kPreviewLengthFract = 0.22;
constexpr double kPreviewAcrossFract = 0.2;
constexpr double kPreviewDownFract = 1.0;
constexpr double kPreviewAngle = 25;
// The dash pop-up's pictures: a line this long, the Dash item's dashed 3 and 3; patterns whose longest
// period is this short get none.
constexpr double kLinePictureLength = 40;
constexpr double kDottedPictureLength = 3;
constexpr double kShortestPicturedDash = 0.01;
// Pattern lengths Dash gives a pattern that has none.
constexpr double kPlainDashLength = 10;
// The sizes the size pop-up offers.
constexpr int kFontSizes[] = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72};

// One value for the whole process, made on first use. Empty means that no default has been read or
// set since the start or the last clearing, and the next getDefaultTxtBubbleProperties then reads
// the application state.
std::optional<PlistValue>& keptDefaults() {
    static std::optional<PlistValue> kept;
    return kept;
}

// A stored number, as the bubble's readers take it: a number, or a string that is one whole.
std::optional<double> storedNumber(const PlistValue& value) {
    if (value.isNumber())
        return value.doubleValue();
    if (!value.isString())
        return std::nullopt;
    const std::string_view text = value.stringValue();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up: "12" gives 12, while "12pt", " 12" and an empty text give
    // nothing, since from_chars skips no leading spaces.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Drops a numeric entry that is no number; holds one that is to 0…limit.
void clampStoredNumber(platform::PlistDictionary& dictionary, std::string_view key, double limit) {
    const PlistValue* value = dictionary.find(key);
    if (!value)
        return;
    const std::optional<double> number = storedNumber(*value);
    // from_chars also accepts "inf" and "nan", so a parsed number still has to be tested for being
    // finite; a NaN would pass through std::clamp unchanged.
    if (!number || !std::isfinite(*number)) {
        dictionary.remove(key);
        return;
    }
    // The entry is rewritten only when the limit moved it, so a value in range keeps its stored
    // form. With a limit of 100, 250 is replaced by the string "100" and -3 by "0".
    const double held = std::clamp(*number, 0.0, limit);
    if (held != *number)
        dictionary.set(std::string(key), PlistValue::string(fmt::format("{:.12g}", held)));
}

// Factor from points to the given unit: multiply to show a width, divide to get back to points. 36
// points are 36 / 72 = 0.5 inches or 36 * 25.4 / 72 = 12.7 mm. Units other than inches and
// millimetres count as points.
double unitsPerPoint(std::int32_t units) {
    if (units == VLDUnits::kInches)
        return 1 / kPointsPerInch;
    if (units == VLDUnits::kMillimeters)
        return kMillimetresPerInch / kPointsPerInch;
    return 1;
}

// The three kinds a dropped graphic is told apart by.
enum class DroppedKind { unknown, pathOrBubble, textArea, other };

// The kind of a dropped graphic's class, asked of the registry: what was dropped comes from another
// process, so nothing is made of it to tell its kind.
DroppedKind droppedKindOfClass(std::string_view className) {
    // The questions below are answered from the registry by class name, so the shape and text
    // classes are registered before the first one is asked.
    registerShapeGraphicClasses();
    registerTextGraphicClasses();
    if (!VLDArchiveClassRegistry::isGraphicClass(className))
        return DroppedKind::unknown;
    // The first match decides: a class that counts both as a path or bubble and as a text area is
    // treated as the former, and its whole property list is then loaded.
    if (VLDArchiveClassRegistry::isGraphicClassOfKind(className, VLDBezier::kClassName) ||
        VLDArchiveClassRegistry::isGraphicClassOfKind(className, VLDTextBubble::kKindName))
        return DroppedKind::pathOrBubble;
    if (VLDArchiveClassRegistry::isGraphicClassOfKind(className, VLDTextArea::kClassName))
        return DroppedKind::textArea;
    return DroppedKind::other;
}

VLDTxtBubblesPrefController::MenuItem item(std::string title, std::int64_t tag) {
    VLDTxtBubblesPrefController::MenuItem made;
    made.title = std::move(title);
    made.tag = tag;
    return made;
}

VLDTxtBubblesPrefController::MenuItem separator() {
    VLDTxtBubblesPrefController::MenuItem made;
    made.separator = true;
    return made;
}

} // namespace

// ---- The default

PlistValue getDefaultTxtBubbleProperties() {
    // The first call settles the default and keeps it; later calls return the kept value without
    // asking the application state again, until it is cleared or replaced.
    std::optional<PlistValue>& kept = keptDefaults();
    if (kept)
        return *kept;
    PlistValue stored;
    if (const VLDAppHooks* hooks = appHooks())
        stored = VLDTxtBubblesPrefController::sanitizedTxtBubbleProperties(
            hooks->appStateObjectForKey(VLDTxtBubblesPrefController::kDefaultsStateKey));
    // Without hooks, or when the stored entry is no dictionary, stored is no dictionary either and
    // the factory default is kept instead. It is held in memory here and not recorded in the
    // application state.
    kept = stored.isDictionary() ? stored : VLDTxtBubblesPrefController::factoryTxtBubblesProperties();
    return *kept;
}

// Returns what is kept and nothing more: unlike getDefaultTxtBubbleProperties it neither reads the
// application state nor builds the factory default, so the result is an empty value before the
// first read.
PlistValue txtBubblesDefaultProperties() {
    const std::optional<PlistValue>& kept = keptDefaults();
    return kept ? *kept : PlistValue();
}

// A value that is no dictionary forgets the kept default instead of replacing it, so the next
// getDefaultTxtBubbleProperties reads the application state again.
void setTxtBubblesDefaultProperties(PlistValue properties) {
    if (properties.isDictionary())
        keptDefaults() = std::move(properties);
    else
        keptDefaults().reset();
}

void clearDefaultTxtBubbleProperties() {
    keptDefaults().reset();
}

// Cleans a copy of properties that come from the application state or from a dropped graphic, and
// returns an empty value when they are no dictionary. Entries not named here pass through as they
// are.
PlistValue VLDTxtBubblesPrefController::sanitizedTxtBubbleProperties(const PlistValue& stored) {
    if (!stored.isDictionary())
        return {};
    PlistValue clean = stored;
    platform::PlistDictionary& entries = *clean.mutableDictionary();
    // These six are dropped when they are not numbers, but they get no limits: "abc" is removed,
    // while an angle of 400 stays. The radius and the line width below are also held to a range.
    for (const std::string_view key : {"PositionAcrossFract", "PositionFractDown", "BaseWidthFract",
                                       "LengthFractTip", "AngleFromNormal", "AngleBendDegrees"})
        if (const PlistValue* value = entries.find(key); value && !storedNumber(*value))
            entries.remove(key);
    clampStoredNumber(entries, "RadiusTextBubble", kMaxCornerRadius);
    // The style may be a nested dictionary, whose line width is then limited, or a string, which
    // is kept without looking into it. Other kinds of value are removed.
    if (PlistValue* style = entries.find("GraphicStyle")) {
        if (style->isDictionary())
            clampStoredNumber(*style->mutableDictionary(), "LineWidth", kMaxLineWidth);
        else if (!style->isString())
            entries.remove("GraphicStyle");
    }
    return clean;
}

// Sets up a real rectangle bubble and returns its own property list, so the factory default has
// the form that a bubble writes and loadTxtBubbles can load it like a stored one.
PlistValue VLDTxtBubblesPrefController::factoryTxtBubblesProperties() {
    const Ref<VLDRectangleTextBubble> bubble = platform::make<VLDRectangleTextBubble>();
    bubble->loadNullProperties();
    const Ref<platform::MutableParagraphStyle> paragraph = platform::make<platform::MutableParagraphStyle>();
    paragraph->setAlignment(platform::TextAlignment::left);
    paragraph->setFirstLineHeadIndent(0);
    paragraph->setHeadIndent(0);
    paragraph->setTailIndent(0);
    paragraph->setParagraphSpacing(0);
    paragraph->setLineSpacing(0);
    paragraph->setTabStops({platform::TextTab(platform::TextTabType::leftTab, kFactoryTab)});
    paragraph->setDefaultTabInterval(kFactoryTab);
    TextAttributes attributes = newTextStyleAttributes();
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(paragraph));
    bubble->setVLDContents(platform::make<platform::AttributedString>(
        std::string_view(localizedAppString("Enter Text")), attributes));
    // One tab set over the whole text: interval 36 and one left stop at 36.
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    tabs->setDefaultLengthTab(kFactoryTab);
    // The range is measured on the contents, so the text has to be set first. Its length depends
    // on the translation of "Enter Text" and cannot be a fixed number.
    tabs->setRangeTab(platform::makeRange(0, bubble->vldContents()->length()));
    bubble->setTabs({tabs});

    // The bubble hands out its style as a const object. To change it, the style is copied into a
    // mutable one, edited, and set back as a new VLDGraphicStyle; the line and fill actions below
    // follow the same steps.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*bubble->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(Color::calibratedRGB(0.76863, 1.0, 0.72157));
    style->setDrawsLine(true);
    style->setLineColor(Color::calibratedRGB(0, 0, 0));
    style->setLineWidth(2.0);
    style->setLineCapStyle(static_cast<unsigned>(platform::LineCapStyle::round));
    style->setLineJoinStyle(static_cast<unsigned>(platform::LineJoinStyle::round));
    style->setStrokePosition(kStrokePositionFront);
    bubble->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    bubble->setBaseWidthFractTip(0.1);
    bubble->setLengthFractTip(0.25);
    bubble->setPositionAcrossFractTip(0.3);
    bubble->setPositionDownFractTip(1.0);
    bubble->setAngleFromNormalDegreesTip(25);
    bubble->setAngleBendDegreesTip(0);
    bubble->setRadiusTextBubble(10);
    // Called once the tip values above are in place; loadTxtBubbles keeps the same order when it
    // gives the sample its preview tip.
    bubble->updateEdgeForTip();
    return bubble->propertyListRepresentation();
}

// The presence of the key is what counts, not its value, so even an entry of "NO" would mark the
// properties as modified. okTxtBubblesAction adds the key when it stores a changed sample.
bool VLDTxtBubblesPrefController::userModifiedTextBubblesProperties(const PlistValue& properties) {
    return properties.isDictionary() && properties.asDictionary()->contains(kUserModifiedKey);
}

// The titles are data as well as labels: weightTitleInPoints parses them back into widths, both to
// find the current item and to apply a chosen one. They therefore have to stay plain numbers in
// their own unit. Units other than inches and millimetres get the point list. The lists are
// static, so the returned reference stays valid.
const std::vector<std::string>&
VLDTxtBubblesPrefController::lineWeightTitlesForUnits(std::int32_t unitsIndex) {
    static const std::vector<std::string> inches = {".005", ".010", ".015", ".020", ".025", ".050",
                                                    ".075", ".100", ".125", ".140", ".200"};
    static const std::vector<std::string> millimetres = {"0.10", "0.20", "0.35", "0.50", "0.75", "1.00",
                                                         "1.25", "1.50", "1.75", "2.00", "3.00", "5.00"};
    static const std::vector<std::string> points = {"0.25", "0.50", "1.0", "1.25", "1.50", "2.0",
                                                    "3.0",  "4.0",  "5.0", "7.5",  "10.0"};
    if (unitsIndex == VLDUnits::kInches)
        return inches;
    if (unitsIndex == VLDUnits::kMillimeters)
        return millimetres;
    return points;
}

// ---- The controller

VLDTxtBubblesPrefController::VLDTxtBubblesPrefController() = default;
VLDTxtBubblesPrefController::~VLDTxtBubblesPrefController() = default;

// The scale is shared, not copied: setLineWeightUnits changes the units of this very object. When
// none is given, buildLineWeightActionMenu makes one.
void VLDTxtBubblesPrefController::setFineScaleForLineWeight(Ref<VLDFineScale> scale) {
    weightScale = std::move(scale);
}

// Swaps the sample and does nothing else: it is not placed in the preview, and no menu or state is
// refreshed until another call does so.
void VLDTxtBubblesPrefController::setTxtBubbleWithCurrentDefaultProperties(Ref<VLDOvalTextBubble> bubble) {
    sample = std::move(bubble);
}

// Closing step of the edits to the sample. The flag is what makes OK store the sample; without it
// OK would just end the sheet. The text menus are rebuilt on request only, as a change of colour
// or line does not affect them.
void VLDTxtBubblesPrefController::changedSample(bool rebuildTextMenus) {
    changed = true;
    if (rebuildTextMenus)
        buidTextMenusTxtBubble();
    syncTxtBubblesSheet();
}

// ---- Menus and syncs

void VLDTxtBubblesPrefController::buidTextMenusTxtBubble() {
    if (!sample)
        return;
    // The menus describe the first character's font, even when later runs differ. With empty text
    // there is no font: family and size have no selected title, and the style menu falls back to
    // "Regular".
    const Ref<const platform::AttributedString> text = sample->vldContents();
    const TextAttributes attributes =
        text && text->length() > 0 ? text->attributesAtIndex(0) : TextAttributes();
    const Ref<const platform::Font> font = attributes.font();

    state.families = PopUp();
    for (const std::string& family : platform::FontManager::availableFontFamilies())
        state.families.items.push_back(item(family, 0));
    state.families.selectedTitle = font ? font->familyName() : std::string();

    state.sizes = PopUp();
    for (const int size : kFontSizes)
        state.sizes.items.push_back(item(std::to_string(size), size));
    const double pointSize = font ? font->pointSize() : 0;
    // Rounded to a whole number so that it can equal one of the offered titles: a size of 11.6 is
    // shown as "12".
    state.sizes.selectedTitle = pointSize > 0 ? fmt::format("{:g}", std::round(pointSize)) : std::string();

    state.styles = PopUp();
    // The first item shows the current family and its unrounded size, so 12.5 appears here where
    // the size menu says 13. It carries the tag of Regular, so choosing it runs the same command.
    MenuItem current = item(font ? fmt::format("{} {:g}", font->familyName(), font->pointSize())
                                 : localizedAppString("Regular"),
                            kRegularTag);
    state.styles.items.push_back(current);
    state.styles.items.push_back(separator());
    state.styles.items.push_back(item(localizedAppString("Regular"), kRegularTag));
    state.styles.items.push_back(item(localizedAppString("Bold"), kBoldTag));
    state.styles.items.push_back(item(localizedAppString("Italic"), kItalicTag));
    state.styles.items.push_back(item(localizedAppString("Underline"), kUnderlineTag));
    state.styles.items.push_back(item(localizedAppString("Bigger"), kBiggerTag));
    state.styles.items.push_back(item(localizedAppString("Smaller"), kSmallerTag));
    // The parent item just holds the submenu; styleCommandAction has no case for kKerningTag and
    // ignores it.
    MenuItem kerning = item(localizedAppString("Kern"), kKerningTag);
    kerning.submenu = {item(localizedAppString("Loosen"), kLoosenTag),
                       item(localizedAppString("Tighten"), kTightenTag),
                       item(localizedAppString("Use None"), kKernOffTag),
                       item(localizedAppString("Use Default"), kKernDefaultTag)};
    state.styles.items.push_back(kerning);
    state.styles.items.push_back(separator());
    state.styles.items.push_back(item(localizedAppString("Copy Font"), kCopyFontTag));
    state.styles.items.push_back(item(localizedAppString("Paste Font"), kPasteFontTag));
    state.styles.selectedTag = kRegularTag;
    state.styles.selectedTitle = current.title;
}

void VLDTxtBubblesPrefController::buildDashActionMenu() {
    state.dashes = PopUp();
    MenuItem solid = item(localizedAppString("Solid"), kSolidTag);
    solid.pictureWidth = kLinePictureLength;
    MenuItem dotted = item(localizedAppString("Dash"), kDashTag);
    dotted.pictureWidth = kLinePictureLength;
    dotted.pictureDash = {kDottedPictureLength, kDottedPictureLength};
    state.dashes.items.push_back(solid);
    state.dashes.items.push_back(dotted);
    state.dashes.items.push_back(separator());
    // Without sources the menu still offers Solid and Dash, followed by the separator.
    if (!sources)
        return;
    const std::vector<Ref<const VLDDashPattern>> named = sources->namedDashes();
    double longest = 0;
    for (const Ref<const VLDDashPattern>& pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    // Tags number the patterns in the order of namedDashes. syncDashesTxtBubble counts through the
    // same list to find the item to mark, so the two loops have to count alike; skipping a pattern
    // in one of them would mark the wrong item.
    std::int64_t index = 0;
    for (const Ref<const VLDDashPattern>& pattern : named) {
        const std::string name = pattern->nameDash().value_or("");
        const std::string shown = localizedAppString(name);
        // A name whose translation is empty is shown as it is stored.
        MenuItem entry = item(shown.empty() ? name : shown, kFirstNamedDashTag + index++);
        // The longest pattern spans the picture; the others keep their proportion to it.
        if (longest > kShortestPicturedDash) {
            // If the longest period is 20, a dash of 5 is drawn with 5 * 40 / 20 = 10. When all
            // periods are at or below the limit, this step is skipped, which also avoids a
            // division by zero.
            entry.pictureWidth = kLinePictureLength;
            for (const double length : pattern->patternDash())
                entry.pictureDash.push_back(length * kLinePictureLength / longest);
        }
        state.dashes.items.push_back(entry);
    }
}

// Points serve as the unit while there is no scale, or when the scale has no units.
std::int32_t VLDTxtBubblesPrefController::weightUnits() const {
    return weightScale && weightScale->unitsFineScale() ? weightScale->unitsFineScale()->units()
                                                        : static_cast<std::int32_t>(VLDUnits::kPoints);
}

// Reads a menu title in the current unit and converts it to points. With inches, ".010" gives
// 0.010 * 72 = 0.72 points. The result depends on weightUnits at the time of the call, so titles
// built for another unit would be misread.
double VLDTxtBubblesPrefController::weightTitleInPoints(std::string_view title) const {
    // strtod needs text ending in a zero byte, which a string_view does not promise, hence the
    // copy. A text without a number gives 0.
    std::string text(title);
    // ".005" and the like read as numbers too.
    const double value = std::strtod(text.c_str(), nullptr);
    return value / unitsPerPoint(weightUnits());
}

void VLDTxtBubblesPrefController::buildLineWeightActionMenu() {
    // A scale that was set or made earlier is kept, along with the units chosen in it. Otherwise
    // the controller takes a copy of the sources' scale, so that choosing units in the sheet works
    // on its own object.
    if (!weightScale)
        weightScale = sources && sources->styleFineScale() ? sources->styleFineScale()->copy()
                                                                   : platform::make<VLDFineScale>();
    state.lineWeights = PopUp();
    // Consecutive tags in title order; lineWeightMenuAction uses them to find the title again. The
    // new items carry no marks, so syncLineWeightTxtBubbles has to run after this.
    std::int64_t tag = kFirstWeightTag;
    for (const std::string& title : lineWeightTitlesForUnits(weightUnits()))
        state.lineWeights.items.push_back(item(title, tag++));
    state.lineWeights.items.push_back(item(localizedAppString("Other"), kOtherWeightTag));
    state.lineWeights.items.push_back(separator());
    state.lineWeights.items.push_back(item(localizedAppString("Inches"), kInchesTag));
    state.lineWeights.items.push_back(item(localizedAppString("mm"), kMillimetresTag));
    state.lineWeights.items.push_back(item(localizedAppString("Points"), kPointsTag));
}

void VLDTxtBubblesPrefController::syncLineWeightTxtBubbles() {
    if (!sample)
        return;
    const std::int32_t units = weightUnits();
    const std::int64_t unitTag = units == VLDUnits::kInches        ? kInchesTag
                                 : units == VLDUnits::kMillimeters ? kMillimetresTag
                                                                   : kPointsTag;
    // The style's width is in points whatever unit the menu shows, so the titles are converted for
    // the comparison and the tolerance means the same in all units.
    const double width = sample->graphicStyle()->lineWidth();
    MenuItem* other = nullptr;
    bool matched = false;
    for (MenuItem& entry : state.lineWeights.items) {
        // The unit items and Other are picked out first, because the last test accepts whatever
        // tag is at or above kFirstWeightTag.
        if (entry.tag == kInchesTag || entry.tag == kMillimetresTag || entry.tag == kPointsTag) {
            entry.on = entry.tag == unitTag;
        } else if (entry.tag == kOtherWeightTag) {
            other = &entry;
        } else if (entry.tag >= kFirstWeightTag) {
            // At most one weight is marked: once a title matches, later ones within the tolerance
            // are switched off. With inches shown, a width of 0.72 points marks ".010".
            entry.on = !matched && std::abs(weightTitleInPoints(entry.title) - width) < kWeightMatchTolerance;
            if (entry.on) {
                matched = true;
                state.lineWeights.selectedTag = entry.tag;
                state.lineWeights.selectedTitle = entry.title;
            }
        }
    }
    // The menu has not been built yet, so there is no item to carry an unlisted width.
    if (!other)
        return;
    // An earlier sync may have put a number into this item, so its plain title is put back as soon
    // as a listed weight matches.
    if (matched) {
        other->title = localizedAppString("Other");
        other->on = false;
        return;
    }
    // A width of 6 points that matches no title reads 6 / 72 = "0.083" in inches, 6 * 25.4 / 72 =
    // "2.12" in millimetres and "6.00" in points.
    const double shown = width * unitsPerPoint(units);
    other->title = units == VLDUnits::kInches ? fmt::format("{:5.3f}", shown) : fmt::format("{:4.2f}", shown);
    // The fixed width pads small numbers; the item shows the number itself.
    other->title.erase(0, other->title.find_first_not_of(' '));
    other->on = true;
    state.lineWeights.selectedTag = kOtherWeightTag;
    state.lineWeights.selectedTitle = other->title;
}

void VLDTxtBubblesPrefController::syncDashesTxtBubble() {
    if (!sample)
        return;
    std::int64_t selected = kSolidTag;
    const Ref<const VLDDashPattern> pattern = sample->dashPattern();
    // A pattern counts as dashed when its dash is switched on and it has at least two lengths;
    // otherwise Solid is marked. This is why setDash supplies two lengths to a pattern that has
    // fewer.
    if (pattern && pattern->dash() && pattern->countDash() > 1) {
        selected = kDashTag;
        if (sources) {
            std::int64_t index = 0;
            for (const Ref<const VLDDashPattern>& named : sources->namedDashes()) {
                // Patterns are compared by their lengths, not by name, and the first equal one
                // wins. A dashed line equal to none of them stays marked as plain Dash.
                if (named->patternDash() == pattern->patternDash()) {
                    selected = kFirstNamedDashTag + index;
                    break;
                }
                ++index;
            }
        }
    }
    state.dashes.selectedTag = selected;
    // Cleared first, so that the title stays empty when no item carries the selected tag, for
    // instance before the menu is built.
    state.dashes.selectedTitle.clear();
    for (MenuItem& entry : state.dashes.items) {
        // A separator is not marked, whatever its tag.
        entry.on = entry.tag == selected && !entry.separator;
        if (entry.on)
            state.dashes.selectedTitle = entry.title;
    }
}

void VLDTxtBubblesPrefController::syncFillAndStrokeCheckBoxes() {
    if (!sample)
        return;
    const Ref<const VLDGraphicStyle> style = sample->graphicStyle();
    // Everything is enabled afresh before the tests below, since an earlier sync may have disabled
    // some controls. If neither line nor fill is drawn, all four stay enabled.
    state.fillCheckEnabled = state.lineCheckEnabled = state.fillWellEnabled = state.lineWellEnabled = true;
    // The last part drawn cannot be switched off.
    if (style->drawsLine() && !style->drawsFill()) {
        // With the line alone drawn, its check box is locked and the fill's colour well is off,
        // while the fill's check box stays usable. Switching the fill on therefore unlocks the
        // line's box. The other branch does the same with the roles exchanged.
        state.fillWellEnabled = false;
        state.lineCheckEnabled = false;
    } else if (style->drawsFill() && !style->drawsLine()) {
        state.lineWellEnabled = false;
        state.fillCheckEnabled = false;
    }
    state.fillChecked = style->drawsFill();
    state.lineChecked = style->drawsLine();
    const Ref<const Color> grey = Color::calibratedWhite(0.5);
    // A style without a colour shows mid grey in the well. The grey goes into the state alone, not
    // into the style, and the tool tips below describe the colour shown.
    state.fillColor = style->fillColor() ? style->fillColor() : grey;
    state.lineColor = style->lineColor() ? style->lineColor() : grey;
    state.fillToolTip = colorDescription(state.fillColor.get());
    state.lineToolTip = colorDescription(state.lineColor.get());
}

void VLDTxtBubblesPrefController::syncTxtBubblesSheet() {
    if (!sample)
        return;
    syncFillAndStrokeCheckBoxes();
    syncDashesTxtBubble();
    syncLineWeightTxtBubbles();
    state.textWellEnabled = true;
    const Ref<const platform::AttributedString> text = sample->vldContents();
    // The first character stands for the whole text, as in the text menus. Empty text, or a
    // character without a colour, shows black.
    Ref<const Color> color = text && text->length() > 0
                                 ? text->attributesAtIndex(0).color(platform::kForegroundColorAttributeName)
                                 : nullptr;
    state.textColor = color ? color : Color::calibratedRGB(0, 0, 0);
    state.textToolTip = colorDescription(state.textColor.get());
    // Told last, when the whole state is up to date. The controller also works without a sheet.
    if (sheet)
        sheet->previewChanged();
}

// Fits the sample into the preview area; the caller makes sure there is a sample. The old bounds
// are invalidated before the new ones are set and marked valid, as the other order could undo that
// mark. The bubble path is dropped last, so that it is made anew for these bounds.
void VLDTxtBubblesPrefController::placeSample() {
    sample->setRotationRadians(0);
    sample->invalidateBounds();
    sample->setHiddenBounds(txtBubbleViewTargetRect());
    sample->setHiddenBoundsValid(true);
    sample->invalidateBubblePath();
}

void VLDTxtBubblesPrefController::loadTxtBubbles() {
    const Ref<VLDOvalTextBubble> bubble = platform::make<VLDOvalTextBubble>();
    // Asking for the default here also fills the kept value when it was empty, which
    // runTxtBubblesSheet relies on.
    bubble->loadPropertyListRepresentation(getDefaultTxtBubbleProperties());
    bubble->setBaseWidthFractTip(kPreviewBaseWidthFract);
    bubble->setLengthFractTip(kPreviewLengthFract);
    bubble->setPositionAcrossFractTip(kPreviewAcrossFract);
    bubble->setPositionDownFractTip(kPreviewDownFract);
    bubble->setAngleFromNormalDegreesTip(kPreviewAngle);
    bubble->updateEdgeForTip();
    sample = bubble;
    placeSample();
    // The menus are built before the sync, which marks items in them. Building the weight menu
    // also makes the scale whose units the sync uses.
    buildDashActionMenu();
    buildLineWeightActionMenu();
    buidTextMenusTxtBubble();
    syncTxtBubblesSheet();
}

void VLDTxtBubblesPrefController::loadDefaultTextBubbleWithProperties(const PlistValue& properties,
                                                                      VLDArchiveStore* store) {
    if (!sample)
        return;
    // Properties that are no dictionary, or that have no string under "Class", count as unknown
    // and are not loaded.
    const PlistValue className = properties.isDictionary() ? properties["Class"] : PlistValue();
    const DroppedKind kind =
        className.isString() ? droppedKindOfClass(className.stringValue()) : DroppedKind::unknown;
    if (kind == DroppedKind::pathOrBubble || kind == DroppedKind::textArea) {
        const PlistValue clean = sanitizedTxtBubbleProperties(properties);
        // The store is lent for the load alone and taken away again below, so the sample keeps no
        // pointer to an object that the caller owns.
        sample->setArchiveStoreRef(store);
        if (kind == DroppedKind::pathOrBubble) {
            sample->loadPropertyListRepresentation(clean);
        } else {
            // Only the text and its attributes come from a text area: the sample's line and fills stay.
            const Ref<const VLDGraphicStyle> style = sample->graphicStyle();
            // These references keep the old style, gradient and pattern alive while the load
            // replaces them in the sample; they are then set back.
            const Ref<const VLDGradientFill> gradient = sample->gradientFill();
            const Ref<const VLDPattern> pattern = sample->graphicPattern();
            sample->loadPropertyListRepresentation(clean);
            sample->setGraphicStyle(style);
            sample->setGradientFill(gradient);
            sample->setGraphicPattern(pattern);
        }
        sample->setArchiveStoreRef(nullptr);
    }
    // The loaded properties may bring their own rotation and bounds, so the sample is fitted into
    // the preview again.
    placeSample();
    changedSample(true);
}

// ---- Text commands

void VLDTxtBubblesPrefController::changeFirstRunAttributes(
    const std::function<void(TextAttributes&)>& change) {
    if (!sample)
        return;
    const Ref<const platform::AttributedString> text = sample->vldContents();
    if (!text || text->length() == 0)
        return;
    TextAttributes attributes = text->attributesAtIndex(0);
    change(attributes);
    // The edited attributes of the first character are laid over the whole text, so differences
    // between runs disappear: a text that starts red and ends blue becomes red throughout.
    // Commands that have to keep the runs apart edit a mutable copy instead, as boldTextFontTBC
    // does. Calling changedSample is left to the caller.
    sample->setVLDContents(platform::make<platform::AttributedString>(text->string(), attributes));
}

void VLDTxtBubblesPrefController::boldTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    // The contents are const, so a mutable copy is edited over its full length and set back. The
    // runs are kept, unlike with changeFirstRunAttributes; the italic, size and family commands
    // work the same way.
    const Ref<platform::MutableAttributedString> edited = sample->vldContents()->mutableCopy();
    toggleFontTraitInRange(platform::kBoldFontMask, 0, edited->length(), edited.get());
    sample->setVLDContents(edited);
    changedSample(true);
}

void VLDTxtBubblesPrefController::italicTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    const Ref<platform::MutableAttributedString> edited = sample->vldContents()->mutableCopy();
    toggleFontTraitInRange(platform::kItalicFontMask, 0, edited->length(), edited.get());
    sample->setVLDContents(edited);
    changedSample(true);
}

// The first character decides the direction: if it is underlined, the line is removed from the
// whole text, otherwise the whole text gets it.
void VLDTxtBubblesPrefController::underlineTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    changeFirstRunAttributes([](TextAttributes& attributes) {
        if (attributes.contains(platform::kUnderlineStyleAttributeName))
            attributes.remove(platform::kUnderlineStyleAttributeName);
        else
            attributes.set(platform::kUnderlineStyleAttributeName, 1);
    });
    changedSample(true);
}

// Takes bold and italic away from the first character's font and gives the result to the whole
// text. An underline or a kern on that character is not removed.
void VLDTxtBubblesPrefController::regularTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    // A first character without a font keeps its attributes: there is nothing to make regular.
    changeFirstRunAttributes([](TextAttributes& attributes) {
        if (const Ref<const platform::Font> font = attributes.font())
            attributes.set(platform::kFontAttributeName,
                           platform::FontManager::convertFontToNotHaveTrait(
                               font, platform::kBoldFontMask | platform::kItalicFontMask));
    });
    changedSample(true);
}

void VLDTxtBubblesPrefController::biggerTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    const Ref<platform::MutableAttributedString> edited = sample->vldContents()->mutableCopy();
    stepFontSizeInRange(1, 0, edited->length(), edited.get());
    sample->setVLDContents(edited);
    changedSample(true);
}

void VLDTxtBubblesPrefController::smallerTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    const Ref<platform::MutableAttributedString> edited = sample->vldContents()->mutableCopy();
    stepFontSizeInRange(-1, 0, edited->length(), edited.get());
    sample->setVLDContents(edited);
    changedSample(true);
}

// Adds delta to the first character's kern, counting a missing one as 0, and sets the sum for the
// whole text.
void VLDTxtBubblesPrefController::deltaKernTextFontTAV(double delta) {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    changeFirstRunAttributes([delta](TextAttributes& attributes) {
        const double kern = attributes.number(platform::kKernAttributeName, 0) + delta;
        // Repeated steps can leave a tiny remainder, as 0.1 + 0.2 - 0.3 does in floating point. A
        // sum this close to 0 removes the attribute, which is the state kernDefaultTextFontTBC
        // gives, not the explicit 0 of kernOffTextFontTBC.
        if (std::abs(kern) < 0.005)
            attributes.remove(platform::kKernAttributeName);
        else
            attributes.set(platform::kKernAttributeName, kern);
    });
    changedSample(true);
}

// Stores a kern of 0 explicitly, whereas kernDefaultTextFontTBC removes the attribute; the two
// states are kept apart.
void VLDTxtBubblesPrefController::kernOffTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    changeFirstRunAttributes(
        [](TextAttributes& attributes) { attributes.set(platform::kKernAttributeName, 0.0); });
    changedSample(true);
}

void VLDTxtBubblesPrefController::kernDefaultTextFontTBC() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    changeFirstRunAttributes(
        [](TextAttributes& attributes) { attributes.remove(platform::kKernAttributeName); });
    changedSample(true);
}

// Copies the first character's font, if it has one. The sample is not edited, so changedSample is
// not called and OK has nothing new to store because of this.
void VLDTxtBubblesPrefController::copeeFontTextFontAction() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    if (const Ref<const platform::Font> font = sample->vldContents()->attributesAtIndex(0).font())
        platform::copyFontToPasteboard(*font);
}

// Gives the pasteboard's font to the whole text. With no font there, nothing changes and the
// sample is not marked as changed.
void VLDTxtBubblesPrefController::pasteFontTextFontAction() {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    const Ref<const platform::Font> font = platform::fontFromPasteboard();
    if (!font)
        return;
    changeFirstRunAttributes(
        [&font](TextAttributes& attributes) { attributes.set(platform::kFontAttributeName, font); });
    changedSample(true);
}

// Maps the tags that buidTextMenusTxtBubble gives its items to the commands; the commands do their
// own checks and refresh. Tags without a case are ignored.
void VLDTxtBubblesPrefController::styleCommandAction(std::int64_t tag) {
    switch (tag) {
    case kRegularTag:
        regularTextFontTBC();
        break;
    case kBoldTag:
        boldTextFontTBC();
        break;
    case kItalicTag:
        italicTextFontTBC();
        break;
    case kUnderlineTag:
        underlineTextFontTBC();
        break;
    case kBiggerTag:
        biggerTextFontTBC();
        break;
    case kSmallerTag:
        smallerTextFontTBC();
        break;
    case kLoosenTag:
        kernLoosenTextFontTBC();
        break;
    case kTightenTag:
        kernTightenTextFontTBC();
        break;
    case kKernOffTag:
        kernOffTextFontTBC();
        break;
    case kKernDefaultTag:
        kernDefaultTextFontTBC();
        break;
    case kCopyFontTag:
        copeeFontTextFontAction();
        break;
    case kPasteFontTag:
        pasteFontTextFontAction();
        break;
    default:
        break;
    }
}

// Changes the family over the whole text through a mutable copy. An empty family name is ignored
// and leaves the sample unmarked.
void VLDTxtBubblesPrefController::fontTxtBubblesAction(std::string_view family) {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0 || family.empty())
        return;
    const Ref<platform::MutableAttributedString> edited = sample->vldContents()->mutableCopy();
    applyFontFamilyInRange(std::string(family), 0, edited->length(), edited.get());
    sample->setVLDContents(edited);
    changedSample(true);
}

void VLDTxtBubblesPrefController::fontSizeTxtBubblesAction(std::string_view title) {
    if (!sample)
        return;
    // atoi reads leading digits and gives 0 for other text: "12.7" becomes 12, while "abc" and
    // "-4" are turned away by the next test.
    const int size = std::atoi(std::string(title).c_str());
    if (size <= 0)
        return;
    sample->changeTextToSize(size);
    changedSample(false);
}

void VLDTxtBubblesPrefController::txtColorTxtBubblesAction(const Color& color) {
    if (!sample || !sample->vldContents() || sample->vldContents()->length() == 0)
        return;
    // Despite its name this is no copy but a further reference to the caller's colour, which lets
    // the text attributes hold on to it after the call.
    const Ref<const Color> copy = Ref<const Color>::retaining(&color);
    changeFirstRunAttributes([&copy](TextAttributes& attributes) {
        attributes.set(platform::kForegroundColorAttributeName, copy);
    });
    changedSample(false);
}

// ---- Line and fill

void VLDTxtBubblesPrefController::lineWeightAction(std::string_view title) {
    if (!sample)
        return;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    // The title is read in the unit the menu currently shows: "0.50" in millimetres gives 0.50 *
    // 72 / 25.4, about 1.42 points. A minus sign is dropped, and text without a number gives a
    // width of 0.
    style->setLineWidth(std::abs(weightTitleInPoints(title)));
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    changedSample(false);
}

// Changes how weights are listed, not the sample's width, so the sample is not marked as changed.
void VLDTxtBubblesPrefController::setLineWeightUnits(std::int32_t unitsIndex) {
    // Called here for the scale it makes, which the next line needs.
    if (!weightScale)
        buildLineWeightActionMenu();
    weightScale->changeUnitsFineScale(VLDUnits::unitsFromIndex(unitsIndex));
    // Built again because titles exist per unit and the old ones would now be read in the wrong
    // one. The sync then marks the matching items in the new menu.
    buildLineWeightActionMenu();
    syncTxtBubblesSheet();
}

void VLDTxtBubblesPrefController::inchesLineWeightAction() {
    setLineWeightUnits(VLDUnits::kInches);
}

void VLDTxtBubblesPrefController::mmLineWeightAction() {
    setLineWeightUnits(VLDUnits::kMillimeters);
}

void VLDTxtBubblesPrefController::pointsLineWeightAction() {
    setLineWeightUnits(VLDUnits::kPoints);
}

void VLDTxtBubblesPrefController::lineWeightMenuAction(std::int64_t tag) {
    if (tag == kInchesTag)
        return inchesLineWeightAction();
    if (tag == kMillimetresTag)
        return mmLineWeightAction();
    if (tag == kPointsTag)
        return pointsLineWeightAction();
    if (tag == kOtherWeightTag)
        return nothingLineWeightAction();
    // The tag leads to the item's title, which lineWeightAction converts to points. A tag that
    // belongs to no weight item changes nothing.
    for (const MenuItem& entry : state.lineWeights.items)
        if (entry.tag == tag && tag >= kFirstWeightTag)
            return lineWeightAction(entry.title);
}

// That line and fill are not both switched off is ensured by syncFillAndStrokeCheckBoxes, which
// locks the check box of the last part drawn; this method applies whatever it is given.
void VLDTxtBubblesPrefController::strokeChkBoxTxtBubblesAction(bool on) {
    if (!sample)
        return;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    style->setDrawsLine(on);
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    changedSample(false);
}

// If this switches the fill off while the line is drawn, the refresh locks the line's check box.
void VLDTxtBubblesPrefController::fillChkBoxTxtBubblesAction(bool on) {
    if (!sample)
        return;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    style->setDrawsFill(on);
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    changedSample(false);
}

// The callers have checked that there is a sample. A named pattern is taken when given, else the
// sample's current one, else the shared default. The edit is made on a mutable copy, so neither
// the named patterns nor the shared default change.
void VLDTxtBubblesPrefController::setDash(bool on, const VLDDashPattern* named) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    // Choosing a line kind, Solid included, also switches the line on, as the choice would not
    // show otherwise.
    style->setDrawsLine(true);
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<const VLDDashPattern> current = sample->dashPattern();
    const Ref<VLDMutableDashPattern> pattern =
        VLDMutableDashPattern::withDashPattern(named     ? *named
                                               : current ? *current
                                                         : *VLDDashPattern::sharedDefaultDefault());
    // Switching the dash off does not clear the lengths here, so choosing Dash after Solid starts
    // from the same pattern again.
    pattern->setDash(on);
    // A plain Dash needs two lengths to count as dashed in syncDashesTxtBubble. A pattern with
    // fewer gets 10 and 10; named patterns keep their own lengths.
    if (on && !named && pattern->countDash() < 2)
        pattern->setPatternDash({kPlainDashLength, kPlainDashLength});
    sample->setDashPattern(VLDDashPattern::withDashPattern(*pattern));
    changedSample(false);
}

void VLDTxtBubblesPrefController::solidStrokeAction() {
    if (sample)
        setDash(false, nullptr);
}

void VLDTxtBubblesPrefController::dashStrokeAction() {
    if (sample)
        setDash(true, nullptr);
}

void VLDTxtBubblesPrefController::namedDashStrokeAction(std::string_view title) {
    if (!sample)
        return;
    if (sources)
        for (const Ref<const VLDDashPattern>& named : sources->namedDashes()) {
            const std::string name = named->nameDash().value_or("");
            const std::string shown = localizedAppString(name);
            // The title may be the stored name or its translation, since the menu shows the
            // translation where there is one. Unnamed patterns are passed over, and of several
            // with the same name the first is used.
            if (!name.empty() && (name == title || shown == title))
                return setDash(true, named.get());
        }
    // A title that fits no named pattern still gives a dashed line, using the sample's current
    // lengths.
    dashStrokeAction();
}

void VLDTxtBubblesPrefController::dashMenuAction(std::int64_t tag) {
    if (tag == kSolidTag)
        return solidStrokeAction();
    if (tag == kDashTag)
        return dashStrokeAction();
    // Only the item's title is passed on, so the pattern is looked up by name and not by its
    // position in the menu.
    for (const MenuItem& entry : state.dashes.items)
        if (entry.tag == tag && tag >= kFirstNamedDashTag)
            return namedDashStrokeAction(entry.title);
}

// Sets the colour and leaves the fill's on or off state alone; strokeColorTxtBubblesAction treats
// the line likewise.
void VLDTxtBubblesPrefController::fillColorTxtBubblesAction(const Color& color) {
    if (!sample)
        return;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    style->setFillColor(Ref<const Color>::retaining(&color));
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    changedSample(false);
}

void VLDTxtBubblesPrefController::strokeColorTxtBubblesAction(const Color& color) {
    if (!sample)
        return;
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*sample->graphicStyle());
    style->setLineColor(Ref<const Color>::retaining(&color));
    sample->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    changedSample(false);
}

// ---- Opening and closing

void VLDTxtBubblesPrefController::restoreFactoryTxtBubblesButtonAction() {
    // The default is replaced before loading, because loadTxtBubbles builds the sample from the
    // kept default. The value held for Cancel is not touched, so Cancel can still bring the
    // earlier default back.
    setTxtBubblesDefaultProperties(factoryTxtBubblesProperties());
    loadTxtBubbles();
    // The sample now equals the stored default apart from its preview tip, so OK without further
    // edits stores nothing and does not mark the default as modified by the user.
    changed = false;
    syncTxtBubblesSheet();
    // An empty value is recorded, not the factory dictionary. A later read that finds no
    // dictionary falls back to the factory default by itself.
    if (VLDAppHooks* hooks = appHooks())
        hooks->recordAppState(PlistValue(), kDefaultsStateKey);
}

void VLDTxtBubblesPrefController::okTxtBubblesAction() {
    // Without changes the default and the application state stay as they are, and OK just ends the
    // sheet.
    if (changed && sample) {
        PlistValue properties = sample->propertyListRepresentation();
        // This key is what userModifiedTextBubblesProperties looks for later.
        properties.set(platform::PlistKey::constant(kUserModifiedKey), PlistValue::string("YES"));
        setTxtBubblesDefaultProperties(properties);
        if (VLDAppHooks* hooks = appHooks())
            hooks->recordAppState(properties, kDefaultsStateKey);
        sample = nullptr;
        heldForCancel = PlistValue();
    }
    if (sheet)
        sheet->endSheet();
}

void VLDTxtBubblesPrefController::cancelTxtBubblesAction() {
    // Without a run of the sheet there is nothing to put back, and the stored default stays.
    if (heldForCancel.isDictionary()) {
        // Restoring the factory default may have replaced both the kept value and the recorded one
        // while the sheet was open, so both are put back.
        setTxtBubblesDefaultProperties(heldForCancel);
        if (VLDAppHooks* hooks = appHooks())
            hooks->recordAppState(heldForCancel, kDefaultsStateKey);
    }
    // Without a sample, late calls to the editing actions do nothing until the next
    // loadTxtBubbles.
    sample = nullptr;
    heldForCancel = PlistValue();
    if (sheet)
        sheet->endSheet();
}

void VLDTxtBubblesPrefController::helpTxtBubblesAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDTxtBubblesPrefController::runTxtBubblesSheet() {
    // Loading comes first because it makes sure a default is kept. Taken before it on the first
    // run, the value held for Cancel could be empty, and Cancel would then put nothing back.
    loadTxtBubbles();
    changed = false;
    heldForCancel = txtBubblesDefaultProperties();
    // The sheet opens last, when the sample, the menus and the value for Cancel are ready.
    if (sheet)
        sheet->beginSheet();
}
