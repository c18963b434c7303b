/*
 * Builds one row of tool cells, turns a press on a cell into a command or a drag, and writes and
 * reads the record a dragged tool travels in. A click ends in the action set by the constructor,
 * which passes the cell's tag to the palette; a drag runs through dragTool and
 * dragItemWithButtonTag to a dragging session. Cells and tags share one index, so a column leads
 * to a tag and a tag to its enabled state. The palette's identifier lookup decides what counts as
 * a tool, both when a record is made and when one is read back.
 */
#include "panels/VLDArrangeToolMatrix.h"

#include "foundation/VLDErrorCatalogue.h"
#include "panels/VLDArrangePalette.h"
#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolButton.h"

#include "platform/Alert.h"
#include "platform/ArchiveStream.h"
#include "platform/BinaryPropertyList.h"
#include "platform/Event.h"
#include "platform/PropertyListSerialization.h"

#include <charconv>
#include <string>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr platform::Size kArrangeCellSize{28, 28};
// An icon is a button's picture; anything much larger is not one.
constexpr double kMaxArrangeIconSide = 256;
// The dragged picture's bottom-left corner sits this share of its size left of and below the press.
constexpr double kDragIconShare = 0.25;

constexpr std::string_view kToolTagKey = "ToolTag";
constexpr std::string_view kToolIconKey = "ToolIcon";

// A tag stored as a number or as its decimal text; nothing for anything else.
std::optional<std::int64_t> storedTag(const PlistValue& value) {
    if (const std::optional<std::int64_t> number = value.asInteger())
        return number;
    const std::string* text = value.asString();
    if (!text || text->empty())
        return std::nullopt;
    std::int64_t tag = 0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, tag);
    // The whole text has to be the number: "1003" gives 1003, while "1003x" stops before the end
    // and " 1003" fails at its space, so both give nothing. A value too large for 64 bits is
    // reported through error.
    if (error != std::errc() || at != end)
        return std::nullopt;
    return tag;
}

} // namespace

VLDArrangeToolMatrix::VLDArrangeToolMatrix(VLDArrangePalette* palette, std::span<const std::int64_t> cellTags)
    : VLDToolMatrix(1, static_cast<std::int64_t>(cellTags.size()), kArrangeCellSize), host(palette),
      tags(cellTags.begin(), cellTags.end()) {
    // A tag without an identifier still takes up its column, just without a picture, so the
    // indexes of cells and tags stay in step.
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (const std::optional<std::string_view> identifier =
                VLDArrangePalette::identifierActionToolWithButtonTag(tags[i]))
            cells()[i]->setImage(toolArtworkNamed(*identifier));
    setAction([this](VLDToolMatrix*) {
        // The column has to be read before the cells are deselected, since the selection is what
        // names the clicked tool.
        const std::int64_t tag = tagAtColumn(selectedColumn());
        // Buttons only run their command; none stays pressed.
        deselectAllCells();
        // The host can be set to null through setHostArrangePalette; a click then runs nothing.
        if (host && tag != kNoTool)
            host->arrageToolMatrixAction(tag);
    });
}

std::int64_t VLDArrangeToolMatrix::tagAtColumn(std::int64_t column) const {
    if (column < 0 || column >= static_cast<std::int64_t>(tags.size()))
        return kNoTool;
    return tags[static_cast<std::size_t>(column)];
}

void VLDArrangeToolMatrix::loadEnables() {
    // The enabled states come from the host's last refresh, so without a host the cells stay as
    // they are.
    if (!host)
        return;
    for (std::size_t i = 0; i < tags.size(); ++i)
        cells()[i]->setEnabled(host->panelState().enabledWithTag(tags[i]));
    deselectAllCells();
}

void VLDArrangeToolMatrix::mouseDown(const platform::Event& event) {
    // From the second click on, the press goes to the base class and cannot start a drag from
    // here.
    if (event.clickCount() >= 2) {
        VLDToolMatrix::mouseDown(event);
        return;
    }
    const Point down = convertPointFromView(event.locationInWindow(), nullptr);
    std::int64_t row = -1, column = -1;
    loadWithHitPoint(down, &row, &column);
    // A press that hits no cell ends here, before the pointer is followed.
    if (!cellAtRow(row, column))
        return;
    switch (followPress(*this, event)) {
    case PressOutcome::click:
        performClick(row, column);
        break;
    case PressOutcome::drag:
        // The original event and press point are passed on, not the pointer's present place,
        // because the picture is positioned relative to where the press began.
        dragTool(event, down, column);
        break;
    case PressOutcome::none:
        break;
    }
}

void VLDArrangeToolMatrix::dragTool(const platform::Event& mouseDown, Point downPoint, std::int64_t column) {
    const std::int64_t tag = tagAtColumn(column);
    const VLDToolButton* cell = cellAtRow(0, column);
    if (tag == kNoTool || !cell)
        return;
    const platform::Ref<platform::Image> icon = cell->image() ? cell->image()->copy() : nullptr;
    const std::optional<platform::DraggingItem> item = dragItemWithButtonTag(tag, icon.get(), downPoint);
    if (!item)
        return;
    platform::DraggingSession::beginDraggingSession(
        *this, *item, mouseDown, draggingSourceOperationMask(platform::DraggingContext::withinApplication),
        draggingSourceOperationMask(platform::DraggingContext::outsideApplication));
}

std::optional<platform::DraggingItem>
VLDArrangeToolMatrix::dragItemWithButtonTag(std::int64_t tag, const platform::Image* icon, Point downPoint) {
    const std::optional<std::string_view> identifier =
        VLDArrangePalette::identifierActionToolWithButtonTag(tag);
    if (!identifier)
        return std::nullopt;
    std::optional<platform::PlistData> arrange = toolDataWithButtonTag(tag, icon);
    std::optional<platform::PlistData> tool =
        toolDataWithIdentifier(*identifier, icon, VLDArrangePalette::arrageToolNameWithTag(tag));
    // A drag carries both records or does not start: if either cannot be made, no item is returned
    // and dragTool stops.
    if (!arrange || !tool)
        return std::nullopt;
    platform::DraggingItem item;
    item.data.push_back({std::string(kArrangeToolPasteboardType), std::move(*arrange)});
    item.data.push_back({std::string(kToolPasteboardType), std::move(*tool)});
    item.image = icon ? icon->copy() : nullptr;
    // Without an icon the size is zero and the frame shrinks to the press point. A 40 by 40 icon
    // pressed at (100, 50) gets its left edge at 100 - 10 = 90 and its top at 50 + 10 - 40 = 20,
    // so the press lies inside the picture, near its bottom-left corner.
    const platform::Size size = icon ? icon->size() : platform::Size{};
    // Matrix coordinates grow downward: the picture's top is its height above that corner.
    item.frame =
        platform::makeRect(downPoint.x - kDragIconShare * size.width,
                           downPoint.y + kDragIconShare * size.height - size.height, size.width, size.height);
    return item;
}

std::optional<platform::PlistData> VLDArrangeToolMatrix::toolDataWithButtonTag(std::int64_t tag,
                                                                               const platform::Image* icon) {
    // The tag is written as decimal text; storedTag reads that form back as well as a plain
    // number.
    PlistValue record = PlistValue::dictionary({{kToolTagKey, PlistValue::string(std::to_string(tag))}});
    Ref<const platform::ErrorInfo> error;
    platform::PlistData data;
    if (icon) {
        platform::PlistData archived;
        if (!platform::archivedDataWithObject(icon, &archived, &error)) {
            platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
            return std::nullopt;
        }
        record.set(kToolIconKey, PlistValue::data(std::move(archived)));
    }
    if (!platform::writeBinaryPropertyList(record, &data, &error)) {
        platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
        return std::nullopt;
    }
    return data;
}

std::optional<VLDArrangeToolMatrix::ArrangeTool>
VLDArrangeToolMatrix::arrangeToolWithData(std::span<const std::uint8_t> data) {
    // The size is checked before parsing, so an oversized record never reaches the property list
    // reader.
    if (data.empty() || data.size() > kMaxArrangeDataBytes)
        return std::nullopt;
    PlistValue record;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &record, nullptr, nullptr) ||
        !record.isDictionary())
        return std::nullopt;
    const std::optional<std::int64_t> tag = storedTag(record[kToolTagKey]);
    // A number alone is not enough: the tag must also name a tool, so the result can be used
    // without looking it up again.
    if (!tag || !VLDArrangePalette::identifierActionToolWithButtonTag(*tag))
        return std::nullopt;
    const platform::PlistData* archived = record[kToolIconKey].asData();
    if (!archived)
        return std::nullopt;
    platform::Ref<platform::Object> object;
    if (!platform::unarchiveObject(*archived, &object, nullptr))
        return std::nullopt;
    // The archive may hold an object of another class; the cast then gives null, which the next
    // test refuses.
    platform::Ref<platform::Image> icon =
        platform::Ref<platform::Image>::retaining(dynamic_cast<platform::Image*>(object.get()));
    // The comparisons are negated on purpose: a NaN width or height fails "<=" and is refused,
    // whereas a test for ">" would let it pass.
    if (!icon || !(icon->size().width <= kMaxArrangeIconSide) ||
        !(icon->size().height <= kMaxArrangeIconSide))
        return std::nullopt;
    return ArrangeTool{*tag, std::move(icon)};
}
