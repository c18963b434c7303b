#pragma once

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "tools/VLDToolMatrix.h"

#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class VLDArrangePalette;

// One row of the arrange palette's buttons, each cell an arrange tool by its tag. A click runs the tool on
// the main drawing; a press moved far enough drags the tool out, as an arrange record and a tool record, to
// the program's own libraries, user tool palettes and drawings.
class VLDArrangeToolMatrix : public VLDToolMatrix {
public:
    // What a dragged or pasted arrange record may be at most: a tag and a tool icon.
    static constexpr std::size_t kMaxArrangeDataBytes = 256 * 1024;
    // The tag of no tool.
    static constexpr std::int64_t kNoTool = -1;

    // The record's contents, as read back.
    struct ArrangeTool {
        std::int64_t tag = 0;
        platform::Ref<platform::Image> icon;
    };

    VLDArrangeToolMatrix(VLDArrangePalette* palette, std::span<const std::int64_t> tags);

    VLDArrangePalette* hostArrangePalette() const { return host; }
    void setHostArrangePalette(VLDArrangePalette* palette) { host = palette; }
    // The tool of a cell; kNoTool outside the row.
    std::int64_t tagAtColumn(std::int64_t column) const;
    // Enables the cells by the palette's refreshed state, every one off.
    void loadEnables();

    void mouseDown(const platform::Event& event) override;

    // The arrange record of a tool: a binary property list of its tag ("%ld") and its icon in our typed
    // archive; none, after an alert that says why, when it cannot be written.
    static std::optional<platform::PlistData> toolDataWithButtonTag(std::int64_t tag,
                                                                    const platform::Image* icon);
    // Reads an arrange record: refused (none) when larger than kMaxArrangeDataBytes, not a dictionary, of a
    // tag that is no arrange tool, or without an icon our typed archive reads as an image.
    static std::optional<ArrangeTool> arrangeToolWithData(std::span<const std::uint8_t> data);
    // The drag's items: the arrange record and, for tool palettes, the tool record of the identifier.
    static std::optional<platform::DraggingItem>
    dragItemWithButtonTag(std::int64_t tag, const platform::Image* icon, platform::Point downPoint);

private:
    void dragTool(const platform::Event& mouseDown, platform::Point downPoint, std::int64_t column);

    VLDArrangePalette* host;
    std::vector<std::int64_t> tags;
};
