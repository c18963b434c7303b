#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class GraphicConnectionTarget;
class VLDConnectorSpec;
class VLDGraphic;
namespace platform {
class GraphicsContext;
}

// What text-link paths ask of the graphics they flow text between: text areas, and groups that answer for
// the text areas inside them. A link's start (spot 0) is glued where text flows out, its end (spot 1)
// where it flows in. Whether the graphic can take part and allows links now are VLDGraphic's
// acceptsTextLink and allowTextLink. Main thread only.
class VLDTextLinkTarget {
public:
    virtual ~VLDTextLinkTarget() = default;

    virtual void setAllowTextLink(bool allow) = 0;
    // Sets the flag with undo, redrawing the selected bounds; names no action.
    virtual void swapWithUndoAllowTextLink(bool newValue, bool oldValue) = 0;
    virtual void removeTextLinkedConnectors() = 0;
    // The link target under point for a link from source (or to destination); null when none.
    virtual VLDGraphic* preTextLinkTargetForPoint(platform::Point point, const VLDGraphic* source) = 0;
    virtual VLDGraphic* postTextLinkTargetForPoint(platform::Point point, const VLDGraphic* destination) = 0;
    // The text-link paths glued to the graphic; and for each of them the text it flows into, then the
    // text it flows from.
    virtual std::vector<platform::Ref<VLDGraphic>> linkedTextConnectors() const = 0;
    virtual std::vector<platform::Ref<VLDGraphic>> linkedTextObjects() const = 0;
    // The connection index of an in-link (out-link) point under point; kNoConnectionIndex when none, or
    // for a specification that is not a text link's.
    virtual std::int64_t inLinkConnectionIndexForPoint(platform::Point point,
                                                       const VLDConnectorSpec& spec) const = 0;
    virtual std::int64_t outLinkConnectionIndexForPoint(platform::Point point,
                                                        const VLDConnectorSpec& spec) const = 0;
    // Draws the box of the link end at index when draw, and writes its handle rect when handleRect is
    // given.
    virtual void drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index, bool draw,
                                         platform::Rect* handleRect) const = 0;
    virtual double editingBoxLineWidth() const = 0;
    // The text that the link end at spot 1 (pre) or spot 0 (post) of target stands for; null when none.
    virtual VLDGraphic* preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) = 0;
    virtual VLDGraphic* postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) = 0;
    // The text areas that take links now: a text area itself while it allows them.
    virtual std::vector<platform::Ref<VLDGraphic>> activeTextLinkTargets() const = 0;
    // Drops the reflowed text.
    virtual void purgeReflow() = 0;
};
