#include "attributes/VLDGraphicStyle.h"

using platform::Ref;

Ref<const VLDGraphicStyle> VLDGraphicStyle::withGraphicStyle(const VLDGraphicStyle& style) {
    return Ref<const VLDGraphicStyle>::adopt(new VLDGraphicStyle(style.values));
}

Ref<VLDMutableGraphicStyle> VLDMutableGraphicStyle::withGraphicStyle(const VLDGraphicStyle& style) {
    return Ref<VLDMutableGraphicStyle>::adopt(new VLDMutableGraphicStyle(style.values));
}
