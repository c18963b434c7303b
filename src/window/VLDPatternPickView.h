#pragma once

#include "window/VLDPickMenuView.h"

#include <functional>

namespace platform {
class Image;
}

// The pattern picker's panel: a grid of the toolbar patterns (12 columns of 24-point cells), two grids of
// the toolbar colour list that repaint the pattern's black and white pixels, a preview of the choice, the
// nothing box and the "Other" button, which brings up the patterns panel. A single click picks, a double
// click picks and closes. Main thread only.
class VLDPatternPickView : public VLDPickMenuView {
public:
    using Specifier = std::vector<std::string>;
    // The image a specifier shows in the preview; null for none.
    using SpecifierImage = std::function<platform::Ref<platform::Image>(const Specifier&)>;

    // anchor: the top-left corner of the visible panel in the window's content (unflipped); patterns: the
    // list the grid shows; start: the button's specifier.
    VLDPatternPickView(platform::Point anchor, const std::optional<platform::Rect>& contentFrame,
                       VLDDocumentWindowController* controller, std::string colorListName,
                       platform::Ref<platform::ColorList> patterns, Specifier start, SpecifierImage image);
    ~VLDPatternPickView() override;

    platform::Point pickPaletteButtonPoint() const override { return {260, 200}; }
    platform::Size individualColorBoxSize() const override { return {8, 8}; }
    virtual platform::Size individualPatternBoxSize() const { return {24, 24}; }
    virtual std::size_t patternsAcross() const { return 12; }
    static constexpr platform::Size currentSelectedPatternSize() { return {122, 45}; }
    virtual platform::Size colorsBoxBorder() const { return {22, 32}; }
    std::size_t nColorsAcross() const override { return 16; }
    std::size_t numberColorBoxesAcross() const override { return 16; }
    std::size_t numberColorBoxesDown() const override { return colorRows; }
    std::size_t patternRows() const { return patternRowCount; }
    platform::Size colorPickImageSize() const override;
    platform::Size patternPickImageSize() const;
    platform::Size viewWithShadowSize() const override;
    virtual platform::Point currentSelectedPatternDrawPoint() const;
    virtual platform::Point patternsDrawPoint() const;
    virtual platform::Rect patternRect() const;
    // Empty for a panel without colour grids.
    virtual platform::Rect blackColorRect() const;
    virtual platform::Rect whiteColorRect() const;
    std::optional<std::string> colorListName() const override;

    // Nothing until the user picks; then the current specifier with the nothing marker as the toggle says.
    std::optional<Specifier> currentPatternSpecifier() const;
    void setCurrentPatternSpecifier(const Specifier& specifier);
    // The specifier with or without the nothing marker.
    static Specifier buildPatternSpecifier(const Specifier& specifier, bool nothing);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

protected:
    // For the texture panel, which sizes itself.
    struct Unplaced {};
    VLDPatternPickView(Unplaced, VLDDocumentWindowController* controller, std::string colorListName,
                       platform::Ref<platform::ColorList> patterns, Specifier start, SpecifierImage image);
    void place(platform::Point anchor, const std::optional<platform::Rect>& contentFrame);

    void initNothingPickRect() override;
    void pickAt(platform::Point p) override;
    void openFullPanel() override;
    // The specifier shown: the current one, else the start one.
    const Specifier& shownSpecifier() const;
    void pickPatternWithPoint(platform::Point p);
    void toggleNothing();
    void drawPatternsAtPoint(platform::GraphicsContext& context) const;
    void drawSpecifiedPattern(platform::GraphicsContext& context) const;

private:
    std::string listName;
    platform::Ref<platform::ColorList> patternList;
    Specifier original;
    std::optional<Specifier> current;
    SpecifierImage imageOf;
    std::size_t colorRows = 0;
    std::size_t patternRowCount = 0;
};
