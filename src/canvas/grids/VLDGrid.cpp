#include "canvas/grids/VLDGrid.h"

#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "platform/ArchiveStream.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

constexpr std::string_view kGridRGBKey = "GridRGB";
// An older form: the colour as archived data of another platform's archiver.
constexpr std::string_view kGridColorKey = "GridColor";
// An older single spacing for both axes, read in place of "GridSpacingX".
constexpr std::string_view kGridSpacingKey = "GridSpacing";
constexpr std::string_view kGridSpacingXKey = "GridSpacingX";
constexpr std::string_view kGridSpacingYKey = "GridSpacingY";

// A stored spacing beyond this is no drawing's grid (a mile of points); it is refused like a tiny one.
constexpr double kMaximumSpacing = 1e7;
// Stored line widths outside this range are refused: a negative or absurd width cannot be stroked.
constexpr double kMaximumLineWidth = 1e4;
// At most this many steps between the first and last line along an axis; more draws nothing.
constexpr double kMostLineSteps = 9999;
// Above this zoom the line keeps its apparent width on screen.
constexpr double kActualSizeZoom = 100;
// The thinnest line without a window to ask.
constexpr double kLowerWidthWithoutWindow = 0.5;
// The widest line is a quarter of the spacing (a sixth and more of it, for a grid wider than high).
constexpr double kUpperWidthShare = 0.25;
constexpr double kNarrowAxisShare = 0.15;

std::span<const VLDStoredField<VLDGrid::Settings>> settingsFields() {
    using Field = VLDStoredField<VLDGrid::Settings>;
    static constexpr Field fields[] = {
        Field::flag("ShowsGrid", &VLDGrid::Settings::showsGrid),
        Field::flag("PrintsGrid", &VLDGrid::Settings::printsGrid),
        Field::flag("SnapsToGrid", &VLDGrid::Settings::snapsToGrid),
        Field::flag("LinkGridToRulers", &VLDGrid::Settings::linkGridToRulers),
        Field::flag("GridAboveGraphics", &VLDGrid::Settings::gridAboveGraphics),
        Field::real("PrintLineWidth", &VLDGrid::Settings::printLineWidth)
            .inRange(0, kMaximumLineWidth, VLDOutOfRange::refused),
    };
    return fields;
}

// A spacing read from list under key, when it is one the grid can use.
std::optional<double> readSpacing(const PlistValue& list, std::string_view key) {
    double value = std::numeric_limits<double>::quiet_NaN();
    vld_stored::readReal(list, key, VLDOutOfRange::refused,
                         std::nextafter(VLDGrid::kMinimumSpacing, kMaximumSpacing), kMaximumSpacing, &value);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

// The node nearest to point relative to origin (halves round up).
Point nearestNode(Point point, Point origin, Size spacing, double* distance) {
    const double dx = point.x - origin.x, dy = point.y - origin.y;
    const double x = std::floor(dx / spacing.width + 0.5) * spacing.width;
    const double y = std::floor(dy / spacing.height + 0.5) * spacing.height;
    if (distance)
        *distance = std::hypot(dx - x, dy - y);
    return {x + origin.x, y + origin.y};
}

// The first and last line index along one axis of span [low, low + length] from origin; false when the
// axis needs no line or too many.
bool lineRange(double low, double length, double origin, double spacing, double* first, double* last) {
    *first = std::trunc((low - origin) / spacing);
    *last = std::trunc((low + length - origin) / spacing + 1);
    const double steps = *last - *first;
    return steps >= 1 && steps <= kMostLineSteps;
}

} // namespace

VLDGrid::VLDGrid()
    : gridColor_(Color::calibratedRGB(164 / 255.0, 182 / 255.0, 255 / 255.0)),
      gridPath(platform::make<platform::BezierPath>()) {}

Ref<VLDGrid> VLDGrid::copy() const {
    Ref<VLDGrid> grid = platform::make<VLDGrid>();
    grid->gridColor_ = colorFromPropertyList(colorToPropertyList(gridColor_.get()));
    grid->gridSpacing_ = gridSpacing_;
    grid->settings = settings;
    return grid;
}

Point VLDGrid::snapPoint(Point point, Point origin, bool softSnap, double snapRadius) const {
    if (!settings.snapsToGrid)
        return point;
    double distance = 0;
    const Point node = nearestNode(point, origin, gridSpacing_, &distance);
    if (!softSnap || snapRadius > distance)
        return node;
    return point;
}

Point VLDGrid::snapVectorPointer(Point* vector, Point start, Point origin, bool softSnap,
                                 double snapRadius) const {
    const Point snapped = snapPoint(start + *vector, origin, softSnap, snapRadius);
    *vector = snapped - start;
    return snapped;
}

Point VLDGrid::snapOnDiagonalPoint(Point point, Point origin) const {
    if (!settings.snapsToGrid)
        return point;
    return nearestNode(point, origin, gridSpacing_, nullptr);
}

double VLDGrid::drawnLineWidth(bool printing) const {
    double width = settings.printLineWidth;
    const double zoom = graphicDocument_ ? graphicDocument_->zoomPercent() / kActualSizeZoom : 1;
    // Only the drawing view draws with printing off; zoomed in, it keeps the line's apparent width.
    if (!printing && zoom > 1)
        width /= zoom;
    const GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr;
    const double lower = controller ? controller->minLineWidth() / 2 : kLowerWidthWithoutWindow;
    const double sx = gridSpacing_.width, sy = gridSpacing_.height;
    const double upper = kUpperWidthShare * (sx < sy ? kNarrowAxisShare * sx : sy);
    if (width > upper)
        return upper;
    return std::max(width, lower);
}

void VLDGrid::drawGridInRect(platform::GraphicsContext& context, const Rect& rect, Point origin,
                             bool printing) {
    if (printing ? !settings.printsGrid : !settings.showsGrid)
        return;
    const double sx = gridSpacing_.width, sy = gridSpacing_.height;
    if (!(sx > kMinimumSpacing) || !(sy > kMinimumSpacing))
        return;
    const double width = drawnLineWidth(printing);
    gridPath->removeAllPoints();
    double i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (!lineRange(rect.origin.x, rect.size.width, origin.x, sx, &i0, &i1) ||
        !lineRange(rect.origin.y, rect.size.height, origin.y, sy, &j0, &j1))
        return;
    const double top = rect.origin.y, bottom = rect.origin.y + rect.size.height;
    const double left = rect.origin.x, right = rect.origin.x + rect.size.width;
    gridPath->setLineWidth(width);
    // The vertical lines, then the horizontal ones: a stroke whose lines cross itself costs the
    // rasteriser every crossing, and an opaque grid looks the same either way.
    gridPath->reserve(static_cast<int>(2 * (i1 - i0 + 1)));
    for (double i = i0; i <= i1; ++i) {
        const double x = origin.x + i * sx;
        gridPath->moveTo({x, top});
        gridPath->lineTo({x, bottom});
    }
    context.strokePath(*gridPath, *gridColor_);
    gridPath->removeAllPoints();
    gridPath->reserve(static_cast<int>(2 * (j1 - j0 + 1)));
    for (double j = j0; j <= j1; ++j) {
        const double y = origin.y + j * sy;
        gridPath->moveTo({left, y});
        gridPath->lineTo({right, y});
    }
    context.strokePath(*gridPath, *gridColor_);
}

PlistValue VLDGrid::propertyListRepresentation() const {
    PlistDictionary list;
    if (PlistValue color = colorToPropertyList(gridColor_.get()); !color.isNull())
        list.set(platform::PlistKey::constant(kGridRGBKey), std::move(color));
    vld_stored::writeReal(list, kGridSpacingXKey, gridSpacing_.width, -1);
    vld_stored::writeReal(list, kGridSpacingYKey, gridSpacing_.height, -1);
    writeStoredFields(settingsFields(), settings, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDGrid::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    if (const PlistValue old = list[kGridColorKey]; !old.isNull()) {
        // Only a colour our own archive stream wrote reads; another platform's blob reads as missing.
        Ref<platform::Object> object;
        if (const platform::PlistData* data = old.asData();
            data && platform::unarchiveObject(*data, &object, nullptr)) {
            if (auto* color = dynamic_cast<const Color*>(object.get()))
                gridColor_ = Ref<const Color>::retaining(color);
        }
    } else if (Ref<const Color> color = colorFromPropertyList(list[kGridRGBKey])) {
        gridColor_ = std::move(color);
    }
    const std::string_view firstSpacingKey =
        list[kGridSpacingKey].isNull() ? kGridSpacingXKey : kGridSpacingKey;
    if (std::optional<double> spacing = readSpacing(list, firstSpacingKey))
        gridSpacing_ = {*spacing, *spacing};
    if (std::optional<double> height = readSpacing(list, kGridSpacingYKey))
        gridSpacing_.height = *height;
    readStoredFields(settingsFields(), list, settings);
}

std::optional<std::string> VLDGrid::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayNameOfColor(gridColor_.get()));
}

std::optional<std::string_view> VLDGrid::nsColorSpaceName() const {
    return colorSpaceNameFromDisplayName(colorSpaceDisplayNameOfColor(gridColor_.get()));
}

PlistValue VLDGrid::mappedColorDictionariesWithColorSpaceName(std::string_view title) const {
    return PlistValue::array({colorPropertyListInColorSpace(*gridColor_, title)});
}

PlistValue VLDGrid::unmappedColorDictionaries() const {
    return PlistValue::array({colorToPropertyList(gridColor_.get())});
}

void VLDGrid::mapWithColorDictionaries(const PlistValue& dictionaries) {
    const platform::PlistArray* items = dictionaries.asArray();
    if (!items || items->empty())
        return;
    if (Ref<const Color> color = colorFromPropertyList(items->front()))
        gridColor_ = std::move(color);
}
