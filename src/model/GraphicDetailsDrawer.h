#pragma once

#include "foundation/VLDDeferredPanelSync.h"

#include <cstdint>
#include <string_view>

// A drawer's state while it is open.
inline constexpr std::int32_t kDrawerStateOpen = 2;
// The request that reloads the graphic details drawer from the current selection.
inline constexpr std::string_view kSyncGDetailsDrawer = "syncGDetailsDrawer";

// The graphic details drawer of a document window. Graphics ask it to reload through the deferred sync
// queue, so a burst of changes reloads it once.
class GraphicDetailsDrawer : public VLDDeferredSyncTarget {
public:
    virtual std::int32_t vldDrawerState() const = 0;
    // Which text-bubble value the drawer's bubble controls show (9924 to 9930); a knob drag sets it.
    virtual std::int32_t inspectingTxtBubbleIndex() const = 0;
    virtual void setInspectingTxtBubbleIndex(std::int32_t index) = 0;
};
