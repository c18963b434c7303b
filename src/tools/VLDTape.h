#pragma once

#include "document/DocumentHooks.h"
#include "model/GraphicTapeMark.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class VLDDocument;
class VLDDocumentView;
class VLDLayer;
class VLDTapeCursorWindow;
class VLDTapeCursorView;
namespace platform {
class BezierPath;
class View;
} // namespace platform

// A document's live readout of the tape tool: a small window beside the cursor showing where it is, or
// what it snapped to (an edge length, a size, an angle, a radius, a curve's parameter), coloured by the
// kind of snap. It also appends the snap's mark to the overlay's path and owns the two edge readouts that
// show the cursor's x and y along the edges of the visible area, placed as the cursor settings say.
class VLDTape : public DocumentCursorTape {
public:
    // The background colours by kind of snap.
    static const platform::Ref<const platform::Color>& freeYellow();
    static const platform::Ref<const platform::Color>& pointRed();
    static const platform::Ref<const platform::Color>& edgeGreen();
    static const platform::Ref<const platform::Color>& valueBlue();

    explicit VLDTape(VLDDocument* document = nullptr);
    ~VLDTape() override;

    void setGraphicDocument(VLDDocument* document) { graphicDocument = document; }

    bool showCursorTape() const override { return show; }
    // On: the window comes front once a point is loaded, and the overlay goes on screen. Off: both go.
    void setShowCursorTape(bool on) override;

    platform::Point cursorTapePoint() const override { return point; }
    void setCursorTapePoint(platform::Point value) { point = value; }
    std::int32_t tapeCursorState() const override { return state; }
    void setTapeCursorState(std::int32_t value) { state = value; }
    double cursorTapeAngle() const override { return angle; }
    void setCursorTapeAngle(double radians) { angle = radians; }
    const VLDTapeMarkInfo& markInfo() const { return mark; }

    VLDTapeCursorView& tapeCursorView() const;
    VLDTapeCursorWindow& tapeCursorWindow() const { return *cursorWindow; }

    // Shows point (drawing-view coordinates) with a state and a mark record; nothing while off.
    void loadCursorTapePoint(platform::Point point, std::int32_t state, const VLDTapeMarkInfo& mark);
    void loadCursorTapePoint(platform::Point point) override;
    void loadCursorTapePointWithState(platform::Point point, std::int32_t state,
                                      const VLDTapeMarkInfo& mark) override {
        loadCursorTapePoint(point, state, mark);
    }

    // "x: %3.2f  y: %3.2f".
    static std::string formattedTapeCursorStringWithX(double x, double y);
    // Lengths, positions (drawing-view coordinates) and angles (radians) as the drawing's display details
    // write them.
    std::string lengthStringWithDistance(double distance) const;
    std::string xPositionStringWithPoint(platform::Point point) const;
    std::string yPositionStringWithPoint(platform::Point point) const;
    std::string angleStringWithRadians(double radians) const;

    // Appends the current state's mark at the stored point, in tapeView's coordinates.
    void appendCursorMarkWithPath(platform::BezierPath& path, const platform::View& tapeView) const;

    // The edge readouts.
    void buildReadOutWindows();
    void turnOffReadOuts() override;
    // cursor in drawing-view coordinates.
    void showReadOutsWithCursorPoint(platform::Point cursor) override;
    // Drops the edge readouts so the next show rebuilds them with the settings then current. A show
    // also rebuilds them by itself when the settings' readout colours changed since they were built.
    void invalidateReadOuts();
    bool readOutsValid() const { return readOutsOn; }
    VLDTapeCursorWindow* horizontalReadOutWindow() const { return horizontalWindow.get(); }
    VLDTapeCursorWindow* verticalReadOutWindow() const { return verticalWindow.get(); }

    static bool onPathTapeCursorState(std::int32_t state);

private:
    VLDDocumentView* drawingView() const;
    const VLDLayer* layer() const;
    // The text, background (none keeps the window's) and whether the plain attributes are used.
    struct Readout {
        std::string text;
        platform::Ref<const platform::Color> background;
        bool plain = false;
    };
    Readout readoutFor(std::int32_t state, platform::Point point, const VLDTapeMarkInfo& mark);
    // Moves and redraws one edge readout; the last text and hold width are its own.
    void placeReadOut(VLDTapeCursorWindow& window, const platform::Rect& frame, const std::string& text,
                      std::optional<std::string>& lastText, double& holdWidth, bool moveOnX);

    VLDDocument* graphicDocument = nullptr;
    platform::Ref<VLDTapeCursorWindow> cursorWindow;
    platform::Point point;
    double angle = 0;
    VLDTapeMarkInfo mark{};
    bool show = false;
    bool pointValid = false;
    std::int32_t state = 0;
    bool readOutsOn = false;
    platform::Ref<VLDTapeCursorWindow> horizontalWindow;
    platform::Ref<VLDTapeCursorWindow> verticalWindow;
    std::optional<std::string> lastHorizontalText;
    std::optional<std::string> lastVerticalText;
    double holdHorizontalWidth = 0;
    double holdVerticalWidth = 0;
    // The settings' colours the edge readouts were built with.
    platform::Ref<const platform::Color> builtTextColor;
    platform::Ref<const platform::Color> builtBackgroundColor;
};
