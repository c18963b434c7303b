#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include <optional>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
class VLDLayer;

// The drawing view's lists of what shows on screen, by what each pass and tool asks of it, rebuilt when
// out of date; a cache, so that rebuilding changes nothing else. Owned by its view; main thread only.
class ViewOnScreenCaches {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewOnScreenCaches(VLDDocumentView& view);
    ~ViewOnScreenCaches();
    ViewOnScreenCaches(const ViewOnScreenCaches&) = delete;
    ViewOnScreenCaches& operator=(const ViewOnScreenCaches&) = delete;

    // Each getter rebuilds the lists first when they are out of date; all lists are in painting order.
    const Graphics& onScreenVisibleGraphics() const { return rebuilt(onScreenVisible); }
    const Graphics& onScreenCrossOverGraphics() const { return rebuilt(onScreenCrossOver); }
    const Graphics& onScreenSelectableGraphics() const { return rebuilt(onScreenSelectable); }
    const Graphics& selectableGraphics() const { return rebuilt(selectable); }
    const Graphics& onScreenVertexGraphics() const { return rebuilt(onScreenVertex); }
    const Graphics& onScreenGuidelineGraphics() const { return rebuilt(onScreenGuideline); }
    // The layers drawn, the topmost first, as the last rebuild or drawing found them.
    const std::vector<platform::Ref<VLDLayer>>& visibleLayers() const { return visible; }
    void invalidateOnScreenGraphics() { onScreenValid = false; }
    bool onScreenGraphicsValid() const { return onScreenValid; }
    // Where a graphic came, went or changed while the lists were out of date: the crossing paths over it
    // are drawn again once the lists are rebuilt. Rebuilding them for each graphic a command inserts or
    // removes would go over the whole drawing each time.
    void keepCrossingArea(const platform::Rect& area);
    // The lists are a cache: rebuilding them changes nothing else, so the getters are const.
    void updateOnScreenGraphics() const;
    // Adds a newly inserted graphic to the lists without a rebuild.
    void addOnScreenGraphic(const platform::Ref<VLDGraphic>& graphic);
    // The same for many, told from those listed by a set rather than a search of the list for each.
    void addOnScreenGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    void updateOnScreenFlowAroundText() const;
    void updateOnScreenCrossOverGraphics() const;
    // Appends the on-screen paths and groups near rect that an open path may be trimmed against.
    void loadOnScreenGraphics(Graphics* graphics, const platform::Rect& rect) const;
    // The region ahead of a path end moving from from to to, with the on-screen paths and groups in it
    // appended; the zero rect when to is off screen or the line leaves the screen nowhere.
    platform::Rect loadOnScreenTargetFromPoint(platform::Point from, platform::Point to,
                                               Graphics* graphics) const;
    // The visible part of the view; the zero rect while the view is not shown.
    platform::Rect documentVisibleRect() const;
    // The flow-around list alone refreshed, from the visible list as it stands.
    Graphics onScreenFlowAroundText() const;
    // Brings the on-screen lists up to date for one graphic that moved.
    void checkonScreenGraphicsForGraphic(VLDGraphic* graphic);
    // Empties every list and keeps them valid, so that no getter rebuilds them on a torn-down view.
    void clearForTeardown();

private:
    // Lists a graphic not listed yet.
    void listOnScreen(const platform::Ref<VLDGraphic>& graphic);
    // The drawing pass fills the layer list as it draws.
    friend class VLDDocumentView;
    const Graphics& rebuilt(const Graphics& list) const {
        updateOnScreenGraphics();
        return list;
    }
    bool selectableAnyway(const VLDGraphic& graphic) const;
    void appendTrimCandidates(Graphics* graphics, const platform::Rect& rect) const;

    VLDDocumentView& view_;
    mutable std::vector<platform::Ref<VLDLayer>> visible;
    mutable Graphics onScreenVisible;
    mutable Graphics onScreenCrossOver;
    mutable Graphics onScreenFlowAround;
    mutable Graphics onScreenSelectable;
    mutable Graphics selectable;
    mutable Graphics onScreenVertex;
    mutable Graphics onScreenGuideline;
    mutable bool onScreenValid = false;
    mutable std::optional<platform::Rect> pendingCrossingArea;
};
