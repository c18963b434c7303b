#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>

class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
struct VLDFieldEntry;

// The fields of the orthogonal path tab: the touched vertex (with its stepper), its position, its corner
// radius and the join shape of all corners.
struct VLDOrthPathTabFields {
    platform::Ref<platform::TextField> corner = platform::make<platform::TextField>();
    std::int64_t stepper = 0;
    std::int64_t stepperMaximum = 0;
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> radius = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> shape = platform::make<platform::PopUpButton>();
};

// The "OrthogonalPath" tab: one vertex of an orthogonal path at a time. A typed x or y moves the vertex as
// a drag of its knob does, so its neighbours follow and every leg stays axis-parallel; a typed radius
// rounds its corner; the join shape applies to every corner. Each typed value is one undo step. Main
// thread only.
class VLDGDetailsOrthPathTab {
public:
    // Smaller changes of a position or radius count as none.
    static constexpr double kChangeLimit = 0.001;

    VLDGDetailsOrthPathTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDOrthPathTabFields& fields() const { return tab; }
    bool orthogonalPathLoadTabViewForGraphic(VLDGraphic& graphic);

    // A vertex number; below 0 picks the last vertex, the count vertex 0.
    void orthPathCornerAction(std::int64_t value);
    void orthPathXTextFieldAction(const VLDFieldEntry& entry);
    void orthPathYTextFieldAction(const VLDFieldEntry& entry);
    // A radius below 0 is taken as 0.
    void orthPathRadiusTextFieldAction(const VLDFieldEntry& entry);
    void orthPathShapeAction(const std::string& title);
    // A join by its localised name; a name that matches none is "Square".
    void callOrthogonalShapeAction(const std::string& name);

private:
    int shownCorner() const;
    void positionAction(bool x, const VLDFieldEntry& entry);

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDOrthPathTabFields tab;
};
