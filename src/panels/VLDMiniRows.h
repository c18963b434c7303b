#pragma once

#include "panels/VLDPanelStates.h"
#include "tools/VLDWindowController.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class VLDLabelControlSet;
class VLDPanel;
namespace platform {
class View;
} // namespace platform

// One row of a compact panel form as its table lists it: the kind of its one control, its tag, its
// label, and whether and where it shows at first.
struct VLDMiniRowSpec {
    enum class Kind { checkbox, popUp, slider, text };
    std::int32_t tag;
    std::string_view label;
    Kind kind;
    bool included;
    std::int64_t slot;
};

// The rows of a compact panel form that shows one control per row: the labels and the control places,
// which the window puts its widgets over, made once from the form's table, and fresh control sets over
// them in table order. Main thread only.
class VLDMiniRows {
public:
    explicit VLDMiniRows(std::span<const VLDMiniRowSpec> table);

    std::size_t size() const { return rows.size(); }
    const VLDMiniRowSpec& spec(std::size_t row) const { return rows[row]; }
    VLDLabelControlSet* label(std::size_t row) const { return labels[row].get(); }
    platform::View* control(std::size_t row) const { return controls[row].get(); }
    // The row of tag; size() for none.
    std::size_t rowWithTag(std::int32_t tag) const;

    // The rows' control sets of family paletteTag, their inclusion and slots as the table gives them.
    VLDWindowController::ControlSets controlSets(std::int32_t paletteTag) const;

private:
    std::vector<VLDMiniRowSpec> rows;
    std::vector<platform::Ref<VLDLabelControlSet>> labels;
    std::vector<platform::Ref<platform::View>> controls;
};
