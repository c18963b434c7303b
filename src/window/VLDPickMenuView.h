#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Color;
class ColorList;
class Event;
class EventSource;
class GraphicsContext;
} // namespace platform
class VLDDocumentWindowController;

// The marker that, appended to a colour key or added to a specifier, chooses no value while the value
// itself stays remembered.
inline constexpr std::string_view kNothingPickMarker = "__nothing__";

// The content of a toolbar picker's pop-down panel: the framed background, shadowed swatch boxes, a grid
// of a colour list's colours with its hit test, the nothing toggle box, the "Other" button's place, the
// panel's placement inside the drawing window and the event rule every picker follows. Subclasses give
// the geometry and draw and pick. The view is unflipped (y grows upward) and its frame includes a margin
// of shadowWidth on every side. It never touches the drawing: the chosen value goes back to the toolbar
// button that opened it. Main thread only.
class VLDPickMenuView : public platform::View {
public:
    // What the update operation tells the pop-down loop.
    enum class Update { keepOpen, close };

    ~VLDPickMenuView() override;

    bool nothingPick() const { return nothing; }
    void setNothingPick(bool value) { nothing = value; }
    const platform::Rect& nothingPickRect() const { return nothingRect; }
    // Whether the view places a nothing box: one whose origin x is not above 0 is absent.
    bool hasNothingPickBox() const { return nothingRect.origin.x > 0; }

    virtual platform::Point pickPaletteButtonPoint() const { return {}; }
    // The "Other" button's frame; empty when the view has none.
    platform::Rect pickPaletteButtonRect() const { return otherButton; }
    static constexpr std::string_view kPickPaletteButtonTitle = "Other";
    // The panel inside the window's content view: a frame reaching past its right edge moves left until
    // the edges meet, then a negative x becomes 1. Only x changes.
    static platform::Rect adjustPositionForWindow(const platform::Rect& contentFrame,
                                                  const platform::Rect& proposed);

    virtual std::size_t nColorsAcross() const { return 0; }
    virtual platform::Size individualColorBoxSize() const { return {10, 10}; }
    static constexpr double shadowWidth() { return 4.0; }
    virtual platform::Size viewWithShadowSize() const { return {}; }
    // The bounds inset by the shadow width: the visible panel.
    platform::Rect activeRect() const;
    virtual std::size_t numberColorBoxesDown() const { return 1; }
    virtual std::size_t numberColorBoxesAcross() const { return 1; }
    virtual platform::Size colorPickImageSize() const { return {}; }
    // The list the grid hit test reads; none in the base.
    virtual std::optional<std::string> colorListName() const { return std::nullopt; }

    // The key under q in the grid rectangle r (rows counted from r's top edge); the first key for a point
    // outside the keys, left of or below the grid included; none for a list without keys.
    virtual std::optional<std::string> pickColorWithPoint(platform::Point q, const platform::Rect& r) const;

    // Drawing, inside drawRect.
    void menuBackgroundDraw(platform::GraphicsContext& context) const;
    void drawNothingPickBox(platform::GraphicsContext& context) const;
    static void drawPickBoxShadowWithRect(platform::GraphicsContext& context, const platform::Rect& r);
    // The grid of the named list with p the lower-left corner of its top-left cell, the cell of key
    // framed.
    void drawPickColorsAtPoint(platform::GraphicsContext& context, platform::Point p,
                               const std::string& listName, const std::string& key) const;
    // The no-value checkerboard over r: squares a third of its height, the bottom-left one dark or light.
    static void drawNothingCheckerboard(platform::GraphicsContext& context, const platform::Rect& r,
                                        bool darkFirst);

    // Where the panel stands in the drawing window (unflipped window coordinates).
    const platform::Rect& panelFrame() const { return windowFrame; }
    VLDDocumentWindowController* graphicController() const { return controller; }

    // One event of the pop-down loop: mouse-up and drag keep the panel open; a press outside the visible
    // panel closes it; a press inside goes to pickAt, then a double click closes; any other event closes
    // when the pointer strays more than 6 points beside or below the panel, or 30 above it.
    Update updateWithEvent(const platform::Event& event);
    // Takes left mouse-downs, mouse-ups, moves and drags from events until the update answers close or
    // the source ends. The first event, when given, is handled first.
    void runPopDownLoop(platform::EventSource& events, const std::optional<platform::Event>& first);

    // The toolbar colour list's name: the application's choice when a list of that name exists, else the
    // default list's (stored back); the built-in list is made when neither exists.
    static std::string toolbarColorListName();
    // The name the application keeps, unresolved: cheap enough to ask on every refresh.
    static std::string storedToolbarColorListName();
    // The toolbar colour list's key at index; none when the list is shorter.
    static std::optional<std::string> toolbarColorKeyAt(std::size_t index);
    // The list of that name; null when it has no colours.
    static platform::Ref<platform::ColorList> pickColorList(const std::string& name);

    // The shared colours; the panels with grids of their own frame cells in the cell colour and mark the
    // chosen one in the highlight colour.
    static const platform::Color& cellFrameColor();
    static const platform::Color& cellHighlightColor();
    static void strokeRect(platform::GraphicsContext& context, const platform::Rect& r, double width,
                           const platform::Color& color);
    static const platform::Color& shadowColor();
    static const platform::Color& lightCheckerColor();
    static const platform::Color& darkCheckerColor();

protected:
    // frame: its origin is the anchor, the top-left corner of the visible panel in the window.
    VLDPickMenuView(VLDDocumentWindowController* controller);
    // Sizes and places the panel, then places the "Other" button and the nothing box.
    void placeAtAnchor(platform::Point anchor, const std::optional<platform::Rect>& contentFrame);
    virtual void initNothingPickRect() { nothingRect.origin.x = -300.0; }
    void setNothingPickRect(const platform::Rect& r) { nothingRect = r; }
    // A press inside the visible panel at p (view coordinates).
    virtual void pickAt(platform::Point p) = 0;
    // The application shows the picker's full panel.
    virtual void openFullPanel() {}
    bool inOtherButton(platform::Point p) const;
    // Sends the application the first action that something answers; nothing when none is answered.
    static void sendApplicationAction(const std::string& action, const std::string& fallback);

private:
    void initPickPaletteButton();

    VLDDocumentWindowController* controller = nullptr;
    platform::Rect otherButton;
    platform::Rect nothingRect;
    platform::Rect windowFrame;
    bool nothing = false;
};
