#include "exchange/dxf/output/VLDTextAreaDXF.h"

#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"

platform::Point dxfGlyphOrigin(const VLDTextArea& area) {
    const platform::Ref<const platform::AttributedString> contents = area.vldContents();
    if (!contents || contents->length() == 0)
        return {};
    const platform::Ref<const platform::Font> font = contents->attributesAtIndex(0).font();
    return {0, font ? font->ascender() : 0};
}
