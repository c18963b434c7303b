#include "annotations/VLDAnnotation.h"

#include "annotations/VLDAnnoContainer.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextStorage.h"

using platform::Rect;
using platform::Ref;

VLDAnnotation::VLDAnnotation() : text(platform::make<platform::AttributedString>()) {}

VLDAnnotation::~VLDAnnotation() = default;

void VLDAnnotation::loadNullProperties() {
    setAnnotateText(nullptr);
    show = kShowHide;
    format = kFormatBox;
    width = kDefaultAnnotateWidth;
}

void VLDAnnotation::setAnnotateText(Ref<const platform::AttributedString> value) {
    text = value ? std::move(value)
                 : Ref<const platform::AttributedString>(platform::make<platform::AttributedString>());
    stores.clear();
}

Ref<const VLDShadow> VLDAnnotation::annotationShadow() const {
    return shadow;
}

void VLDAnnotation::setAnnotationShadow(Ref<const VLDShadow> value) {
    shadow = std::move(value);
}

bool VLDAnnotation::annotationInUse() const {
    return (text->length() > 0 && show == kShowShow) ||
           (show == kShowShadowOnly && shadow && shadow->shadowOn());
}

Ref<platform::TextStorage>
VLDAnnotation::textStorageWithAttributedString(const platform::AttributedString& string) {
    const Ref<platform::TextStorage> storage = platform::make<platform::TextStorage>(string);
    const Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    layout->addTextContainer(platform::make<VLDAnnoContainer>());
    storage->addLayoutManager(layout);
    return storage;
}

void VLDAnnotation::layOutOneBox(const Rect& rect, double degrees) {
    stores.clear();
    if (text->length() == 0)
        return;
    const Ref<platform::TextStorage> storage = textStorageWithAttributedString(*text);
    VLDAnnoContainer& container = *containerOf(*storage);
    container.setContainerRect(rect);
    container.setContainerDegrees(degrees);
    container.computeEnclosingRectangles();
    stores.push_back(storage);
}

VLDAnnoContainer* VLDAnnotation::containerOf(const platform::TextStorage& storage) {
    if (storage.layoutManagers().empty() || storage.layoutManagers().front()->textContainers().empty())
        return nullptr;
    return dynamic_cast<VLDAnnoContainer*>(storage.layoutManagers().front()->textContainers().front().get());
}

bool VLDAnnotation::drawsVectorShadow(const VLDColorModification& colorModification) const {
    return shadow && shadow->shadowOn() && !colorModification.outlineColorMod() &&
           shadow->shadowMethod() == kShadowMethodVector;
}

void VLDAnnotation::displayTextStores(platform::GraphicsContext& context,
                                      const VLDColorModification& colorModification, bool toImage) const {
    const Ref<const VLDShadow> drawnShadow =
        drawsVectorShadow(colorModification) ? colorModification.modifyShadow(shadow) : nullptr;
    for (const Ref<platform::TextStorage>& storage : stores) {
        VLDAnnoContainer* container = containerOf(*storage);
        if (!container)
            continue;
        if (drawnShadow)
            drawnShadow->applyShadowToTextStorage(context, *storage, toImage);
        if (show == kShowShadowOnly)
            continue;
        platform::LayoutManager& layout = *storage->layoutManagers().front();
        const platform::Range glyphs = layout.glyphRangeForTextContainer(*container);
        platform::AffineTransform place =
            platform::AffineTransform::rotationByDegrees(container->containerDegrees());
        place.appendTransform(platform::AffineTransform::translation(container->containerRect().origin.x,
                                                                     container->containerRect().origin.y));
        context.saveGraphicsState();
        context.concatenate(place);
        if (glyphs.length > 0)
            container->drawGlyphsForGlyphRange(context, glyphs, {0, 0}, *storage, nullptr);
        context.restoreGraphicsState();
    }
}

Rect VLDAnnotation::annotationBounds() const {
    Rect bounds;
    bool any = false;
    const bool vectorShadow = shadow && shadow->shadowOn() && shadow->shadowMethod() == kShadowMethodVector;
    for (const Ref<platform::TextStorage>& storage : stores) {
        const VLDAnnoContainer* container = containerOf(*storage);
        if (!container)
            continue;
        Rect run = container->enclosingRect();
        if (vectorShadow)
            run = platform::unionRect(run,
                                      shadow->boundsRectForTextContainer(*container, *storage->contents()));
        bounds = any ? platform::unionRect(bounds, run) : run;
        any = true;
    }
    return bounds;
}
