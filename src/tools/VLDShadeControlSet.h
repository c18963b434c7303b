#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

// One labelled row of controls of a compact panel form, as the window shade of its panel sees it: its
// slot (0 at the top; the slots of one panel's sets are 0 to n - 1), whether it is shown, its height, its
// title in menus and its label's tool tip. The panel framework's control sets implement it.
class VLDShadeControlSet : public platform::Object {
public:
    // The gap between two rows.
    static constexpr double kYMargins = 5;

    virtual std::int64_t panelSlotControlSet() const = 0;
    virtual void setPanelSlotControlSet(std::int64_t slot) = 0;
    virtual bool includeControlSet() const = 0;
    virtual void setIncludeControlSet(bool include) = 0;
    virtual std::string menuTitle() const = 0;
    virtual std::string labelToolTip() const = 0;
    // The height of the row, without the gap below it.
    virtual double heightControlSet() const = 0;

    // Slot order: ascending at the slots' full width, a set without a slot (a negative slot) after every
    // set with one.
    bool comparePanelSlots(const VLDShadeControlSet& other) const {
        return static_cast<std::uint64_t>(panelSlotControlSet()) <
               static_cast<std::uint64_t>(other.panelSlotControlSet());
    }
};
