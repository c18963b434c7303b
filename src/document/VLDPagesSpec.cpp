/*
 * Keeps a drawing's page layout and canvas look, paints its background, and turns it into a
 * property list and back. One table of stored fields drives both saving and loading, so the two
 * directions share their keys. A spec made without arguments starts as a copy of a shared default,
 * which is built from factory values with the user's stored defaults loaded over them. That
 * default is made on first use under a mutex, so code building it must go through the factory
 * constructor.
 */
#include "document/VLDPagesSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/Locale.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// These strings are the stored names in saved layouts and user defaults: changing one makes values
// already stored under it go unread.
constexpr std::string_view kLayersDrawerWidthKey = "LayersDrawerWidth";
constexpr std::string_view kDetailsDrawerWidthKey = "DetailsDrawerWidth";
constexpr std::string_view kPagesAcrossKey = "PagesAcross";
constexpr std::string_view kPagesDownKey = "PagesDown";
constexpr std::string_view kShowPageBreaksKey = "ShowPageBreaks";
constexpr std::string_view kDisplayRulersKey = "DisplayRulers";
constexpr std::string_view kFullScreenKey = "FullScreen";
constexpr std::string_view kNumberAcrossFirstKey = "NumberAcrossFirst";
constexpr std::string_view kPrintBackgroundKey = "PagesSpecPrintBackground";
constexpr std::string_view kDisplayAttributesBarKey = "DisplayAttributesBar";
constexpr std::string_view kCanvasMarginKey = "CanvasMargin";
constexpr std::string_view kFullScreenCanvasMarginKey = "FullScreenCanvasMargin";
constexpr std::string_view kNonFullScreenCanvasMarginKey = "NonFullScreenCanvasMargin";
constexpr std::string_view kBackgroundColorKey = "PagesSpecBackgroundRGB";
// Older files kept the background colour as archived data.
constexpr std::string_view kArchivedBackgroundColorKey = "PagesSpecBackgroundColor";
constexpr std::string_view kACheckerColorKey = "aCheckerColor";
constexpr std::string_view kBCheckerColorKey = "bCheckerColor";
constexpr std::string_view kCanvasColorKey = "CanvasColor";
constexpr std::string_view kCanvasBorderKey = "CanvasBorder";
constexpr std::string_view kBackgroundDisplayKey = "BackgroundDisplay";
constexpr std::string_view kSizeCheckerKey = "SizeChecker";

// Drawer widths of layouts that do not say.
constexpr double kPagesDefaultDrawerWidth = 200;
// The full-screen canvas margin of the factory layout: 50 mm, or 3 inches outside metric locales.
constexpr double kMetricFullScreenCanvasMargin = 141.73228;
// Both margins are in points, 72 to the inch: 50 / 25.4 * 72 = 141.73228 and 3 * 72 = 216.
constexpr double kInchFullScreenCanvasMargin = 216;
// A host picture this small or smaller shows no checkerboard.
constexpr double kSmallestCheckeredHost = 5;

// Takes components from 0 to 255 and scales them to 0 to 1, so 73 becomes about 0.286.
Ref<const Color> pagesColor255(double red, double green, double blue) {
    return Color::calibratedRGB(red / 255, green / 255, blue / 255);
}

// A missing key leaves the count alone. Anything stored is forced into 1 to kMaxPagesPerSide, so 0
// or -4 reads as 1 and a layout has at least one page each way.
void readPageCount(const PlistValue& list, std::string_view key, std::int64_t* count) {
    if (const PlistValue stored = list[key]; !stored.isNull())
        *count = std::clamp<std::int64_t>(stored.integerValue(), 1, VLDPagesSpec::kMaxPagesPerSide);
}

PlistValue pageCountValue(std::int64_t count) {
    return PlistValue::string(std::to_string(count));
}

// Guards the pointer below, not the fields of the spec it points to.
std::mutex defaultPagesSpecMutex;
Ref<VLDPagesSpec> currentDefaultPagesSpec;

// Starts from initDefaultDefault, not the plain constructor: that one calls defaultPagesSpec,
// which would lock the mutex a second time when this runs from there. A stored value that is not a
// dictionary is ignored and the factory values stand.
Ref<VLDPagesSpec> makeDefaultPagesSpec() {
    Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    const PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kPagesSpecDefaultsKey);
    if (stored.isDictionary())
        spec->loadPropertyListRepresentation(stored);
    return spec;
}

} // namespace

// Copies member by member, so a new field needs a line here too; without it copy() and newly made
// specs would lose the value. The checker colours share the source's colour objects, while the
// other three go through copyOfColor.
void copyPagesSpecFields(VLDPagesSpec& destination, const VLDPagesSpec& source) {
    destination.background = copyOfColor(source.background.get());
    destination.printsBackground = source.printsBackground;
    destination.across = source.across;
    destination.down = source.down;
    destination.pageBreaksShown = source.pageBreaksShown;
    destination.rulersShown = source.rulersShown;
    destination.attributesBarShown = source.attributesBarShown;
    destination.acrossFirst = source.acrossFirst;
    destination.layersWidth = source.layersWidth;
    destination.detailsWidth = source.detailsWidth;
    destination.canvas = copyOfColor(source.canvas.get());
    destination.canvasBorder = copyOfColor(source.canvasBorder.get());
    destination.margin = source.margin;
    destination.fullScreenMargin = source.fullScreenMargin;
    destination.nonFullScreenMargin = source.nonFullScreenMargin;
    destination.inFullScreen = source.inFullScreen;
    destination.display = source.display;
    destination.checkerA = source.checkerA;
    destination.checkerB = source.checkerB;
    destination.checkerSize = source.checkerSize;
}

// Builds the factory layout without touching the shared default, which lets the default itself be
// built this way. The full-screen margin depends on the locale at the moment of construction.
VLDPagesSpec::VLDPagesSpec(FactoryTag)
    : background(Color::calibratedRGB(1, 1, 1)), canvas(pagesColor255(73, 73, 73)),
      canvasBorder(pagesColor255(140, 136, 136)),
      fullScreenMargin(newDrawingCanvasMargin()),
      checkerA(pagesColor255(240, 240, 240)), checkerB(pagesColor255(195, 201, 179)) {}

// Takes the values of the shared default at this moment; later changes to either do not reach the
// other's plain fields. Must not run while defaultPagesSpecMutex is held, since defaultPagesSpec
// locks it.
VLDPagesSpec::VLDPagesSpec() {
    copyPagesSpecFields(*this, *defaultPagesSpec());
}

double VLDPagesSpec::newDrawingCanvasMargin() {
    return platform::Locale::current()->usesMetricSystem() ? kMetricFullScreenCanvasMargin
                                                           : kInchFullScreenCanvasMargin;
}

Ref<VLDPagesSpec> VLDPagesSpec::initDefaultDefault() {
    return platform::make<VLDPagesSpec>(FactoryTag{});
}

// The factory constructor avoids locking and copying the shared default just to overwrite it.
Ref<VLDPagesSpec> VLDPagesSpec::copy() const {
    Ref<VLDPagesSpec> copied = platform::make<VLDPagesSpec>(FactoryTag{});
    copyPagesSpecFields(*copied, *this);
    return copied;
}

// Fills the rect row by row from its origin, cutting squares at the far edges. A rect 25 wide and
// 10 high at 0,0 with size 10 gets one row: widths 10, 10 and 5 in aColor, bColor, aColor. A rect
// without width or height draws nothing. The caller's path is reused for each square and its
// earlier points are lost.
void VLDPagesSpec::checkerBoardRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    const Color& aColor, const Color& bColor, double size,
                                    platform::BezierPath& path) {
    // Guards the loops: they step by size until they pass the rect's far edges.
    if (!(size > 0) || !std::isfinite(size) || !platform::isFinite(rect))
        return;
    const double maxX = rect.origin.x + rect.size.width;
    const double maxY = rect.origin.y + rect.size.height;
    for (std::int64_t row = 0;; ++row) {
        // Computed from the index and not by adding size repeatedly, so rounding errors do not
        // build up across a large rect.
        const double y = rect.origin.y + static_cast<double>(row) * size;
        if (y >= maxY)
            break;
        for (std::int64_t column = 0;; ++column) {
            const double x = rect.origin.x + static_cast<double>(column) * size;
            if (x >= maxX)
                break;
            // Without this the path would still hold the earlier squares, and each fill would
            // repaint them in the current colour.
            path.removeAllPoints();
            path.appendRect(platform::makeRect(x, y, std::min(size, maxX - x), std::min(size, maxY - y)));
            // The parity of row plus column makes neighbours differ both ways: square 0,0 is
            // aColor, 0,1 and 1,0 are bColor, 1,1 is aColor again.
            context.fillPath(path, (row + column) % 2 == 0 ? aColor : bColor);
        }
    }
}

// Paints either the checkerboard or the plain background. The plain one also serves as fallback
// when a checker colour is missing, the host is too small or the scaled squares would be too fine.
// With no background colour either, nothing is drawn.
void VLDPagesSpec::drawBackgroundFillInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                            const platform::Rect& hostRect) const {
    if (display != kBackgroundDisplaySolid && checkerA && checkerB) {
        const double hostSide = std::min(hostRect.size.width, hostRect.size.height);
        if (hostSide > kSmallestCheckeredHost) {
            // Scales the squares by the ratio of the shorter sides, so a reduced picture shows the
            // same pattern: size 20 with a 400 by 300 rect and an 800 by 600 host gives 20 * 300 /
            // 600 = 10.
            const double side = checkerSize * std::min(rect.size.width, rect.size.height) / hostSide;
            // The number of squares grows with the inverse square of the side, so very small sides
            // are turned away before the loops start.
            if (side >= kMinCheckerSize) {
                const Ref<platform::BezierPath> path = platform::BezierPath::path();
                checkerBoardRect(context, rect, *checkerA, *checkerB, side, *path);
                return;
            }
        }
    }
    if (!background)
        return;
    // A translucent background is laid over white, so its tint does not depend on what the context
    // already held there.
    if (background->alphaComponent() < 1)
        context.fillRect(rect, *Color::white());
    context.fillRect(rect, *background);
}

namespace {

using PagesField = VLDStoredField<VLDPagesSpec>;

// Page counts as their decimal digits, read as whole numbers within what can be laid out.
template <auto Member> constexpr PagesField pageCount(std::string_view key) {
    // The member is a template argument, so the lambdas need no captures and one pair of them
    // serves both page counts.
    return PagesField::custom(
        key,
        [](const VLDPagesSpec& spec, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), pageCountValue(spec.*Member));
        },
        [](VLDPagesSpec& spec, const PlistValue& list, std::string_view name) {
            readPageCount(list, name, &(spec.*Member));
        });
}

// Drawer widths: a layout that does not say has the width of a new window's drawers.
template <auto Member> constexpr PagesField drawerWidth(std::string_view key) {
    return PagesField::real(key, Member)
        .asLength()
        .readWith([](VLDPagesSpec& spec, const PlistValue& list, std::string_view name) {
            // Set before reading, so a list without the key gives 200 and not the width this spec
            // had before the load.
            spec.*Member = kPagesDefaultDrawerWidth;
            vld_stored::readReal(list, name, VLDOutOfRange::clamped, 0, PagesField::kLimit, &(spec.*Member));
        });
}

// Uses the unlocalised name, so a layout saved under one language can be read under another.
std::optional<std::string> storedBackgroundDisplayName(std::int64_t code) {
    return VLDPagesSpec::backgroundDisplayName(static_cast<std::int32_t>(code), false);
}

std::int64_t backgroundDisplayFromStoredName(std::string_view name) {
    return VLDPagesSpec::backgroundDisplayFromString(name, false);
}

} // namespace

// Adding a stored field takes an entry here and a line in copyPagesSpecFields. The table is
// static, so the returned span stays valid after the call. Where an entry has readWith, that
// function does the reading in place of the standard one.
std::span<const VLDStoredField<VLDPagesSpec>> VLDPagesSpec::storedFields() {
    using V = VLDPagesSpec;
    // A margin outside 0 to kMaxCanvasMargin is pulled to the nearer limit, unlike the checker
    // size below, which is refused.
    static constexpr auto margin = [](std::string_view key, double V::*member) {
        return PagesField::real(key, member).inRange(0, kMaxCanvasMargin, VLDOutOfRange::clamped);
    };
    static constexpr PagesField fields[] = {
        drawerWidth<&V::layersWidth>(kLayersDrawerWidthKey),
        drawerWidth<&V::detailsWidth>(kDetailsDrawerWidthKey),
        pageCount<&V::across>(kPagesAcrossKey),
        pageCount<&V::down>(kPagesDownKey),
        PagesField::flag(kShowPageBreaksKey, &V::pageBreaksShown),
        PagesField::flag(kDisplayRulersKey, &V::rulersShown),
        PagesField::flag(kFullScreenKey, &V::inFullScreen),
        PagesField::flag(kNumberAcrossFirstKey, &V::acrossFirst),
        PagesField::flag(kPrintBackgroundKey, &V::printsBackground),
        // A layout that does not say shows the attribute bar, as a new window does.
        PagesField::flag(kDisplayAttributesBarKey, &V::attributesBarShown)
            .readWith([](V& spec, const PlistValue& list, std::string_view key) {
                // Assigned first, so loading a list without the key shows the bar even if this
                // spec had it hidden.
                spec.attributesBarShown = true;
                readYesNo(list, key, &spec.attributesBarShown);
            }),
        margin(kCanvasMarginKey, &V::margin),
        margin(kFullScreenCanvasMarginKey, &V::fullScreenMargin),
        margin(kNonFullScreenCanvasMarginKey, &V::nonFullScreenMargin),
        // An archived colour that our stream cannot decode reads as missing, so the current key still counts.
        PagesField::color(kBackgroundColorKey, &V::background)
            .readWith([](V& spec, const PlistValue& list, std::string_view key) {
                // The archived colour wins when a list holds both keys; the current key is read
                // just when no archived colour can be had.
                if (Ref<const Color> archived = readArchivedColor(list, kArchivedBackgroundColorKey))
                    spec.background = std::move(archived);
                else
                    readColorInto(list, key, &spec.background);
            }),
        PagesField::color(kACheckerColorKey, &V::checkerA),
        PagesField::color(kBCheckerColorKey, &V::checkerB),
        PagesField::color(kCanvasColorKey, &V::canvas),
        PagesField::color(kCanvasBorderKey, &V::canvasBorder),
        // A name of neither display leaves the display as it is.
        PagesField::namedCode<&V::display>(kBackgroundDisplayKey, storedBackgroundDisplayName,
                                           backgroundDisplayFromStoredName)
            .readWith([](V& spec, const PlistValue& list, std::string_view key) {
                // Goes through the setter and not straight to the member, because an unknown name
                // comes back from backgroundDisplayFromString as 0.
                if (const PlistValue stored = list[key]; !stored.isNull())
                    spec.setBackgroundDisplay(backgroundDisplayFromString(stored.stringValue(), false));
            }),
        // A square side too small to draw would make the checkerboard endless: it leaves the size.
        PagesField::real(kSizeCheckerKey, &V::checkerSize)
            .inRange(kMinCheckerSize, PagesField::kLimit, VLDOutOfRange::refused),
    };
    return fields;
}

PlistValue VLDPagesSpec::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

// Loads over the present values, so a partial list such as the one from pageLayoutDictionary keeps
// the page counts or colours it does not mention. The drawer widths and the attribute bar are
// exceptions: they return to their defaults when absent.
void VLDPagesSpec::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

// Builds a four-key list under the same keys as the stored fields, without needing a spec. Counts
// are written as given; the limits are applied when a list is read.
PlistValue VLDPagesSpec::pageLayoutDictionary(std::int64_t pagesAcross, std::int64_t pagesDown,
                                              bool numberAcrossFirst, bool showPageBreaks) {
    PlistValue list = PlistValue::dictionary();
    list.set(platform::PlistKey::constant(kPagesAcrossKey), pageCountValue(pagesAcross));
    list.set(platform::PlistKey::constant(kPagesDownKey), pageCountValue(pagesDown));
    list.set(platform::PlistKey::constant(kNumberAcrossFirstKey), yesNoPropertyValue(numberAcrossFirst));
    list.set(platform::PlistKey::constant(kShowPageBreaksKey), yesNoPropertyValue(showPageBreaks));
    return list;
}

// With localize false this gives the text written to files, so these two literals are part of the
// stored format.
std::optional<std::string> VLDPagesSpec::backgroundDisplayName(std::int32_t code, bool localize) {
    std::string_view name;
    if (code == kBackgroundDisplaySolid)
        name = "Background";
    else if (code == kBackgroundDisplayCheckerboard)
        name = "Checkerboard";
    else
        return std::nullopt;
    return localize ? localizedAppString(name) : std::string(name);
}

// The match is exact, and localize must say which kind of name the text is: a localised title is
// compared with localised names. Gives 0 when neither matches.
std::int32_t VLDPagesSpec::backgroundDisplayFromString(std::string_view text, bool localize) {
    for (const std::int32_t code : {kBackgroundDisplaySolid, kBackgroundDisplayCheckerboard})
        if (backgroundDisplayName(code, localize) == text)
            return code;
    return 0;
}

// Built on the first call and kept, so the titles stay in the language in force then. Both codes
// have names, which makes the dereferences valid.
const std::vector<std::string>& VLDPagesSpec::backgroundDisplayNameStrings() {
    static const std::vector<std::string> names = {
        *backgroundDisplayName(kBackgroundDisplaySolid, true),
        *backgroundDisplayName(kBackgroundDisplayCheckerboard, true)};
    return names;
}

// The array holds one entry, the background, in the position mapWithColorDictionaries reads back.
// Canvas and checker colours take no part in colour mapping.
PlistValue VLDPagesSpec::unmappedColorDictionaries() const {
    return PlistValue::array({colorToPropertyList(background.get())});
}

// A missing background still fills its slot with a null value, so the array has one entry either
// way.
PlistValue VLDPagesSpec::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    return PlistValue::array(
        {background ? colorPropertyListInColorSpace(*background, colorSpaceName) : PlistValue()});
}

// An entry that yields no colour keeps the present background.
void VLDPagesSpec::mapWithColorDictionaries(const PlistValue& dictionaries) {
    if (Ref<const Color> mapped = colorFromPropertyList(dictionaries.at(0)))
        background = std::move(mapped);
}

std::optional<std::string> VLDPagesSpec::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayNameOfColor(background.get()));
}

// Building under the lock keeps two first callers from making two defaults. The result is the
// shared object itself, so a caller that wants to change it privately should take copy().
Ref<VLDPagesSpec> defaultPagesSpec() {
    std::lock_guard guard(defaultPagesSpecMutex);
    if (!currentDefaultPagesSpec)
        currentDefaultPagesSpec = makeDefaultPagesSpec();
    return currentDefaultPagesSpec;
}

void reloadDefaultPagesSpec() {
    // Built before locking, so reading the user defaults does not hold up other threads. Those
    // already holding the old default keep it; later calls to defaultPagesSpec get the new one.
    Ref<VLDPagesSpec> fresh = makeDefaultPagesSpec();
    std::lock_guard guard(defaultPagesSpecMutex);
    currentDefaultPagesSpec = std::move(fresh);
}
