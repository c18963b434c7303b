#pragma once

#include "window/VLDPickMenuView.h"

#include "platform/PlistValue.h"

// The gradient picker's panel: a grid of the toolbar gradients (6 columns of 44 × 28 cells), two grids of
// the toolbar colour list for the start and end colours, the gradient as chosen so far, the nothing box
// and the "Other" button, which brings up the gradient fill panel. Main thread only.
class VLDGradientPickView : public VLDPickMenuView {
public:
    using Specifier = std::vector<std::string>;

    VLDGradientPickView(platform::Point anchor, const std::optional<platform::Rect>& contentFrame,
                        VLDDocumentWindowController* controller, std::string colorListName,
                        std::vector<platform::PlistValue> gradients, Specifier start);
    ~VLDGradientPickView() override;

    platform::Point pickPaletteButtonPoint() const override { return {252, 200}; }
    platform::Size individualColorBoxSize() const override { return {8, 8}; }
    static constexpr platform::Size individualGradientBoxSize() { return {44, 28}; }
    static constexpr platform::Size currentSelectedGradientSize() { return {122, 45}; }
    static constexpr std::size_t kGradientsAcross = 6;
    std::size_t nColorsAcross() const override { return 16; }
    std::size_t numberColorBoxesAcross() const override { return 16; }
    std::size_t numberColorBoxesDown() const override { return colorRows; }
    std::size_t gradientRows() const { return gradientRowCount; }
    platform::Size colorPickImageSize() const override;
    platform::Size viewWithShadowSize() const override;
    platform::Rect gradientRect() const;
    platform::Rect startColorRect() const;
    platform::Rect endColorRect() const;
    platform::Rect currentSelectedGradientRect() const;
    std::optional<std::string> colorListName() const override;

    // Nothing until the user chooses; then the current specifier with the marker as the toggle says.
    std::optional<Specifier> currentGradientSpecifier() const;
    void setCurrentGradientSpecifier(const Specifier& specifier);
    // The cell of the first gradient matching the shown one apart from colours, else the first.
    std::size_t highlightedGradientIndex() const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

protected:
    void initNothingPickRect() override;
    void pickAt(platform::Point p) override;
    void openFullPanel() override;

private:
    const Specifier& shownSpecifier() const;
    void drawGradients(platform::GraphicsContext& context) const;
    void drawSpecifiedGradient(platform::GraphicsContext& context) const;

    std::string listName;
    std::vector<platform::PlistValue> gradientDicts;
    Specifier original;
    std::optional<Specifier> current;
    std::size_t colorRows = 0;
    std::size_t gradientRowCount = 0;
};
