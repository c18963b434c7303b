#pragma once

#include <cstdint>
#include <string>

// The application's drag-select setting: a rubber band takes what it touches, or what it encloses.
inline constexpr std::int32_t kDragSelectTouching = 0;
inline constexpr std::int32_t kDragSelectEnclosing = 1;

// The application's double-click setting: what a double click on empty canvas does.
inline constexpr std::int32_t kDoubleClickNothing = 311;
inline constexpr std::int32_t kDoubleClickText = 312;

// The application's move-image setting: how a moved selection shows, from the graphics at full opacity
// to the graphics themselves moved live, with no drag image.
inline constexpr std::int32_t kMoveImageFull = 0;
inline constexpr std::int32_t kMoveImageFaint = 1;
inline constexpr std::int32_t kMoveImageDashed = 2;
inline constexpr std::int32_t kMoveImageBoth = 3;
inline constexpr std::int32_t kMoveImageShadedDashed = 4;
inline constexpr std::int32_t kMoveImageAllEffects = 5;
inline constexpr std::int32_t kMoveImageLive = 6;

// The application's settings and commands the drawing view uses.
class CanvasApplication {
public:
    virtual ~CanvasApplication() = default;
    // The drag-select setting as the user chose it (kDragSelectTouching or kDragSelectEnclosing).
    virtual std::int32_t dragSelect() const = 0;
    // Option inverts the drag-select setting while it is held; the result shows on the tool palette.
    virtual void setAlternateDragSelect(bool alternate) = 0;
    virtual void updateDragSelectButtonIcon() = 0;
    // kDoubleClickNothing or kDoubleClickText.
    virtual std::int32_t performAtDoubleClick() const = 0;
    virtual bool preferCenteredText() const = 0;
    // Called by the two insert commands: the last one used decides what a double click inserts.
    virtual void setPreferCenteredText(bool) {}
    // How a drag shows the moving selection: 0 to 5 a drag image of some kind, kMoveImageLive none.
    virtual std::int32_t moveImage() const = 0;
    // Whether a colour well of a panel is active: the colour panel's colour is then the well's.
    virtual bool activeColorWell() const = 0;
    // Open the layers drawer or the graphic details drawer of the main drawing.
    virtual void openLayers() = 0;
    virtual void openGDetails() = 0;
    // Opens a link of a graphic; only links whose scheme the view allows reach it.
    virtual void openURL(const std::string& url) = 0;
};

void installCanvasApplication(CanvasApplication* application);
CanvasApplication* canvasApplication();
