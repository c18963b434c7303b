/*
 * Answers the canvas's questions from the application's side: grid pairs, snap marks, the style
 * for new text and a few settings. The text calls go on to the style that
 * VLDTextStyle::textStyleForNew returns, and the settings are fetched from the shared delegate at
 * each call, so a change shows at the next question. Without a delegate, the settings questions
 * get fixed fallback answers.
 */
#include "app/VLDGridHooks.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppSettings.h"
#include "app/VLDPanelLists.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapGuide.h"
#include "canvas/grids/VLDSnapList.h"
#include "canvas/grids/VLDSnapOrient.h"
#include "canvas/grids/VLDSnapVertex.h"
#include "document/VLDDocument.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDPanel.h"
#include "platform/FontPanel.h"
#include "platform/Workspace.h"
#include "preferences/VLDAppHooks.h"
#include "text/VLDTextStyle.h"

#include <algorithm>

platform::Ref<DocumentGridPair> makeDocumentGridPair(VLDDocument& document) {
    platform::Ref<VLDGridPair> pair = platform::make<VLDGridPair>();
    // Attached before the pair is returned, so the caller gets a pair that already knows its
    // drawing.
    pair->setGraphicDocument(&document);
    return pair;
}

void applyGridPairSnapDefaults(const VLDAppSettings& settings) {
    // The values are matched by position: vertices first, then soft snap.
    setGridPairSnapDefaults({settings.snapVertices, settings.softSnap});
}

void switchSnapToGrid(CanvasGridPair& pair) {
    // Both grids are read before either is changed; true stands for the major grid and false for
    // the minor. With only the minor grid snapping, the result is both off; with both off, the
    // major grid comes on. The minor grid is not switched on here.
    const bool snapping = pair.gridSnaps(true) || pair.gridSnaps(false);
    pair.setGridSnaps(false, false);
    pair.setGridSnaps(true, !snapping);
}

CanvasGridPair* canvasGridPairOf(VLDDocumentView* view) {
    GraphicDocument* document = view ? view->graphicDocument() : nullptr;
    // The cast gives null for a missing pair as well as for one that is not a CanvasGridPair.
    return document ? dynamic_cast<CanvasGridPair*>(document->gridPair()) : nullptr;
}

void VLDAppNewTextStyle::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold,
                                                bool* isItalic, bool* isOblique, bool* isOverline,
                                                bool* acceptsOverline) const {
    // The style is fetched anew at each call and not kept in this object, so the answers match
    // what the changing calls below have done.
    VLDTextStyle::textStyleForNew().checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic,
                                                           isOblique, isOverline, acceptsOverline);
}

void VLDAppNewTextStyle::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                                     std::int32_t* strikeBits) const {
    VLDTextStyle::textStyleForNew().checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
}

// Like the other changing calls, this alters the shared style itself, so later new text starts
// from the result.
void VLDAppNewTextStyle::boldTextFont() {
    VLDTextStyle::textStyleForNew().boldTextFont();
}

void VLDAppNewTextStyle::italicTextFont() {
    VLDTextStyle::textStyleForNew().italicTextFont();
}

void VLDAppNewTextStyle::obliqueTextFont() {
    VLDTextStyle::textStyleForNew().obliqueTextFont();
}

void VLDAppNewTextStyle::applyUnderlineOrStrike(std::int32_t bits, std::int32_t mask, std::string_view key) {
    VLDTextStyle::textStyleForNew().applyUnderlineOrStrike(bits, mask, key);
}

void VLDAppCanvasBridge::showSelectionFont(const platform::Ref<const platform::Font>&,
                                           const std::vector<platform::Ref<VLDGraphic>>& graphics) {
    // Asks whether the panel exists first, so that a mere change of selection does not bring a
    // font panel into being.
    const platform::FontPanel* panel =
        platform::FontPanel::sharedFontPanelExists() ? platform::FontPanel::sharedFontPanel() : nullptr;
    if (!panel || !panel->isVisible())
        return;
    VLDFontPanelAccy& accessory = VLDFontPanelAccy::sharedFontPanelAccyView();
    // The accessory takes in the new selection before syncPanel; in the other order the panel
    // would be synced from the previous one.
    accessory.updateWithSelectedGraphics(graphics);
    accessory.syncPanel();
}

platform::Ref<const platform::Font> VLDAppCanvasBridge::fontForNew() const {
    return VLDTextStyle::textStyleForNew().fontForNew();
}

double VLDAppCanvasBridge::uiSize(int index) const {
    return appUserInterfaceTheme()->uiSize(index);
}

bool VLDAppCanvasBridge::pointerOverPanelDragTarget() const {
    // No lists have been set yet, or they were taken away again.
    if (panels == nullptr)
        return false;
    // The result may hold no list at all, which counts as no. A panel without a target view is
    // passed over, and one target under the pointer is enough for a yes.
    const std::optional<std::vector<VLDPanel*>> shown = panels->onScreenPanelsWithDragTarget();
    return shown && std::any_of(shown->begin(), shown->end(), [](const VLDPanel* panel) {
               const platform::View* target = panel->dragTargetView();
               return target != nullptr && target->pointerIsOver();
           });
}

platform::Ref<CanvasSnapIndicator> VLDAppCanvasBridge::makeSnapIndicator(CanvasSnapKind kind,
                                                                         VLDDocumentView& view) {
    GraphicDocument* document = view.graphicDocument();
    // Stays null without a document, and the marks are then made with null for both.
    GraphicController* controller = document ? document->graphicController() : nullptr;
    switch (kind) {
    case CanvasSnapKind::vertex:
        return platform::make<VLDSnapVertex>(controller, document, &view);
    // Both directions get the same class, and kind is not passed on, so the new mark is not told
    // its direction here.
    case CanvasSnapKind::horizontalGuide:
    case CanvasSnapKind::verticalGuide:
        return platform::make<VLDSnapGuide>(controller, document, &view);
    case CanvasSnapKind::orientGuide:
        return platform::make<VLDSnapOrient>(controller, document, &view);
    case CanvasSnapKind::drawing:
        return platform::make<VLDSnapDrawing>(controller, document, &view);
    case CanvasSnapKind::list:
        return platform::make<VLDSnapList>(controller, document, &view);
    }
    // Reached only by a value that is none of the kinds above.
    return nullptr;
}

std::int32_t VLDAppCanvasApplication::dragSelect() const {
    const VLDAppDelegate* delegate = VLDAppDelegate::shared();
    // With no delegate, a drag selects what it touches.
    return delegate ? delegate->settings().dragSelect : kDragSelectTouching;
}

bool VLDAppCanvasApplication::preferCenteredText() const {
    const VLDAppDelegate* delegate = VLDAppDelegate::shared();
    return delegate && delegate->settings().preferCenteredText;
}

void VLDAppCanvasApplication::setPreferCenteredText(bool centred) {
    // The running setting changes only if there is a delegate, while the recorded state is written
    // in either case, as the string YES or NO.
    if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
        delegate->settings().preferCenteredText = centred;
    VLDAppDelegate::recordPanelState(platform::PlistValue::string(centred ? "YES" : "NO"),
                                     "PreferCenteredText");
}

std::int32_t VLDAppCanvasApplication::moveImage() const {
    const VLDAppDelegate* delegate = VLDAppDelegate::shared();
    // With no delegate, a moved selection is shown live.
    return delegate ? delegate->settings().moveImage : kMoveImageLive;
}

void VLDAppCanvasApplication::openURL(const std::string& url) {
    platform::Workspace::openURL(url);
}
