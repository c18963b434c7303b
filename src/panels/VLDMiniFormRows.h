#pragma once

#include "panels/VLDControlSet.h"
#include "panels/VLDPanelStates.h"
#include "tools/VLDWindowController.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class VLDPanel;
namespace platform {
class View;
} // namespace platform

// One row of a compact form, as its panel's table lists it: the control set's tag, the kind of its
// control, the label's text, whether it shows at first, and its first slot. A colour check box row has a
// colour well beside its check box.
struct VLDMiniRow {
    enum class Kind { checkbox, colorCheckbox, popup, slider, text, color, stepper, table };
    std::int32_t tag;
    Kind kind;
    std::string_view label;
    bool shown;
    std::int64_t slot;
};

// The labels and control places of a compact form's rows, made from its table, and the control sets over
// them. The window puts its widgets where the places are laid out. Main thread only.
class VLDMiniFormRows {
public:
    // The labels' width the forms take unless they ask for narrower ones.
    static constexpr double kLabelWidth = 44;
    // For forms whose labels are all short words.
    static constexpr double kNarrowLabelWidth = 38;

    // The table must outlive these rows: the forms keep theirs in static storage.
    explicit VLDMiniFormRows(std::span<const VLDMiniRow> rows, double labelWidth = kLabelWidth);

    std::span<const VLDMiniRow> rows() const { return table; }
    std::size_t size() const { return table.size(); }
    // The row of tag; size() for none.
    std::size_t rowWithTag(std::int32_t tag) const;
    platform::View* control(std::size_t row) const { return controls.at(row).get(); }
    // The colour well's place of a colour check box row; null for other rows.
    platform::View* colorWell(std::size_t row) const { return wells.at(row).get(); }
    // The add and remove buttons' places of a table row; null for other rows.
    platform::View* addButton(std::size_t row) const { return adds.at(row).get(); }
    platform::View* removeButton(std::size_t row) const { return removes.at(row).get(); }
    VLDLabelControlSet* label(std::size_t row) const { return labels.at(row).get(); }
    // One control set per row in table order, with its slot and shown state, each label representing it.
    VLDWindowController::ControlSets makeControlSets(std::int32_t paletteTag) const;

private:
    std::span<const VLDMiniRow> table;
    std::vector<platform::Ref<VLDLabelControlSet>> labels;
    std::vector<platform::Ref<platform::View>> controls;
    std::vector<platform::Ref<platform::View>> wells;
    std::vector<platform::Ref<platform::View>> adds;
    std::vector<platform::Ref<platform::View>> removes;
};
