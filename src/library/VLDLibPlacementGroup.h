#pragma once

#include "library/VLDLibGraphicPlacement.h"
#include "model/VLDGraphic.h"

#include "platform/Object.h"

#include <string_view>

class GraphicView;
namespace platform {
class Event;
class GraphicsContext;
} // namespace platform

// What both placement groups add to their interactive base: the placement of the waiting library
// graphic, its frame while it is placed, and no combining. Group is the derived class, Base the kind of
// interactive group that stays in the drawing.
template <typename Group, typename Base> class VLDLibPlacementGroup : public Base {
public:
    std::string_view className() const override { return Group::kClassName; }
    bool createWithEvent(const platform::Event& event, GraphicView& view) override {
        placing = true;
        const bool placed = VLDLibGraphicPlacement::placeWithEvent(
            *this, event, view, VLDLibGraphicPlacement::transferDrawingOfView(view));
        placing = false;
        return placed;
    }
    bool drawHandlesDuringCreate() const override { return true; }
    // The placement frame while it is placed, the group's handles afterwards.
    void drawHandlesInView(platform::GraphicsContext& context) const override {
        if (placing)
            VLDLibGraphicPlacement::drawPlacementFrame(*this, context);
        else
            Base::drawHandlesInView(context);
    }
    // A placed library graphic is never offered to the combine commands.
    bool acceptsCombine() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<Group>(); }

private:
    bool placing = false;
};
