#pragma once

#include "platform/GraphicsContext.h"

namespace platform {

// A context that shows nothing of what is drawn into it but notes whether any of it needs
// transparency: a colour, gradient or image that is not opaque, a mask (shadows, opacity), a
// transparency layer or a compositing other than painting over. Its coordinates are those of an EPS
// picture of the same bounds, so a drawing tried here first tells whether that picture may be marked
// whole (EpsDocumentContext::markWholePicture).
class TranslucencyProbe : public GraphicsContext {
public:
    // Null when bounds is empty or not finite.
    static Ref<TranslucencyProbe> probeForBounds(const Rect& bounds);

    bool drewTranslucently() const;

private:
    explicit TranslucencyProbe(const Rect& bounds);
};

} // namespace platform
