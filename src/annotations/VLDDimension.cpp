/*
 * Holds a measurement label attached to a drawn path: it turns the host's measured values into
 * text, lays that text out with an optional box, and stores, copies and compares its settings. A
 * rebuild asks the host for report values, writes them into the part of the text marked by range,
 * and then lays the text out; drawing and bounds work from that layout. Range and text therefore
 * have to change together, which is why editing, undo and loading all cut the range to the text at
 * hand. New objects copy a shared default that is filled once from the stored defaults. Saving and
 * loading go through one field table whose order the readers depend on.
 */
#include "annotations/VLDDimension.h"

#include "annotations/AnnotationStoredLength.h"
#include "annotations/DimensionPanelSelectionHooks.h"
#include "annotations/VLDAutoDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDRange.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicLayer.h"
#include "model/GraphicView.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/HookSlot.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kDimensionDefaultsKey = "Dimension.Tobrenn";
// How far apart two dimensions' lengths may lie and still be stored once.
constexpr double kVoidTolerance = 0.1;
// Applies to the remaining lengths that settingsMatch compares; the padding around the text has
// the wider tolerance above.
constexpr double kLengthTolerance = 0.05;
// The factory text: the measured part of a dimension that has not measured yet.
constexpr std::string_view kUnmeasuredText = "0.0";

// Works on a mutable copy of the default style and returns an immutable one, so the shared default
// is never changed. When butt is false the line cap stays as the default style has it.
Ref<const VLDGraphicStyle> makeStyle(double lineWidth, bool butt) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineColor(platform::Color::black());
    style->setLineWidth(lineWidth);
    style->setLineJoinStyle(kLineJoinBevel);
    if (butt)
        style->setLineCapStyle(kLineCapButt);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// The static is built at first use and then handed out by reference, so dimensions with the
// default box hold the same object and stylesMatch settles them by pointer alone.
const Ref<const VLDGraphicStyle>& defaultDimensionBoxStyle() {
    static const Ref<const VLDGraphicStyle> style = makeStyle(1.0, false);
    return style;
}

const Ref<const VLDGraphicStyle>& defaultDimensionLineStyle() {
    static const Ref<const VLDGraphicStyle> style = makeStyle(0.5, true);
    return style;
}

// Edits a mutable copy, because defaultArrow is shared with other users and must keep its own
// ends.
Ref<const VLDArrow> arrowAtBothEnds() {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*defaultArrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    return VLDArrow::withArrow(*arrow);
}

void setStoredText(PlistDictionary& list, std::string_view key, std::string value) {
    list.set(std::string(key), PlistValue::string(std::move(value)));
}

// An absent key gives null, which the callers use in two ways: the style and arrow setters replace
// it with a default, or the current value is left in place. The store is passed on for values
// written as references into it.
template <typename Value>
Ref<const Value> storedValue(const PlistValue& list, std::string_view key, VLDArchiveStore* store) {
    const PlistValue stored = list[key];
    return stored.isNull() ? nullptr : attributeValueFromPropertyValue<Value>(stored, store);
}

// Two nulls match through the pointer test; one null against a style does not, and the null checks
// run before either is dereferenced.
bool stylesMatch(const Ref<const VLDGraphicStyle>& a, const Ref<const VLDGraphicStyle>& b) {
    return a == b || (a && b && a->targetMatches(*b));
}

} // namespace

// Builds a dimension from fixed values without reading the stored defaults. defaultDimension and
// copy both rely on that: going through the ordinary constructor would call back into
// defaultDimension.
VLDDimension::VLDDimension(FactoryTag) : VLDAnnotation(VLDAnnotation::FactoryTag{}) {
    boxStyle = defaultDimensionBoxStyle();
    lineStyle = defaultDimensionLineStyle();
    arrow = arrowAtBothEnds();
    setAnnotateText(platform::make<platform::AttributedString>(kUnmeasuredText));
    setAnnotationFormat(kFormatDimension);
    setAnnotationShow(kShowShow);
    setAnnotatePosition(50);
}

// A new dimension starts as a copy of the shared default, so a change to that default reaches
// dimensions made later and not those already made.
VLDDimension::VLDDimension() : VLDAnnotation() {
    copyDimensionSettings(*this, *defaultDimension());
}

VLDDimension::~VLDDimension() = default;

Ref<VLDDimension> VLDDimension::initDefaultDefault() {
    return Ref<VLDDimension>::adopt(new VLDDimension(FactoryTag{}));
}

// Starts from factory values, which saves a pass through the defaults and their lock, and then
// overwrites them with this object's settings.
Ref<VLDAnnotation> VLDDimension::copy() const {
    const Ref<VLDDimension> made = initDefaultDefault();
    copyDimensionSettings(*made, *this);
    return made;
}

// Used for both copies and new objects, so a setting added to the class but not listed here would
// silently fall back to its factory value in each of them. Styles and arrows are shared rather
// than duplicated, which works because they are held as const and replaced whole when they change.
void copyDimensionSettings(VLDDimension& destination, const VLDDimension& source) {
    copyAnnotationSettings(destination, source);
    // Must travel with the text, since it marks the measured characters within it.
    destination.range = source.range;
    destination.boxStyle = source.boxStyle;
    destination.lineStyle = source.lineStyle;
    destination.arrow = source.arrow;
    destination.units = source.units;
    destination.form = source.form;
    destination.areaForm = source.areaForm;
    destination.precision = source.precision;
    destination.voidSpace = source.voidSpace;
    destination.report = source.report;
    destination.leadZero = source.leadZero;
    destination.variablesInUse = source.variablesInUse;
    destination.standoff = source.standoff;
    destination.overhang = source.overhang;
    destination.size = source.size;
    destination.reportStandoffValue = source.reportStandoffValue;
    destination.armLength = source.armLength;
    destination.centerMark = source.centerMark;
    destination.faintLine = source.faintLine;
}

// Returns the shared object itself, not a copy. The mutex is held while the stored values load and
// is not recursive, so nothing reached from that loading may call this function or the ordinary
// constructor on the same thread.
Ref<VLDDimension> defaultDimension() {
    static std::mutex guard;
    static Ref<VLDDimension> shared;
    std::lock_guard lock(guard);
    if (!shared) {
        // The factory object comes first, so defaults that are absent or not a dictionary still
        // leave a complete dimension.
        shared = VLDDimension::initDefaultDefault();
        const PlistValue stored = storedDefaultsDictionary(kDimensionDefaultsKey);
        if (stored.isDictionary())
            shared->loadPropertyListRepresentation(stored);
    }
    return shared;
}

// Null selects the factory style, so clearing the style or loading a list without one still leaves
// a style to draw with.
void VLDDimension::setDimensionBoxStyle(Ref<const VLDGraphicStyle> value) {
    boxStyle = value ? std::move(value) : defaultDimensionBoxStyle();
}

void VLDDimension::setDimensionLineStyle(Ref<const VLDGraphicStyle> value) {
    lineStyle = value ? std::move(value) : defaultDimensionLineStyle();
}

// Null selects the shared default arrow, which is a different object from the one with heads at
// both ends that the factory constructor sets.
void VLDDimension::setDimensionArrow(Ref<const VLDArrow> value) {
    arrow = value ? std::move(value) : VLDArrow::sharedDefaultDefault();
}

// The measured text

std::string VLDDimension::dimensionForReportInfos(const std::vector<VLDReportInfo>& infos,
                                                  const GraphicLayer* layer) const {
    // Tested before the empty list, so a dimension that shows no measure yields empty text rather
    // than the not-available string.
    if (form == kFormNothing)
        return {};
    if (infos.empty())
        return notAvailableString();
    std::string joined;
    for (const VLDReportInfo& info : infos) {
        // Testing the joined text rather than the index avoids a leading space when the first
        // values format to nothing. Values reading 12.5 and 3.0 give "12.5 3.0".
        if (!joined.empty())
            joined += ' ';
        joined += stringForReportInfo(info, layer);
    }
    return joined;
}

// Replaces the measured characters and moves range onto the replacement, so the next rebuild finds
// them again. With the text "L = 0.0 mm", range (4, 3) and a measure of 12.5, the text becomes "L
// = 12.5 mm" and range becomes (4, 4). A host that is not a VLDAutoDimension has nothing to
// measure and its text stays as it is.
void VLDDimension::updateDimensionForPath(VLDBezier& host) {
    const auto* measuring = dynamic_cast<const VLDAutoDimension*>(&host);
    if (!measuring)
        return;
    const std::string measured =
        dimensionForReportInfos(measuring->dimensionReportInfos(report), host.graphicLayer());
    const Ref<const platform::AttributedString> old = annotateText();
    const Ref<platform::MutableAttributedString> changed = old->mutableCopy();
    // The measured part is the range within the text; text typed around it stays.
    const std::size_t length = old->length();
    // The location is cut first and the count then to what remains, so the subtraction cannot wrap
    // around. A text of 5 with range (4, 3) gives (4, 1).
    const std::size_t location = std::min(range.location, length);
    const std::size_t count = std::min(range.length, length - location);
    // The new number takes the attributes of the first character it replaces. With range at the
    // very end there is no such character, so the last one serves; an empty text has none to offer
    // and plain attributes are used.
    const platform::TextAttributes attributes =
        length > 0 ? old->attributesAtIndex(std::min(location, length - 1)) : platform::TextAttributes();
    const platform::AttributedString replacement(std::string_view(measured), attributes);
    changed->replaceCharactersInRange(platform::makeRange(location, count), replacement);
    // Uses the length of the replacement, not the old count, because the number of digits may have
    // changed. An empty measure leaves a range of length zero that still marks the place to write.
    range = platform::makeRange(location, replacement.length());
    // Tests a span of format codes, so it depends on the declared order of the formats from
    // contour to reverse; a format added between them is included.
    const bool contour = annotationFormat() >= kFormatContour && annotationFormat() <= kFormatReverse;
    setAnnotateText(changed);
    if (contour)
        setBoundsValid(false);
}

// Measures first and lays out second, since the layout needs the final text. A dimension that is
// not shown returns before its text is touched, so it keeps its earlier measure until a rebuild
// finds it shown.
void VLDDimension::rebuildAnnotationForPath(VLDBezier& host, const VLDColorModification& modification) {
    const bool shown = annotationShow() == kShowShow || (annotationShow() == kShowShadowOnly && shadowIsOn());
    if (!shown)
        return;
    // No measure and no text means nothing to lay out; a box layout still gets null bounds in
    // place of those from an earlier text. If text was typed around the measure, the work goes on
    // and only the measured part becomes empty.
    if (form == kFormNothing && annotateText()->length() == 0) {
        if (usesBoxLayout())
            buildNullBoundsBoxAnnotationForPath(host);
        return;
    }
    updateDimensionForPath(host);
    layOutAlongPath(host, modification);
}

// Lays out the text as it stands, without measuring the host again or testing whether the
// annotation is shown.
void VLDDimension::rebuildForExportAnnotationForPath(VLDBezier& host,
                                                     const VLDColorModification& modification) {
    layOutAlongPath(host, modification);
}

// The text box

bool VLDDimension::boxDraws() const {
    return annotationFormat() == kFormatDimension && annotateText()->length() > 0 && boxStyle &&
           (boxStyle->drawsFill() || boxStyle->drawsLine());
}

// Negative insets enlarge the rectangle. A text of 40 by 10 with a voidSpace of 3 gets a box of 46
// by 16.
Rect VLDDimension::boxRect() const {
    return platform::insetRect(exactEnclosingRect(), -voidSpace, -voidSpace);
}

Rect VLDDimension::annotationBoundsForPath(const VLDBezier& host) const {
    // Has to run before exactEnclosingRect is read, as in drawing, so that the rectangle belongs
    // to the current layout.
    Rect bounds = laidOutBounds(host);
    if (boxDraws()) {
        // A stroked box needs more room than a filled one because half the line lies outside the
        // path. With a voidSpace of 3 and a line of 1 the bounds grow by 6.5, which covers the 3.5
        // the stroked box reaches.
        const double grow = boxStyle->drawsLine() ? 2 * voidSpace + boxStyle->lineWidth() / 2 : voidSpace;
        bounds = unionRectAllowingEmpty(bounds, platform::insetRect(exactEnclosingRect(), -grow, -grow));
    }
    return bounds;
}

// The box is painted before the text, so a filled box lies behind the characters instead of
// covering them.
void VLDDimension::drawAnnotationForPath(VLDBezier& host, platform::GraphicsContext& context,
                                         const VLDColorModification& modification, bool toImage) {
    // Called for the layout and not for its result: boxRect below reads the enclosing rectangle.
    laidOutBounds(host);
    if (boxDraws()) {
        // The colour modification applies to a style returned for this drawing; the stored
        // boxStyle is unchanged.
        const Ref<const VLDGraphicStyle> style = modification.modifyGraphicStyle(boxStyle);
        const Ref<platform::BezierPath> box = platform::BezierPath::pathWithRect(boxRect());
        // Without a controller to supply the thinnest line, 0.5 is used.
        style->applyStyleToBezier(*box,
                                  host.graphicController() ? host.graphicController()->minLineWidth() : 0.5);
        if (style->drawsFill() && style->fillColor())
            context.fillPath(*box, *style->fillColor());
        if (style->drawsLine() && style->lineColor())
            context.strokePath(*box, *style->lineColor());
    }
    drawLaidOutText(host, context, modification, toImage);
}

namespace {

HookSlot<DimensionPanelSelectionHooks> panelSelectionHooksSlot;

} // namespace

void installDimensionPanelSelectionHooks(DimensionPanelSelectionHooks* hooks) {
    panelSelectionHooksSlot.install(hooks);
}

// Narrows the range to the characters selected in the panel. Without hooks, without a selection,
// or with one that is empty or starts at or beyond the end, the whole range is returned. For a
// whole of (0, 10) a selection of (7, 5) gives (7, 3), while one at 10 gives (0, 10).
platform::Range VLDDimension::analyzeRange() const {
    const platform::Range whole = VLDAnnotation::analyzeRange();
    DimensionPanelSelectionHooks* hooks = panelSelectionHooksSlot.installed();
    if (whole.location == platform::kNotFound || !hooks)
        return whole;
    const std::optional<platform::Range> selected = hooks->panelSelection(*this);
    if (!selected || selected->location == platform::kNotFound || selected->length == 0 ||
        selected->location >= whole.length)
        return whole;
    // A selection reaching past the text (the panel's view may lag behind a rebuild) is cut to it.
    return platform::makeRange(selected->location,
                               std::min(selected->length, whole.length - selected->location));
}

// For a caller that knows the two texts but no new range. With range (4, 4) and a new text of 6
// characters, the new range becomes (4, 2).
void VLDDimension::swapOldTextContents(const Ref<const platform::AttributedString>& oldContents,
                                       const Ref<const platform::AttributedString>& newContents,
                                       VLDBezier& path) {
    // The measured part keeps its place, cut to the new text.
    const std::size_t length = newContents ? newContents->length() : 0;
    const std::size_t location = std::min(range.location, length);
    swapTextAndRange(oldContents, range, newContents,
                     platform::makeRange(location, std::min(range.length, length - location)), path);
}

// Installs a text with its range, rebuilds the host's annotation and refreshes view and attributes
// bar. The undo action calls this same method with old and new exchanged, and that call registers
// the opposite action in turn, which is how redo comes about.
void VLDDimension::swapTextAndRange(const Ref<const platform::AttributedString>& oldContents,
                                    platform::Range oldRange,
                                    const Ref<const platform::AttributedString>& newContents,
                                    platform::Range newRange, VLDBezier& path) {
    // Undo brings the range back with the text: the next rebuild writes the measure where it was.
    GraphicDocument* document = path.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr) {
        // The closure retains both the dimension and the host, so they outlive their removal from
        // the drawing for as long as the undo action exists. Texts and ranges are captured by
        // value, so later edits do not alter what is restored.
        undo->registerUndo(this, [self = Ref<VLDDimension>::retaining(this),
                                  host = Ref<VLDBezier>::retaining(&path), oldContents, oldRange, newContents,
                                  newRange] {
            self->swapTextAndRange(newContents, newRange, oldContents, oldRange, *host);
        });
    }
    // The view is invalidated before and after the change, because the old and the new text may
    // cover different areas; leaving out the first call could leave remains of the old text on
    // screen.
    if (GraphicView* shown = path.graphicView())
        shown->invalidateGraphic(path);
    // Text and range are both set before the rebuild, which reads them together to find the
    // measured characters.
    setAnnotateText(newContents);
    range = newRange;
    buildAnnotationForPath(path, VLDColorModification::noColorMod());
    path.invalidateBounds();
    if (GraphicView* shown = path.graphicView())
        shown->invalidateGraphic(path);
    if (GraphicController* controller = path.graphicController();
        controller && controller->attributesBarVisible())
        controller->syncAttributesBar();
}

// Colour spaces

namespace {

// Converts by way of a property list. If that yields no colour, the original is kept, so a failed
// conversion does not remove a fill or line colour.
Ref<const platform::Color> colorInSpace(const Ref<const platform::Color>& color,
                                        std::string_view colorSpaceName) {
    if (!color)
        return color;
    const Ref<const platform::Color> converted =
        colorFromPropertyList(colorPropertyListInColorSpace(*color, colorSpaceName));
    return converted ? converted : color;
}

Ref<const VLDGraphicStyle> styleInSpace(const Ref<const VLDGraphicStyle>& style,
                                        std::string_view colorSpaceName) {
    if (!style)
        return style;
    const Ref<VLDMutableGraphicStyle> mapped = VLDMutableGraphicStyle::withGraphicStyle(*style);
    mapped->setFillColor(colorInSpace(style->fillColor(), colorSpaceName));
    mapped->setLineColor(colorInSpace(style->lineColor(), colorSpaceName));
    return VLDGraphicStyle::withGraphicStyle(*mapped);
}

// Runs are read from the original while the changes go into the copy, so the traversal is not
// disturbed. Runs without a colour keep having none.
Ref<const platform::AttributedString> textInSpace(const Ref<const platform::AttributedString>& text,
                                                  std::string_view colorSpaceName) {
    if (!text)
        return text;
    const Ref<platform::MutableAttributedString> mapped = text->mutableCopy();
    for (const platform::AttributedString::Run& run : text->attributeRuns({0, text->length()})) {
        const Ref<const platform::Color> color =
            run.attributes->color(platform::kForegroundColorAttributeName);
        if (!color)
            continue;
        // Copies the full attributes of the run first, since setAttributes replaces the set and
        // would otherwise drop the font and the rest.
        platform::TextAttributes attributes = *run.attributes;
        attributes.set(platform::kForegroundColorAttributeName, colorInSpace(color, colorSpaceName));
        mapped->setAttributes(attributes, run.range);
    }
    return mapped;
}

// The display name the text's colours share (text without a colour is black, gray); "Various" when
// they differ.
std::string textColorSpaceName(const platform::AttributedString& text) {
    std::optional<std::string> shared;
    for (const platform::AttributedString::Run& run : text.attributeRuns({0, text.length()})) {
        const Ref<const platform::Color> color =
            run.attributes->color(platform::kForegroundColorAttributeName);
        const std::string name(
            colorSpaceDisplayNameOfColor(color ? color.get() : platform::Color::black().get()));
        if (shared && *shared != name)
            return std::string(kVariousTitle);
        shared = name;
    }
    // Reached without a shared name when the text has no runs; it then counts as black, like text
    // without a colour.
    return shared.value_or(std::string(colorSpaceDisplayNameOfColor(platform::Color::black().get())));
}

} // namespace

// Returns converted copies and leaves the dimension unchanged; mapWithColorDictionaries puts them
// in place. Together with unmappedColorDictionaries, which hands out the present values, a caller
// can apply a conversion and later restore what was there.
VLDDimension::ColorSettings
VLDDimension::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    return {textInSpace(annotateText(), colorSpaceName), styleInSpace(boxStyle, colorSpaceName),
            styleInSpace(lineStyle, colorSpaceName)};
}

VLDDimension::ColorSettings VLDDimension::unmappedColorDictionaries() const {
    return {annotateText(), boxStyle, lineStyle};
}

// A null member means that setting stays as it is, so a partial set of values can be applied.
void VLDDimension::mapWithColorDictionaries(const ColorSettings& settings) {
    if (settings.text)
        setAnnotateText(settings.text);
    if (settings.boxStyle)
        boxStyle = settings.boxStyle;
    if (settings.lineStyle)
        lineStyle = settings.lineStyle;
}

// Gathers one name for each coloured part and returns it if they agree. The box takes part just
// when it draws, so the colours of an unseen box do not turn the answer into "Various". A part
// that is itself mixed gives "Various", and the whole then does too.
std::string VLDDimension::vldColorSpaceName() const {
    std::vector<std::string> names;
    if (annotateText() && annotateText()->length() > 0)
        names.push_back(textColorSpaceName(*annotateText()));
    if (boxDraws())
        names.push_back(boxStyle->vldColorSpaceName().value_or(std::string(kVariousTitle)));
    if (lineStyle)
        names.push_back(lineStyle->vldColorSpaceName().value_or(std::string(kVariousTitle)));
    if (names.empty())
        return std::string(kVariousTitle);
    for (const std::string& name : names)
        if (name != names.front())
            return std::string(kVariousTitle);
    return names.front();
}

// Scales the arrow and the four lengths below; with a scalar of 2 a standoff of 9 becomes 18. The
// report and centre mark lengths and the line widths of the styles stay as they are.
void VLDDimension::transformAnnotation(double scalar) {
    if (arrow) {
        // The arrow may be shared with other dimensions, so a scaled copy replaces it and the
        // others keep their size.
        const Ref<VLDMutableArrow> scaled = VLDMutableArrow::withArrow(*arrow);
        scaled->setArrowSize(arrow->arrowSize() * scalar);
        arrow = VLDArrow::withArrow(*scaled);
    }
    voidSpace *= scalar;
    overhang *= scalar;
    size *= scalar;
    standoff *= scalar;
}

// Takes back exactly the values transformAnnotation changes, so a kept copy can restore them
// without the rounding of scaling by the inverse. A length added to one of the two methods belongs
// in the other as well.
void VLDDimension::takeScaledLengthsFrom(const VLDDimension& other) {
    arrow = other.arrow;
    voidSpace = other.voidSpace;
    overhang = other.overhang;
    size = other.size;
    standoff = other.standoff;
}

// Stored form

bool VLDDimension::settingsMatch(const VLDAnnotation& other) const {
    const auto* dimension = dynamic_cast<const VLDDimension*>(&other);
    if (!dimension || !VLDAnnotation::settingsMatch(other))
        return false;
    const auto near = [](double a, double b, double within) { return storedValuesMatch(a, b, within); };
    return units == dimension->units && form == dimension->form && areaForm == dimension->areaForm &&
           precision == dimension->precision && leadZero == dimension->leadZero &&
           report == dimension->report && variablesInUse == dimension->variablesInUse &&
           near(voidSpace, dimension->voidSpace, kVoidTolerance) &&
           near(standoff, dimension->standoff, kLengthTolerance) &&
           near(overhang, dimension->overhang, kLengthTolerance) &&
           near(size, dimension->size, kLengthTolerance) &&
           near(reportStandoffValue, dimension->reportStandoffValue, kLengthTolerance) &&
           near(armLength, dimension->armLength, kLengthTolerance) &&
           near(centerMark, dimension->centerMark, kLengthTolerance) &&
           near(faintLine, dimension->faintLine, kLengthTolerance) &&
           stylesMatch(boxStyle, dimension->boxStyle) && stylesMatch(lineStyle, dimension->lineStyle) &&
           (arrow == dimension->arrow ||
            (arrow && dimension->arrow && arrow->targetMatches(*dimension->arrow)));
}

// A coarse hash: dimensions that settingsMatch accepts must get the same value, so of this class's
// own settings it uses ones compared exactly. A length compared with a tolerance must not be
// added, as two matching dimensions could then land in different places. Decimal form, named
// units, a precision of 2 and the dimension format give 1 + 8 = 9.
unsigned VLDDimension::hashIndex() const {
    return (form == kFormDecimal ? 1u : 0u) | (units == kUnitsNothing ? 2u : 0u) |
           (precision > 834 ? 4u : 0u) | (annotationFormat() == kFormatDimension ? 8u : 0u);
}

namespace {

using DimensionField = VLDStoredField<VLDDimension>;

// A shared style or arrow, written as a reference into the store of the writing; each reading takes it by
// its own rule.
template <auto Member> constexpr DimensionField dimensionShared(std::string_view key) {
    return DimensionField::custom(
        key,
        [](const VLDDimension& dimension, PlistDictionary& list, std::string_view name) {
            const auto& value = dimension.*Member;
            if (!value)
                return;
            PlistValue stored =
                value->propertyListRepresentationWithArchiveStore(dimension.archiveStoreRef());
            if (!stored.isNull())
                list.set(std::string(name), std::move(stored));
        },
        nullptr);
}

// Where each reading's fields start in the table, and how many there are.
constexpr std::size_t kDimensionCodesAt = 3;
constexpr std::size_t kDimensionCodeCount = 7;
// By these sums the codes take entries 3 to 9, the full lengths 10 to 12, the report lengths 13
// and 14, the centre mark lengths 15 and 16, and the mask 17. Adding or moving a table entry means
// changing them too.
constexpr std::size_t kDimensionFullLengthsAt = kDimensionCodesAt + kDimensionCodeCount;
constexpr std::size_t kDimensionReportLengthsAt = kDimensionFullLengthsAt + 3;
constexpr std::size_t kDimensionCenterLengthsAt = kDimensionReportLengthsAt + 2;
constexpr std::size_t kDimensionVariablesAt = kDimensionCenterLengthsAt + 2;

} // namespace

// One table serves writing, which runs through it whole, and reading, which takes slices by the
// positions above. The order of the entries is therefore part of the contract: the form has to
// precede the precision, and each group of lengths has to stay together.
std::span<const VLDStoredField<VLDDimension>> VLDDimension::storedFields() {
    using Field = DimensionField;
    using Dimension = VLDDimension;
    static constexpr Field table[] = {
        dimensionShared<&Dimension::boxStyle>("DimensionStyle"),
        dimensionShared<&Dimension::lineStyle>("DimensionLineStyle"),
        dimensionShared<&Dimension::arrow>("DimensionArrow"),
        // A code without a name writes the first of its kind.
        Field::namedCode<&Dimension::units>(
            "DimensionUnits",
            [](std::int64_t code) -> std::optional<std::string> {
                return dimensionUnitsName(static_cast<std::int32_t>(code), false).value_or("Nothing");
            },
            [](std::string_view name) -> std::int64_t { return dimensionUnitsFromString(name, false); }),
        Field::namedCode<&Dimension::form>(
            "DimensionForm",
            [](std::int64_t code) -> std::optional<std::string> {
                return dimensionFormName(static_cast<std::int32_t>(code), false).value_or("Decimal");
            },
            [](std::string_view name) -> std::int64_t { return dimensionFormFromString(name, false); }),
        Field::namedCode<&Dimension::areaForm>(
            "DimensionAreaForm",
            [](std::int64_t code) -> std::optional<std::string> {
                return dimensionAreaFormName(static_cast<std::int32_t>(code), false).value_or("Natural");
            },
            [](std::string_view name) -> std::int64_t { return dimensionAreaFormFromString(name, false); }),
        Field::namedCode<&Dimension::report>(
            "DimensionReport",
            [](std::int64_t code) -> std::optional<std::string> {
                return dimensionReportName(static_cast<std::int32_t>(code), false).value_or("Length");
            },
            [](std::string_view name) -> std::int64_t { return dimensionReportFromString(name, false); }),
        // Decimals shown; a fraction form shows fewer, so the form, read before, bounds it.
        Field::realOf<&Dimension::precision>("DimensionPrecision")
            .withPrecision(0)
            .readWith([](Dimension& dimension, const PlistValue& list, std::string_view key) {
                if (list[key].isNull())
                    return;
                // Starts from the present precision, so the limit below is applied to a valid
                // number whatever the reading leaves in place.
                auto value = static_cast<double>(dimension.precision);
                vld_stored::readRepairedReal(list, key, 0, kMaxDecimalPrecision, NAN, &value,
                                             VLDUnusableNumber::infiniteIsNone);
                // The limit depends on the form just read, so a precision allowed for decimals may
                // still be lowered for a fraction form; lowering it is noted as a repair.
                const std::int64_t most =
                    isFractionForm(dimension.form) ? kMaxFractionPrecision : kMaxDecimalPrecision;
                if (value > static_cast<double>(most)) {
                    value = static_cast<double>(most);
                    vld_stored::noteRepair();
                }
                dimension.precision = static_cast<std::int64_t>(value);
            }),
        // Written as "%f" writes it.
        Field::custom(
            "DimensionVoid",
            [](const Dimension& dimension, PlistDictionary& list, std::string_view key) {
                setStoredText(list, key, sixDecimalString(dimension.voidSpace));
            },
            [](Dimension& dimension, const PlistValue& list, std::string_view key) {
                vld_stored::readRepairedReal(list, key, -kLargestStoredLength, kLargestStoredLength, NAN,
                                             &dimension.voidSpace, VLDUnusableNumber::infiniteIsNone);
            }),
        Field::flag("LeadingZero", &Dimension::leadZero),
        storedLength("VLDDimensionOverhang", &Dimension::overhang),
        storedLength("VLDDimensionStandoff", &Dimension::standoff),
        storedLength("VLDDimensionSize", &Dimension::size),
        // A standoff or a mark length below zero is none.
        storedLength("VLDReportStandoff", &Dimension::reportStandoffValue)
            .inRange(0, kLargestStoredLength, VLDOutOfRange::repaired),
        storedLength("VLDReportArmLength", &Dimension::armLength),
        storedLength("VLDCenterMarkLength", &Dimension::centerMark)
            .inRange(0, kLargestStoredLength, VLDOutOfRange::repaired),
        storedLength("VLDFaintLineStandoff", &Dimension::faintLine)
            .inRange(0, kLargestStoredLength, VLDOutOfRange::repaired),
        // Which of the three groups of lengths are the dimension's own: a mask of three bits.
        Field::realOf<&Dimension::variablesInUse>("DimensionVariablesInUse")
            .withPrecision(0)
            .inRange(0, kVariablesFull | kVariablesReport | kVariablesCenterMark, VLDOutOfRange::repaired)
            .infiniteAsNoNumber(),
    };
    // Catches an entry added or removed without adjusting the positions, but not two entries that
    // changed places.
    static_assert(kDimensionVariablesAt + 1 == std::size(table));
    return table;
}

PlistValue VLDDimension::propertyListRepresentation() const {
    PlistDictionary list = sharedPropertyList();
    writeStoredFields(storedFields(), *this, list);
    return storedReference(std::move(list));
}

// Writes the range just when it differs from the whole text, which is what loading assumes when
// the key is absent. For "12.5" with range (0, 4) nothing is written; for "L = 12.5 mm" with range
// (4, 4) the key is needed, or the next measure would replace the typed text too.
void VLDDimension::addDynamicProperties(PlistDictionary* list) const {
    VLDAnnotation::addDynamicProperties(list);
    if (range.location != 0 || range.length != annotateText()->length()) {
        const Ref<VLDRange> stored = VLDRange::vldRangeWithRange(range);
        list->set("DimensionRange", stored->propertyListRepresentation());
    }
}

// Loads a stored dimension, given directly or as a reference, with each group of lengths. A
// reference that does not resolve to a dictionary leaves the object untouched.
void VLDDimension::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue list = resolvedList(reference);
    if (!list.isDictionary())
        return;
    readPropertyList(list);
    VLDArchiveStore* store = archiveStoreRef();
    setDimensionLineStyle(storedValue<VLDGraphicStyle>(list, "DimensionLineStyle", store));
    setDimensionBoxStyle(storedValue<VLDGraphicStyle>(list, "DimensionStyle", store));
    setDimensionArrow(storedValue<VLDArrow>(list, "DimensionArrow", store));
    readCodes(list);
    readLengths(list, kVariablesFull | kVariablesReport | kVariablesCenterMark);
    // Set to the whole text first, because readRange changes nothing when no range was stored. The
    // text has to be loaded by then, as its length is used here and in the cut.
    range = platform::makeRange(0, annotateText()->length());
    readRange(list);
}

// Loads defaults for new items from a list given directly, taking just the groups of lengths named
// in the mask. Unlike the other overload, it keeps the present range and arrow when the list has
// none.
void VLDDimension::loadPropertyListRepresentation(const PlistValue& list, std::int32_t variablesMask) {
    if (!list.isDictionary())
        return;
    readPropertyList(list);
    readRange(list);
    // Defaults for new items hold their styles whole, never as references into a drawing's store.
    const auto ownStyle = [&](std::string_view key) -> Ref<const VLDGraphicStyle> {
        const PlistValue stored = list[key];
        // Anything but a dictionary gives null, and the setters below turn that into the factory
        // style.
        return stored.isDictionary() ? storedValue<VLDGraphicStyle>(list, key, nullptr) : nullptr;
    };
    setDimensionLineStyle(ownStyle("DimensionLineStyle"));
    setDimensionBoxStyle(ownStyle("DimensionStyle"));
    if (Ref<const VLDArrow> stored = storedValue<VLDArrow>(list, "DimensionArrow", archiveStoreRef()))
        setDimensionArrow(std::move(stored));
    readCodes(list);
    readLengths(list, variablesMask);
}

// The slice covers units through leading zero and is read in table order, so the form is known
// when the precision is limited.
void VLDDimension::readCodes(const PlistValue& list) {
    readStoredFields(storedFields().subspan(kDimensionCodesAt, kDimensionCodeCount), list, *this);
}

// Reads the groups chosen by the mask; the others keep their present values. With kVariablesReport
// alone, the report standoff and arm length are read and the overhang, for example, stays.
void VLDDimension::readLengths(const PlistValue& list, std::int32_t variablesMask) {
    const std::span<const VLDStoredField<VLDDimension>> fields = storedFields();
    if (variablesMask & kVariablesFull)
        readStoredFields(fields.subspan(kDimensionFullLengthsAt, 3), list, *this);
    if (variablesMask & kVariablesReport)
        readStoredFields(fields.subspan(kDimensionReportLengthsAt, 2), list, *this);
    if (variablesMask & kVariablesCenterMark)
        readStoredFields(fields.subspan(kDimensionCenterLengthsAt, 2), list, *this);
    // Read whatever the mask says, so the stored record of which groups belong to the dimension is
    // taken over even when some of their lengths are not.
    readStoredFields(fields.subspan(kDimensionVariablesAt, 1), list, *this);
}

// Needs the text to be in place, since the range is cut to its length. For a text of 4 characters,
// a stored (2, 9) becomes (2, 2) and (9, 3) becomes (4, 0), an empty place at the end.
void VLDDimension::readRange(const PlistValue& list) {
    const PlistValue stored = list["DimensionRange"];
    if (stored.isNull())
        return;
    const std::size_t length = annotateText()->length();
    const Ref<VLDRange> read = VLDRange::vldRangeWithRange({});
    read->loadPropertyListRepresentation(stored);
    const platform::Range found = read->range();
    // A range past the text would make every rebuild write outside it: it is cut to the text.
    const std::size_t location = std::min<std::size_t>(found.location, length);
    range = platform::makeRange(location, std::min<std::size_t>(found.length, length - location));
}
