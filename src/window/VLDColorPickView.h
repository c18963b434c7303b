#pragma once

#include "window/VLDPickMenuView.h"

// The colour picker's panel: the toolbar colour list as a grid of 16 columns of 10-point cells, the
// chosen colour in a well, the nothing box beside the well and the "Other" button, which brings up the
// colour and style panel. Main thread only.
class VLDColorPickView : public VLDPickMenuView {
public:
    static constexpr std::size_t kColumns = 16;

    // anchor: the top-left corner of the visible panel in the window's content (unflipped); key: the
    // button's key, the nothing marker included.
    VLDColorPickView(platform::Point anchor, const std::optional<platform::Rect>& contentFrame,
                     VLDDocumentWindowController* controller, std::string colorListName,
                     const std::string& key);
    ~VLDColorPickView() override;

    platform::Point pickPaletteButtonPoint() const override { return {136, 24}; }
    platform::Size individualColorBoxSize() const override { return {10, 10}; }
    static constexpr platform::Size candidateColorWellSize() { return {64, 24}; }
    static constexpr platform::Size colorsBoxBorder() { return {18, 18}; }
    platform::Size colorPickImageSize() const override;
    platform::Size viewWithShadowSize() const override;
    platform::Rect candidateColorWellRect() const;
    platform::Point colorsDrawPoint() const;
    platform::Rect pickColorRect() const;
    std::size_t numberColorBoxesDown() const override { return rows; }
    std::size_t numberColorBoxesAcross() const override { return kColumns; }
    std::size_t nColorsAcross() const override { return kColumns; }
    std::optional<std::string> colorListName() const override;

    // The chosen key with the nothing marker when the toggle is on; none without a key.
    std::optional<std::string> candidateColorPickKey() const;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

protected:
    void initNothingPickRect() override;
    void pickAt(platform::Point p) override;
    void openFullPanel() override;

private:
    std::string listName;
    std::string openingKey;
    std::string candidate;
    std::size_t rows = 0;
};
