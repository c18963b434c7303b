#pragma once

#include "model/VLDGraphic.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/Geometry.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>
#include <string_view>

class GraphicLayer;

// A graphic whose outline is its rect; it can be told to be a text area, a dimension, a guide line or a
// time stamp, to count as several graphics, to fail verification and to flip itself or into a
// replacement.
class LayerShape : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "TestLayerShape";
    std::string_view className() const override { return kClassName; }

    // Registers the class with the graphic registry once.
    static void registerClass() {
        static const bool registered = VLDArchiveClassRegistry::registerGraphicClass(
            kClassName, [] { return platform::Ref<platform::Object>(platform::make<LayerShape>()); });
        (void)registered;
    }

    platform::Rect generateHiddenBounds() const override {
        cacheHiddenBounds(shape);
        return shape;
    }
    void moveBy(platform::Point vector) override {
        shape = platform::offsetRect(shape, vector.x, vector.y);
        ++moves;
    }
    void transformGraphic(const VLDAffineTrans& transform) override {
        shape = transform.affineTransform().transformRectBounds(shape);
        invalidateBounds();
        ++transforms;
    }
    void didChange() override {
        ++changes;
        VLDGraphic::didChange();
    }
    // Which layer the shape had when it joined a document (a dimension measures itself then).
    void setGraphicDocument(GraphicDocument* joined) override {
        if (joined)
            layerWhenJoining = graphicLayer();
        VLDGraphic::setGraphicDocument(joined);
    }
    // Every tag asked of a shape, for telling a check against a count from a search of the drawing.
    bool matchTag(std::uint32_t value, const VLDGraphic* skipping) const override {
        ++tagsMatched;
        return VLDGraphic::matchTag(value, skipping);
    }
    bool isTextArea() const override { return textArea; }
    bool isDimension() const override { return dimension; }
    bool isGuideLine() const override { return guideLine; }
    bool isChangeTimeStamp() const override { return changeStamp; }
    bool isSaveTimeStamp() const override { return saveStamp; }
    std::int64_t graphicCount() const override { return count; }
    bool verifyGraphic() const override { return verified; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return flipsItself; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        ++selfFlips;
        if (!swapOnFlip)
            return VLDGraphic::flipWithFlipSpec(flipSpec);
        platform::Ref<VLDGraphic> replacement = copy();
        static_cast<LayerShape&>(*replacement).replacementOf = this;
        return replacement;
    }
    platform::Ref<VLDGraphic> copy() const override {
        platform::Ref<VLDGraphic> copied = VLDGraphic::copy();
        static_cast<LayerShape&>(*copied).shape = shape;
        return copied;
    }

    // The rect, the style through the archive store, and whether it verifies.
    platform::PlistValue propertyListRepresentation() const override {
        precisionSeen = numberStringPrecision();
        platform::PlistValue list = VLDGraphic::propertyListRepresentation();
        list.set("TestShape", platform::PlistValue::string(platform::stringFromRect(shape)));
        list.set("TestStyle", graphicStyle()->propertyListRepresentationWithArchiveStore(archiveStoreRef()));
        if (!verified)
            list.set("TestUnverified", platform::PlistValue::string("YES"));
        return list;
    }
    void loadPropertyListRepresentation(const platform::PlistValue& list) override {
        VLDGraphic::loadPropertyListRepresentation(list);
        shape = platform::rectFromString(list["TestShape"].stringValue());
        if (platform::Ref<const VLDGraphicStyle> style =
                attributeValueFromPropertyValue<VLDGraphicStyle>(list["TestStyle"], archiveStoreRef()))
            setGraphicStyle(style);
        verified = list["TestUnverified"].isNull();
    }

    platform::Rect shape;
    GraphicLayer* layerWhenJoining = nullptr;
    bool textArea = false;
    bool dimension = false;
    bool guideLine = false;
    bool changeStamp = false;
    bool saveStamp = false;
    std::int64_t count = 1;
    bool verified = true;
    bool flipsItself = false;
    bool swapOnFlip = false;
    const VLDGraphic* replacementOf = nullptr;
    int moves = 0;
    int transforms = 0;
    int changes = 0;
    int selfFlips = 0;
    mutable std::int32_t precisionSeen = 0;
    static inline std::size_t tagsMatched = 0;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<LayerShape>(); }
};

inline platform::Ref<LayerShape> layerShape(const platform::Rect& shape, std::string tag = {}) {
    platform::Ref<LayerShape> graphic = platform::make<LayerShape>();
    graphic->shape = shape;
    graphic->setGraphicTagString(std::move(tag));
    return graphic;
}

// A shape holding a text, as a shape graphic and its contained text area are linked.
struct ShapeWithText {
    platform::Ref<LayerShape> shape;
    platform::Ref<LayerShape> text;
};

inline ShapeWithText shapeWithText(const platform::Rect& bounds) {
    ShapeWithText pair{layerShape(bounds, "SHAPE"), layerShape(bounds, "TEXT")};
    pair.text->textArea = true;
    pair.shape->registerConnectionFromGraphic(*pair.text);
    return pair;
}
