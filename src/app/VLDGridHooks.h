#pragma once

#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasApplication.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasNewTextStyle.h"
#include "canvas/CanvasSnapIndicator.h"
#include "document/DocumentHooks.h"

class VLDDocument;
class VLDPanelLists;
struct VLDAppSettings;

// The application's grids: each drawing gets its own grid pair, a copy of the shared default, and each
// drawing view its snap marks.

// A new grid pair for document, with the settings new drawings start from.
platform::Ref<DocumentGridPair> makeDocumentGridPair(VLDDocument& document);
// The snap defaults of new drawings follow the application's last ends and soft snap choices.
void applyGridPairSnapDefaults(const VLDAppSettings& settings);

// Snap to Grid: while either grid snaps, snapping to the grids goes off; otherwise the major grid snaps.
void switchSnapToGrid(CanvasGridPair& pair);
// The grid pair of the drawing view's document, when it has one.
CanvasGridPair* canvasGridPairOf(VLDDocumentView* view);

// The style for new text as the drawing view sees it: the program's one kept style.
class VLDAppNewTextStyle : public CanvasNewTextStyle {
public:
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                bool* isOblique, bool* isOverline, bool* acceptsOverline) const override;
    void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                     std::int32_t* strikeBits) const override;
    void boldTextFont() override;
    void italicTextFont() override;
    void obliqueTextFont() override;
    void applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key) override;
};

// What the drawing view asks of the application: the theme's sizes, the snap marks and the style for new
// text.
class VLDAppCanvasBridge : public CanvasAppHooks {
public:
    const CanvasNewTextStyle* textStyleForNew() const override { return &newTextStyle; }
    CanvasNewTextStyle* changeableTextStyleForNew() override { return &newTextStyle; }
    double uiSize(int index) const override;
    platform::Ref<const platform::Font> fontForNew() const override;
    // The font panel's accessory follows the selection's families while the font panel shows.
    void showSelectionFont(const platform::Ref<const platform::Font>&,
                           const std::vector<platform::Ref<VLDGraphic>>& graphics) override;
    // The vertex, guide, orientation, drawing and snap-list marks.
    platform::Ref<CanvasSnapIndicator> makeSnapIndicator(CanvasSnapKind kind, VLDDocumentView& view) override;
    // Asks the shown panels of lists that take dragged graphics; null answers no.
    void setPanelLists(VLDPanelLists* lists) { panels = lists; }
    bool pointerOverPanelDragTarget() const override;

private:
    VLDPanelLists* panels = nullptr;
    VLDAppNewTextStyle newTextStyle;
};

// The application's settings the drawing view reads while it tracks the mouse: how a moved selection shows
// and what a drag on empty canvas selects. The rest of the view's asks answer as with no application.
class VLDAppCanvasApplication : public CanvasApplication {
public:
    std::int32_t dragSelect() const override;
    void setAlternateDragSelect(bool) override {}
    void updateDragSelectButtonIcon() override {}
    std::int32_t performAtDoubleClick() const override { return kDoubleClickNothing; }
    bool preferCenteredText() const override;
    void setPreferCenteredText(bool centred) override;
    std::int32_t moveImage() const override;
    bool activeColorWell() const override { return false; }
    void openLayers() override {}
    void openGDetails() override {}
    // The view hands over only the schemes it opens.
    void openURL(const std::string& url) override;
};
