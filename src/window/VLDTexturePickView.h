#pragma once

#include "window/VLDPatternPickView.h"

// The texture picker's panel: the pattern panel with the texture list in 5 columns of 64 × 34 cells, no
// colour grids, and the "Other" button showing or hiding the patterns panel.
class VLDTexturePickView : public VLDPatternPickView {
public:
    VLDTexturePickView(platform::Point anchor, const std::optional<platform::Rect>& contentFrame,
                       VLDDocumentWindowController* controller, std::string colorListName,
                       platform::Ref<platform::ColorList> textures, Specifier start, SpecifierImage image);
    ~VLDTexturePickView() override;

    platform::Point pickPaletteButtonPoint() const override { return {280, 40}; }
    platform::Size individualPatternBoxSize() const override { return {64, 34}; }
    std::size_t patternsAcross() const override { return 5; }
    platform::Size colorsBoxBorder() const override { return {16, 22}; }
    platform::Size viewWithShadowSize() const override;
    platform::Point currentSelectedPatternDrawPoint() const override;
    platform::Point patternsDrawPoint() const override;
    platform::Rect patternRect() const override;
    platform::Rect blackColorRect() const override { return {}; }
    platform::Rect whiteColorRect() const override { return {}; }

protected:
    void pickAt(platform::Point p) override;
    void openFullPanel() override;
};
