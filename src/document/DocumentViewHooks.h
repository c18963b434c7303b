#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <vector>

class VLDGraphic;

// What a drawing and its exports ask of the drawing view, which lives above them: the selection in the
// order it was made and the details inspector's highlight. The drawing view answers it; a document's
// graphic view that does not is treated as showing no selection and no highlight.
class DocumentViewHooks {
public:
    // The selected graphics in the order they were selected.
    virtual const std::vector<platform::Ref<VLDGraphic>>& orderedSelectedGraphics() const = 0;
    // Marks rect, the bounds of an inspected graphic; graphic is drawn by the mark itself when its layer
    // hides it, else null.
    virtual void doGInspectHighlightWithRect(const platform::Rect& rect, VLDGraphic* graphic) = 0;
    virtual void clearGInspectHighlight() = 0;

protected:
    ~DocumentViewHooks() = default;
};
