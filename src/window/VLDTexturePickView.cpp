/*
 * Lays out the texture pick view and decides what a click in it does. The sizes and positions
 * derive from the pattern pick image, the box border, the shadow and fixed offsets from the active
 * rectangle, so a change to one offset has to be matched in the drawing and the hit testing.
 */
#include "window/VLDTexturePickView.h"

#include "platform/ColorList.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

VLDTexturePickView::VLDTexturePickView(Point anchor, const std::optional<Rect>& contentFrame,
                                       VLDDocumentWindowController* controller, std::string colorListName,
                                       Ref<platform::ColorList> textures, Specifier start,
                                       SpecifierImage image)
    : VLDPatternPickView(Unplaced{}, controller, std::move(colorListName), std::move(textures),
                         std::move(start), std::move(image)) {
    // Placing waits until the base is constructed, since virtual calls made earlier would miss the
    // size and point overrides below.
    place(anchor, contentFrame);
}

VLDTexturePickView::~VLDTexturePickView() = default;

// With a 200 by 100 image, a border of 10 each way and a shadow of 5, the width is 20 + 200 + 10 =
// 230 and the height 45 + 30 + 100 + 10 = 185.
platform::Size VLDTexturePickView::viewWithShadowSize() const {
    const platform::Size textures = patternPickImageSize();
    const platform::Size border = colorsBoxBorder();
    return {2 * border.width + textures.width + 2 * shadowWidth(),
            45 + 3 * border.height + textures.height + 2 * shadowWidth()};
}

Point VLDTexturePickView::currentSelectedPatternDrawPoint() const {
    const Rect a = activeRect();
    return {a.origin.x + 48, a.origin.y + 22};
}

Point VLDTexturePickView::patternsDrawPoint() const {
    const Rect a = activeRect();
    return {a.origin.x + 16, a.origin.y + patternPickImageSize().height + 55};
}

Rect VLDTexturePickView::patternRect() const {
    const Rect a = activeRect();
    const platform::Size textures = patternPickImageSize();
    return platform::makeRect(a.origin.x + 16, a.origin.y + 89, textures.width, textures.height);
}

// The first matching area wins, and a point outside them all does nothing. The nothing box counts
// only while the view has one.
void VLDTexturePickView::pickAt(Point p) {
    if (pointInRect(p, patternRect()))
        pickPatternWithPoint(p);
    else if (inOtherButton(p))
        openFullPanel();
    else if (hasNothingPickBox() && pointInRect(p, nothingPickRect()))
        toggleNothing();
}

void VLDTexturePickView::openFullPanel() {
    sendApplicationAction("showVLDPatternAction:", "showVLDPatternAction:");
}
