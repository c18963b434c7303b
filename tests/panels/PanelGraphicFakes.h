#pragma once

#include "model/GraphicFakes.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <string>
#include <string_view>

// Graphics in a fake document, as the panels' tests select them.

// A graphic that says it is a text area, as the panels ask.
class FakeTextGraphic : public VLDBezier {
public:
    bool isTextArea() const override { return true; }
};

// A path of a square in the fake document, so its changes register undo steps.
template <typename Graphic = VLDBezier> platform::Ref<Graphic> squareIn(FakeDocument& document) {
    platform::Ref<Graphic> graphic = platform::make<Graphic>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 100, 100)));
    graphic->setGraphicDocument(&document);
    return graphic;
}

// A text area of string in a 12-point font with the platform's paragraph style, in the fake document.
inline platform::Ref<VLDTextArea> textAreaIn(FakeDocument& document, const std::string& string) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(12));
    attributes.set(platform::kParagraphStyleAttributeName, platform::ParagraphStyle::defaultParagraphStyle());
    const platform::Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(std::string_view(string), attributes));
    text->setHiddenBounds(platform::makeRect(20, 20, 200, 80));
    text->setGraphicDocument(&document);
    return text;
}
