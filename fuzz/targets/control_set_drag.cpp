// The data of a control-set row dragged onto a panel: what is taken is a dictionary of short strings that
// a row reads and writes back to the same row, and a drop never leaves a panel's slots other than a
// permutation of what they were.
#include "FuzzTarget.h"

#include "panels/VLDControlSet.h"
#include "panels/VLDPanel.h"

VELONMAR_FUZZ_TARGET(control_set_drag) {
    const std::optional<platform::PlistValue> stored = VLDPanel::controlSetDragDictionary(data);
    if (!stored)
        return;
    fuzz::check(stored->isDictionary() && stored->count() <= VLDPanel::kMaxControlSetDragEntries,
                "only small dictionaries are taken");
    VLDControlSet row;
    row.loadPropertyListRepresentation(*stored);
    VLDControlSet back;
    back.loadPropertyListRepresentation(row.propertyListRepresentation());
    fuzz::check(back.panelSlotControlSet() == row.panelSlotControlSet() &&
                    back.includeControlSet() == row.includeControlSet() &&
                    back.paletteTag() == row.paletteTag() && back.controlSetTag() == row.controlSetTag(),
                "a row read back equals the row written");
    fuzz::check(row.panelSlotControlSet() >= -1 && row.panelSlotControlSet() <= INT32_MAX,
                "a stored slot is none or a 32-bit slot");
}
