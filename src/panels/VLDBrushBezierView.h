#pragma once

#include "effects/VLDBrushPaths.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <string_view>

class VLDBrushesPanel;
namespace platform {
class AffineTransform;
class Color;
class Event;
class GraphicsContext;
} // namespace platform

// A framed box of the brushes panel that shows a brush artwork set: graphics dragged onto it from a
// drawing become a set (their outlines, moved so that the artwork ends at x = 0 around y = 0), and a press
// drags the set shown back out as plain paths. What a dropped set becomes and which set is shown is up to
// the subclass. Main thread only.
class VLDBrushBezierView : public platform::View {
public:
    // Graphics arrive and leave as the program's copy data.
    static constexpr std::string_view kDragType = "com.tobrenn.velonmar.copy";

    explicit VLDBrushBezierView(const platform::Rect& frame);

    // The panel asked to re-sync after every change (not owned); null detaches.
    void setHostPanel(VLDBrushesPanel* panel) { host = panel; }
    VLDBrushesPanel* hostPanel() const { return host; }

    // Copy while the data holds an outline of two elements or more, none for a drag from this very view
    // and for anything else.
    platform::DragOperation dragOperationForData(const platform::PlistData* data, bool fromThisView) const;
    // The drop: the set made from the data goes to addBrushPlaceholderPath; the panel re-syncs even when
    // nothing usable was dropped.
    void concludeDragOperation(const platform::PlistData& data);
    using platform::View::concludeDragOperation;

    // What a dropped set becomes, and the set dragged out; nothing here.
    virtual void addBrushPlaceholderPath(const platform::Ref<const VLDBrushPaths>& set);
    virtual platform::Ref<const VLDBrushPaths> returnBrushPlaceholderPath() const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // Drags the set shown out once the press has moved more than kBrushViewDragSlop.
    void mouseDown(const platform::Event& event) override;

    // The colours of the views' frames and marks.
    struct Colors {
        platform::Ref<const platform::Color> frameLine, frameFill, spine, between, phase, cycle, cycleWarning;
    };
    static const Colors& colors();

    // Maps a set whose bounds are setBounds into box: scaled to fit (a side of 0.001 or less is not
    // scaled for), flipped upright and centred.
    static platform::AffineTransform fitTransform(const platform::Rect& setBounds, const platform::Rect& box);

protected:
    platform::Point pointInView(const platform::Event& event) const;
    void requestPanelSync() const;

private:
    VLDBrushesPanel* host = nullptr;
};
