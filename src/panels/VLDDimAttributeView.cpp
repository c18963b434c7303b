/*
 * Fits the text attribute bar to the labels of dimensions: some inherited controls are taken out,
 * an arrow button is added, and the rest are laid out in one row. On a sync, the attributes are
 * read from the focused dimension's label and used to refill the menus and segments. A font family
 * chosen there goes back to the focused graphic's text target. The arrow menu is built and loaded
 * by bezAttrView, when there is one. The controller, window and clean-up overrides run the base
 * class first, whereas syncAttributesView runs it last.
 */
#include "panels/VLDDimAttributeView.h"

#include "annotations/VLDAnnotation.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "panels/VLDBezierAttributeView.h"
#include "panels/VLDFontPanelAccy.h"
#include "shapes/VLDBezier.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextStyle.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"

using platform::MenuItem;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The style control is given 4 × 30 = 120 and the justify control 5 × 30 = 150; the kern control
// uses a width of its own, 38 for each of three.
constexpr double kSegmentWidth = 30;
constexpr double kSpaceBarWidth = 6;

} // namespace

// The base class has already made the other controls; only the arrow button is created here. The
// unused ones are merely removed from the view, and the members go on holding them.
VLDDimAttributeView::VLDDimAttributeView(const Rect& frame) : VLDTextAttributeView(frame) {
    arrowButton = platform::make<VLDPopupSegButton>(Rect{});
    // The label has no painting order, baseline or overline of its own.
    for (platform::View* unused :
         {static_cast<platform::View*>(sendSpaceBar.get()), static_cast<platform::View*>(sendControl.get()),
          static_cast<platform::View*>(baselineControl.get()),
          static_cast<platform::View*>(baselineStepper.get())})
        unused->removeFromSuperview();
    // Each call returns the x for the next control, so the order of the calls is the order on
    // screen, and changing one width or gap shifts everything to its right.
    double x = 8;
    x = placeControl(*arrowButton, x, 70, 6);
    x = placeControl(*baselineSpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*fontButton, x, 110, 4);
    x = placeControl(*typefaceButton, x, 80, 6);
    x = placeControl(*fontSizeButton, x, 46, 0);
    x = placeControl(*fontSizeStepper, x, 13, 6);
    x = placeControl(*textStyleSpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*styleControl, x, 4 * kSegmentWidth, 6);
    x = placeControl(*justifySpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*justifyControl, x, 5 * kSegmentWidth, 6);
    x = placeControl(*kernSpaceBar, x, kSpaceBarWidth, 2);
    placeControl(*kernControl, x, 3 * 38, 0);
}

void VLDDimAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                        VLDDocumentView* view) {
    VLDTextAttributeView::setController(controller, document, view);
    // Without bezAttrView the arrow button is left without its menu.
    if (bezAttrView)
        bezAttrView->buildArrowActionMenuWithPopupButton(*arrowButton);
}

// The arrow button belongs to this class, so window state and clean-up have to be passed to it
// separately from the inherited controls.
void VLDDimAttributeView::setWindowIsMain(bool main) {
    VLDTextAttributeView::setWindowIsMain(main);
    arrowButton->setWindowIsMain(main);
}

void VLDDimAttributeView::cleanControllerTriad() {
    VLDTextAttributeView::cleanControllerTriad();
    arrowButton->cleanAndDeactivate();
}

// Acts on the graphic focused when the item is chosen, not on the one the menu was filled for. An
// empty family, or a graphic without a text target, changes nothing.
void VLDDimAttributeView::fontAVTextAction(const std::string& family) {
    if (VLDGraphic* graphic = focusGraphic(); graphic && graphic->hasTextTarget() && !family.empty())
        graphic->textTargetInterface()->setSelectionFontFamily(family);
}

void VLDDimAttributeView::loadArrowAttrBar(const VLDGraphic& graphic) {
    if (bezAttrView)
        bezAttrView->loadArrowAttrBar(graphic, *arrowButton);
}

// The size items are built afresh from the attributes, so makeSizeItemsChoose has to run again
// after each build.
void VLDDimAttributeView::buildDimFontSizeMenuWithAttributes(const TextAttributes& attributes) {
    buildTextFontSizeMenu(fontSizeButton->popUp(), attributes);
    makeSizeItemsChoose();
    fontSizeButton->setNeedsDisplay(true);
}

void VLDDimAttributeView::loadDimensionTextDetails(const TextAttributes& attributes) {
    const Ref<const platform::Font> font = attributes.font();
    buildDimFontSizeMenuWithAttributes(attributes);
    fontSizeStepper->setEnabled(true);
    styleControl->setEnabled(true);
    justifyControl->setEnabled(true);
    kernControl->setEnabled(true);
    platform::Menu& families = fontButton->menu();
    // This runs on every sync of a label, so the old families must go first or the list would grow
    // each time.
    families.removeAllItems();
    families.setAutoenablesItems(false);
    // The item's title is passed on as the family name, so titles have to stay exact family names.
    // The closure captures this view, which must outlive the menu items.
    const auto choose = [this](MenuItem& chosen) { fontAVTextAction(chosen.title()); };
    for (const std::string& family :
         VLDFontPanelAccy::sharedFontPanelAccyView().alphabeticalFontFamiliesWithFont(font))
        families.addItem(fontButton->itemWithAction(family, 0, choose));
    // The current family is found by comparing titles. Without a font, or when no title matches,
    // no family is selected here.
    if (font) {
        for (std::size_t i = 0; i < families.numberOfItems(); ++i)
            if (families.itemAtIndex(i)->title() == font->familyName())
                fontButton->popUp().selectItemAtIndex(i);
    }
    fontButton->setNeedsDisplay(true);
    retargetStyleItems();
    updateKerningMenuItems(typefaceButton->menu(), attributes);
    updateFontStylePopup(typefaceButton->popUp(), attributes);
    loadStyleSegments(attributes);
    loadAlignmentSegments(attributes);
    loadKernSegments(attributes);
}

// A dimension that is not a VLDBezier, or whose annotation is not a VLDAnnotation, yields no text
// and goes straight on to the base class.
void VLDDimAttributeView::syncAttributesView() {
    VLDGraphic* graphic = focusGraphic();
    const auto* bezier = dynamic_cast<const VLDBezier*>(graphic);
    if (graphic && graphic->isDimension()) {
        const auto* annotation =
            bezier ? dynamic_cast<const VLDAnnotation*>(bezier->annotation().get()) : nullptr;
        const Ref<const platform::AttributedString> text = annotation ? annotation->annotateText() : nullptr;
        // An empty label leaves the controls as they were.
        if (text && text->length() > 0) {
            const Range range = annotation->analyzeRange();
            std::optional<TextAttributes> attributes;
            // The range must end within the text and start on a character. With a length of 5, {2,
            // 3} passes and the attributes are read at 2; {3, 4} ends at 7 and fails; {5, 0} ends
            // at 5 but has no character at its start.
            if (range.location != platform::kNotFound && platform::maxRange(range) <= text->length() &&
                range.location < text->length())
                attributes = text->attributesAtIndex(range.location);
            // The style for new text stands in both when the range is unusable and when the
            // character carries no attributes.
            if (!attributes || attributes->empty())
                attributes = VLDTextStyle::textStyleForNew().textStyleAttributes();
            loadDimensionTextDetails(*attributes);
            // The stepper does not hold the label's font size; it goes back to zero each time a
            // label is loaded.
            fontSizeStepper->setDoubleValue(0);
            loadArrowAttrBar(*graphic);
            setNeedsDisplay(true);
        }
    }
    // Runs for every focus, dimension or not, and after the label is loaded, so whatever the base
    // class sets has the last word.
    VLDTextAttributeView::syncAttributesView();
}

// Lists the groups in the same left-to-right order as the constructor's layout, each space bar
// together with the control it precedes. The controls removed there are left out, but
// baselineSpaceBar stays, leading the font button.
std::optional<std::vector<VLDAttributeView::Group>> VLDDimAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{arrowButton.get()},
                              {baselineSpaceBar.get(), fontButton.get()},
                              {typefaceButton.get()},
                              {fontSizeButton.get(), fontSizeStepper.get()},
                              {textStyleSpaceBar.get(), styleControl.get()},
                              {justifySpaceBar.get(), justifyControl.get()},
                              {kernSpaceBar.get(), kernControl.get()}};
}
