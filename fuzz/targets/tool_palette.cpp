// A user tool set file (a property list per palette: name, grid, size, corner and the tools slot by slot):
// what reads writes a list that reads back to an equal set, and every slot of the grid looks up safely.
// The same bytes as an arrange tool dragged onto a palette or a drawing: taken only for a tool of the
// arrange palette with an icon, and what is taken writes a record that reads back to the same tool.
#include "FuzzTarget.h"

#include "library/VLDUserTools.h"
#include "library/VLDUserToolsPanelWindowController.h"
#include "panels/VLDArrangePalette.h"
#include "panels/VLDArrangeToolMatrix.h"

#include "platform/PropertyListSerialization.h"

namespace {

void checkArrangeToolData(std::span<const std::uint8_t> data) {
    const std::optional<VLDArrangeToolMatrix::ArrangeTool> tool =
        VLDArrangeToolMatrix::arrangeToolWithData(data);
    if (!tool)
        return;
    fuzz::check(VLDArrangePalette::identifierActionToolWithButtonTag(tool->tag).has_value() && tool->icon,
                "only an arrange palette's tool with an icon is taken");
    const std::optional<platform::PlistData> again =
        VLDArrangeToolMatrix::toolDataWithButtonTag(tool->tag, tool->icon.get());
    fuzz::check(again.has_value(), "a taken tool writes its record");
    const std::optional<VLDArrangeToolMatrix::ArrangeTool> back =
        VLDArrangeToolMatrix::arrangeToolWithData(*again);
    fuzz::check(back && back->tag == tool->tag, "a written record reads back to the same tool");
}

} // namespace

VELONMAR_FUZZ_TARGET(tool_palette) {
    checkArrangeToolData(data);
    platform::PlistValue stored;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &stored, nullptr, nullptr))
        return;
    const platform::Ref<VLDUserTools> set = platform::make<VLDUserTools>();
    set->loadPropertyListRepresentation(stored);
    const platform::Ref<VLDUserTools> back = platform::make<VLDUserTools>();
    back->loadPropertyListRepresentation(set->propertyListRepresentation());
    fuzz::check(back->targetMatches(set.get()), "a tool set read back equals the set written");
    // The palette's grid stays within its limit whatever the counts say.
    using Palette = VLDUserToolsPanelWindowController;
    const Palette::GridSize grid = Palette::gridSizeForSet(*set);
    const auto limit = static_cast<std::int64_t>(Palette::kMaxCells);
    fuzz::check(grid.rows >= 0 && grid.columns >= 0 && grid.rows <= limit && grid.columns <= limit &&
                    grid.rows * grid.columns <= limit,
                "a palette's grid never passes its limit");
    // The palette asks for each cell of its grid, and the grid's size is the file's word.
    const std::int64_t across = std::min<std::int64_t>(set->nAcrossUserTools(), 64);
    const std::int64_t down = std::min<std::int64_t>(set->nDownUserTools(), 64);
    for (std::int64_t y = -1; y <= down; ++y)
        for (std::int64_t x = -1; x <= across; ++x)
            set->userToolAcross(x, y);
}
