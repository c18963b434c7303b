#include "document/VLDPagesSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/Locale.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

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
constexpr double kInchFullScreenCanvasMargin = 216;
// A host picture this small or smaller shows no checkerboard.
constexpr double kSmallestCheckeredHost = 5;

Ref<const Color> pagesColor255(double red, double green, double blue) {
    return Color::calibratedRGB(red / 255, green / 255, blue / 255);
}

void setPagesColor(PlistValue& list, std::string_view key, const Color* color) {
    if (PlistValue value = colorPropertyValue(color); !value.isNull())
        list.set(std::string(key), std::move(value));
}

void readPageCount(const PlistValue& list, std::string_view key, std::int64_t* count) {
    if (const PlistValue stored = list[key]; !stored.isNull())
        *count = std::clamp<std::int64_t>(stored.integerValue(), 1, VLDPagesSpec::kMaxPagesPerSide);
}

void readCanvasMargin(const PlistValue& list, std::string_view key, double* margin) {
    readRealInRange(list, key, 0.0, VLDPagesSpec::kMaxCanvasMargin, margin);
}

PlistValue pageCountValue(std::int64_t count) {
    return PlistValue::string(std::to_string(count));
}

std::mutex defaultPagesSpecMutex;
Ref<VLDPagesSpec> currentDefaultPagesSpec;

Ref<VLDPagesSpec> makeDefaultPagesSpec() {
    Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    const PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kPagesSpecDefaultsKey);
    if (stored.isDictionary())
        spec->loadPropertyListRepresentation(stored);
    return spec;
}

} // namespace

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

VLDPagesSpec::VLDPagesSpec(FactoryTag)
    : background(Color::calibratedRGB(1, 1, 1)), canvas(pagesColor255(73, 73, 73)),
      canvasBorder(pagesColor255(140, 136, 136)),
      fullScreenMargin(newDrawingCanvasMargin()),
      checkerA(pagesColor255(240, 240, 240)), checkerB(pagesColor255(195, 201, 179)) {}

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

Ref<VLDPagesSpec> VLDPagesSpec::copy() const {
    Ref<VLDPagesSpec> copied = platform::make<VLDPagesSpec>(FactoryTag{});
    copyPagesSpecFields(*copied, *this);
    return copied;
}

void VLDPagesSpec::checkerBoardRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                    const Color& aColor, const Color& bColor, double size,
                                    platform::BezierPath& path) {
    // Guards the loops: they step by size until they pass the rect's far edges.
    if (!(size > 0) || !std::isfinite(size) || !platform::isFinite(rect))
        return;
    const double maxX = rect.origin.x + rect.size.width;
    const double maxY = rect.origin.y + rect.size.height;
    for (std::int64_t row = 0;; ++row) {
        const double y = rect.origin.y + static_cast<double>(row) * size;
        if (y >= maxY)
            break;
        for (std::int64_t column = 0;; ++column) {
            const double x = rect.origin.x + static_cast<double>(column) * size;
            if (x >= maxX)
                break;
            path.removeAllPoints();
            path.appendRect(platform::makeRect(x, y, std::min(size, maxX - x), std::min(size, maxY - y)));
            context.fillPath(path, (row + column) % 2 == 0 ? aColor : bColor);
        }
    }
}

void VLDPagesSpec::drawBackgroundFillInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                            const platform::Rect& hostRect) const {
    if (display != kBackgroundDisplaySolid && checkerA && checkerB) {
        const double hostSide = std::min(hostRect.size.width, hostRect.size.height);
        if (hostSide > kSmallestCheckeredHost) {
            const double side = checkerSize * std::min(rect.size.width, rect.size.height) / hostSide;
            if (side >= kMinCheckerSize) {
                const Ref<platform::BezierPath> path = platform::BezierPath::path();
                checkerBoardRect(context, rect, *checkerA, *checkerB, side, *path);
                return;
            }
        }
    }
    if (!background)
        return;
    if (background->alphaComponent() < 1)
        context.fillRect(rect, *Color::white());
    context.fillRect(rect, *background);
}

PlistValue VLDPagesSpec::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    list.set(platform::PlistKey::constant(kLayersDrawerWidthKey), realPropertyValue(layersWidth));
    list.set(platform::PlistKey::constant(kDetailsDrawerWidthKey), realPropertyValue(detailsWidth));
    list.set(platform::PlistKey::constant(kPagesAcrossKey), pageCountValue(across));
    list.set(platform::PlistKey::constant(kPagesDownKey), pageCountValue(down));
    list.set(platform::PlistKey::constant(kShowPageBreaksKey), yesNoPropertyValue(pageBreaksShown));
    list.set(platform::PlistKey::constant(kDisplayRulersKey), yesNoPropertyValue(rulersShown));
    list.set(platform::PlistKey::constant(kFullScreenKey), yesNoPropertyValue(inFullScreen));
    list.set(platform::PlistKey::constant(kNumberAcrossFirstKey), yesNoPropertyValue(acrossFirst));
    list.set(platform::PlistKey::constant(kPrintBackgroundKey), yesNoPropertyValue(printsBackground));
    list.set(platform::PlistKey::constant(kDisplayAttributesBarKey), yesNoPropertyValue(attributesBarShown));
    list.set(platform::PlistKey::constant(kCanvasMarginKey), realPropertyValue(margin));
    list.set(platform::PlistKey::constant(kFullScreenCanvasMarginKey), realPropertyValue(fullScreenMargin));
    list.set(platform::PlistKey::constant(kNonFullScreenCanvasMarginKey),
             realPropertyValue(nonFullScreenMargin));
    setPagesColor(list, kBackgroundColorKey, background.get());
    setPagesColor(list, kACheckerColorKey, checkerA.get());
    setPagesColor(list, kBCheckerColorKey, checkerB.get());
    setPagesColor(list, kCanvasColorKey, canvas.get());
    setPagesColor(list, kCanvasBorderKey, canvasBorder.get());
    if (const std::optional<std::string> name = backgroundDisplayName(display, false))
        list.set(platform::PlistKey::constant(kBackgroundDisplayKey), PlistValue::string(*name));
    list.set(platform::PlistKey::constant(kSizeCheckerKey), realPropertyValue(checkerSize));
    return list;
}

void VLDPagesSpec::loadPropertyListRepresentation(const PlistValue& list) {
    layersWidth = kPagesDefaultDrawerWidth;
    readReal(list, kLayersDrawerWidthKey, &layersWidth);
    detailsWidth = kPagesDefaultDrawerWidth;
    readReal(list, kDetailsDrawerWidthKey, &detailsWidth);
    readColorInto(list, kCanvasColorKey, &canvas);
    readColorInto(list, kCanvasBorderKey, &canvasBorder);
    readCanvasMargin(list, kCanvasMarginKey, &margin);
    // An archived colour that our stream cannot decode reads as missing, so the current key still counts.
    if (Ref<const Color> archived = readArchivedColor(list, kArchivedBackgroundColorKey))
        background = std::move(archived);
    else
        readColorInto(list, kBackgroundColorKey, &background);
    readYesNo(list, kFullScreenKey, &inFullScreen);
    readYesNo(list, kPrintBackgroundKey, &printsBackground);
    readYesNo(list, kDisplayRulersKey, &rulersShown);
    readPageCount(list, kPagesAcrossKey, &across);
    readPageCount(list, kPagesDownKey, &down);
    readYesNo(list, kShowPageBreaksKey, &pageBreaksShown);
    readYesNo(list, kNumberAcrossFirstKey, &acrossFirst);
    attributesBarShown = true;
    readYesNo(list, kDisplayAttributesBarKey, &attributesBarShown);
    readCanvasMargin(list, kFullScreenCanvasMarginKey, &fullScreenMargin);
    readCanvasMargin(list, kNonFullScreenCanvasMarginKey, &nonFullScreenMargin);
    double storedChecker = NAN;
    readReal(list, kSizeCheckerKey, &storedChecker);
    if (storedChecker >= kMinCheckerSize)
        checkerSize = storedChecker;
    if (const PlistValue stored = list[kBackgroundDisplayKey]; !stored.isNull())
        display = backgroundDisplayFromString(stored.stringValue(), false);
    readColorInto(list, kACheckerColorKey, &checkerA);
    readColorInto(list, kBCheckerColorKey, &checkerB);
}

PlistValue VLDPagesSpec::pageLayoutDictionary(std::int64_t pagesAcross, std::int64_t pagesDown,
                                              bool numberAcrossFirst, bool showPageBreaks) {
    PlistValue list = PlistValue::dictionary();
    list.set(platform::PlistKey::constant(kPagesAcrossKey), pageCountValue(pagesAcross));
    list.set(platform::PlistKey::constant(kPagesDownKey), pageCountValue(pagesDown));
    list.set(platform::PlistKey::constant(kNumberAcrossFirstKey), yesNoPropertyValue(numberAcrossFirst));
    list.set(platform::PlistKey::constant(kShowPageBreaksKey), yesNoPropertyValue(showPageBreaks));
    return list;
}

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

std::int32_t VLDPagesSpec::backgroundDisplayFromString(std::string_view text, bool localize) {
    for (const std::int32_t code : {kBackgroundDisplaySolid, kBackgroundDisplayCheckerboard})
        if (backgroundDisplayName(code, localize) == text)
            return code;
    return 0;
}

const std::vector<std::string>& VLDPagesSpec::backgroundDisplayNameStrings() {
    static const std::vector<std::string> names = {
        *backgroundDisplayName(kBackgroundDisplaySolid, true),
        *backgroundDisplayName(kBackgroundDisplayCheckerboard, true)};
    return names;
}

PlistValue VLDPagesSpec::unmappedColorDictionaries() const {
    return PlistValue::array({colorToPropertyList(background.get())});
}

PlistValue VLDPagesSpec::mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const {
    return PlistValue::array(
        {background ? colorPropertyListInColorSpace(*background, colorSpaceName) : PlistValue()});
}

void VLDPagesSpec::mapWithColorDictionaries(const PlistValue& dictionaries) {
    if (Ref<const Color> mapped = colorFromPropertyList(dictionaries.at(0)))
        background = std::move(mapped);
}

std::optional<std::string> VLDPagesSpec::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayNameOfColor(background.get()));
}

Ref<VLDPagesSpec> defaultPagesSpec() {
    std::lock_guard guard(defaultPagesSpecMutex);
    if (!currentDefaultPagesSpec)
        currentDefaultPagesSpec = makeDefaultPagesSpec();
    return currentDefaultPagesSpec;
}

void reloadDefaultPagesSpec() {
    Ref<VLDPagesSpec> fresh = makeDefaultPagesSpec();
    std::lock_guard guard(defaultPagesSpecMutex);
    currentDefaultPagesSpec = std::move(fresh);
}
