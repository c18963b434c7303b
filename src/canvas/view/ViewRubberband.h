#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include <functional>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class BezierPath;

};

// The rubber band and the lasso of the drawing view's selection tools, from the press to the release,
// and the graphics they catch. Owned by its view; main thread only.
class ViewRubberband {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewRubberband(VLDDocumentView& view);
    ViewRubberband(const ViewRubberband&) = delete;
    ViewRubberband& operator=(const ViewRubberband&) = delete;

    // The graphics a running rubber band catches, and whether it deselects them.
    const Graphics& rubberbandGraphics() const { return rubberbandGraphics_; }
    Graphics& rubberbandGraphics() { return rubberbandGraphics_; }
    Graphics& findRubberbandGraphics() { return findRubberbandCaught; }
    bool rubberbandIsDeselecting() const { return rubberbandIsDeselecting_; }
    void setRubberbandIsDeselecting(bool deselecting) { rubberbandIsDeselecting_ = deselecting; }
    // A test appends to dest the selectable graphics that path catches; flatness is the tolerance the
    // graphics' outlines are sampled with.
    using RubberbandTest = void (ViewRubberband::*)(const platform::BezierPath& path,
                                                    std::vector<platform::Ref<VLDGraphic>>* dest,
                                                    double flatness) const;
    void rubberbandSelectWithEvent(const platform::Event& event, RubberbandTest test);
    void freeLassoSelectWithEvent(const platform::Event& event, RubberbandTest test);
    // Adds, moves or takes back the lasso's last vertex.
    void growLassoByPoint(platform::Point point);
    void graphicsInsidePath(const platform::BezierPath& path, std::vector<platform::Ref<VLDGraphic>>* dest,
                            double flatness) const;
    void graphicsIntersectingPath(const platform::BezierPath& path,
                                  std::vector<platform::Ref<VLDGraphic>>* dest, double flatness) const;
    // The graphic's outline as a polyline whose straight runs are cut into pieces no longer than twice
    // flatness (at most 50 pieces).
    platform::Ref<platform::BezierPath> targetPathForGraphic(const VLDGraphic& graphic,
                                                             double flatness) const;
    // Merges found into kept: new ones appended in found's order, those no longer found removed.
    static void addGraphics(const std::vector<platform::Ref<VLDGraphic>>& found,
                            std::vector<platform::Ref<VLDGraphic>>* kept);
    void invalidateRubberbandGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // The graphics a deselecting band caught leave the selection, with the undo name one of them gives.
    void deselectCaught(const std::vector<platform::Ref<VLDGraphic>>& caught);
    void rubberbandSelectNodesWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                           const platform::Rect& rect, platform::ModifierFlags flags);

    // The measuring tape's readout follows the pointer while it shows.
    void updateCursorTape(platform::Point point) const;

private:
    // Appends to dest the selectable graphics near path whose sampled outline caught accepts.
    using OutlineTest = std::function<bool(const platform::BezierPath& outline)>;
    void collectGraphicsCaughtByPath(const platform::BezierPath& path,
                                     std::vector<platform::Ref<VLDGraphic>>* dest, double flatness,
                                     const OutlineTest& caught) const;

    VLDDocumentView& view_;
    Graphics rubberbandGraphics_;
    Graphics findRubberbandCaught;
    bool rubberbandIsDeselecting_ = false;
};
