#pragma once

#include "library/VLDLibPresentationView.h"
#include "tools/VLDLibToolPalette.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class VLDLibIconMatrix;
namespace platform {
class Timer;
}

// The button presentation: the library as a tool palette of square buttons (VLDLibIconMatrix) sized
// from the element count and the library's buttons per line, with a bar for that count shown once the
// user stops resizing. A graphic button makes its graphic the one the drawing places with the mouse, a
// create-tool button picks its tool, an arrange button and a button that only hands attributes over act
// on the front drawing at once; a double click holds the button for repeated use. Main thread only.
class VLDLibIconView : public VLDLibPresentationView, public VLDLibToolPalette {
public:
    static constexpr double kTitleBarHeight = 17;
    static constexpr platform::Size kMinWindowSize{60, 77};
    // The bar shows this long after resizing pauses.
    static constexpr double kShowConfigDelay = 0.5;
    static constexpr std::uint64_t kDefaultButtonsPerLine = 4;
    static constexpr std::uint64_t kMostButtonsPerLine = 1024;

    // The layout of E buttons and the return button from the stored count (0 meaning 4).
    struct ButtonLayout {
        std::uint64_t perLine = kDefaultButtonsPerLine;
        std::uint64_t lines = 1;
        // The count the library is to store; nothing to leave it.
        std::optional<std::uint64_t> store;
        // A stored count out of range also sets the view's size and makes the library vertical.
        std::optional<platform::Size> viewSize;
    };
    static ButtonLayout buttonLayout(std::size_t elements, std::uint64_t stored);
    // The largest count plus one the stepper takes for elements at the stored count (0 meaning 4): more
    // buttons per line only while the lines are longer than their number.
    static std::uint64_t stepperUpperBound(std::size_t elements, std::uint64_t stored);

    VLDLibIconView();
    ~VLDLibIconView() override;

    VLDLibIconMatrix& iconButtonMatrix() const { return *matrix; }
    void setHostLibPalette(VLDLibPalette* value) override;

    // Sizes the window (keeping its top edge), the view and the matrix for the elements.
    void sizePresentationLibView();
    // The same when the palette switches to the buttons: the window takes the frame the layout asks.
    void sizePresentationLibViewSettingFrame();
    // The user resized the window to size: the matrix follows, turning the palette over when its shape
    // does, and the bar shows once the resizing pauses.
    void resizePresentationLibView(platform::Size windowSize);
    // The frame the program asks the window to take; nothing when it asked none since last taken.
    std::optional<platform::Rect> takeRequestedWindowFrame();
    platform::Rect viewFrame() const { return frame; }
    // The stepper's new count: false, with a beep, for a count out of range.
    bool columnsMatrixConfig(std::int64_t count);
    // Stores count as buttons per line (the current columns for a count below 1) and lays out again.
    void forceMatrixRebuildWithNewNColumns(std::int64_t count);
    void reloadAfterMatrixChange();

    // The bar for the buttons per line.
    bool matrixConfigIsShowing() const { return configShowing; }
    // "%ld x" with the stored count.
    std::string matrixConfigText() const;
    void showMatrixConfig();
    void okMatrixConfig();
    // The window closes: no bar, no timer.
    void cleanForClose();

    // The element button at index was clicked.
    void elementButtonAction(std::size_t index);
    void doubleClickToolAction();
    void returnToLibraryMode();
    // Only this palette's button stays a picked tool.
    void libButtonClearOthers();
    void allButtonsToNormalSelectState();
    void forceClearSelection();
    bool holdButtonOnUse() const { return hold; }

    // VLDLibToolPalette.
    std::string currentGraphicClass() const override;
    void setHoldButtonOnUse(bool value) override { hold = value; }
    void clearToolSelection() override;

    IndexSet selectedCollectionIndices() const override;
    void numberOfLibElementsChanged() override { reloadAfterMatrixChange(); }
    void syncPresentationView(bool hasSelection) override;
    // Brings the palette up to date after a change made through the buttons.
    void queueSyncPalette();

private:
    void armConfigTimer();
    // The action of an arrange button or a button that only hands attributes over: the element goes to
    // the front drawing.
    void sendToFrontDrawing(std::size_t index);

    platform::Ref<VLDLibIconMatrix> matrix;
    platform::Rect frame;
    std::optional<platform::Rect> requestedFrame;
    platform::Ref<platform::Timer> configTimer;
    bool hold = false;
    bool configShowing = false;
    bool holdOffViewResize = true;
    bool programSettingFrame = false;
};
