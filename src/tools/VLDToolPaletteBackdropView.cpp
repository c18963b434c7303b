/*
 * Answers the opacity question and the painting from one test of the palette look, so that the
 * base view claims to be opaque only when it also fills its bounds.
 */
#include "tools/VLDToolPaletteBackdropView.h"

#include "preferences/VLDAppHooks.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

namespace {

bool flatLook() {
    // Without application hooks the look counts as flat.
    const VLDAppHooks* app = appHooks();
    return !app || app->paletteTheme() != kPaletteThemeApple;
}

} // namespace

bool VLDToolPaletteBackdropView::isOpaque() const {
    return flatLook();
}

void VLDToolPaletteBackdropView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (!flatLook())
        return;
    const platform::Ref<platform::BezierPath> area = platform::BezierPath::pathWithRect(bounds());
    context.fillPath(*area, *appUserInterfaceTheme()->uiColor(backdropColorRole()));
}
