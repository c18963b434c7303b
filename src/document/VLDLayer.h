#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

class VLDColorModification;

// A drawing layer. Each layer keeps a colour modification, stored with the document, and fills in its
// outline settings just before it draws.
class VLDLayer : public platform::Object {
public:
    VLDLayer();
    ~VLDLayer() override;

    VLDColorModification& layerColorMod() { return *colorMod; }
    const VLDColorModification& layerColorMod() const { return *colorMod; }

    // The layer's colour modification prepared for drawing: outline off when neither the document nor
    // the layer draws outlines; otherwise background and contrast taken from the page background (white
    // when none; a colour of another model leaves both unset), outline on, and the outline width from the
    // handle size and the document's fraction.
    VLDColorModification& layerColorModForDrawing();

    // Below this sum of red, green and blue an RGB page counts as dark.
    static constexpr double kLightRGBSum = 1.5;
    // The share of the document's outline width fraction that outlines take.
    static constexpr double kOutlineWidthScale = 0.2;

protected:
    // What the document, its window and page answer; the document layer supplies them.
    virtual bool documentDrawsOutlines() const { return false; }
    virtual bool layerDrawsOutlines() const { return false; }
    virtual platform::Ref<const platform::Color> pageBackgroundColor() const { return nullptr; }
    virtual double halfHandleWidth() const { return 0; }
    virtual double documentOutlineLineWidthFraction() const { return 0; }

private:
    platform::Ref<VLDColorModification> colorMod;
};
