#include "tools/VLDToolPaletteBackdropView.h"

#include "app/VLDAppDelegate.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"

namespace {

bool flatLook() {
    return VLDAppDelegate::userInterfaceStatics().paletteTheme != kPaletteThemeApple;
}

} // namespace

bool VLDToolPaletteBackdropView::isOpaque() const {
    return flatLook();
}

void VLDToolPaletteBackdropView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (!flatLook())
        return;
    const platform::Ref<platform::BezierPath> area = platform::BezierPath::pathWithRect(bounds());
    context.fillPath(*area, *VLDAppDelegate::appUserInterfaceTheme()->uiColor(backdropColorRole()));
}
