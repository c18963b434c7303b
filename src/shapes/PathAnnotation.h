#pragma once

// What a path graphic asks of the annotation laid along it. The annotations are built above this folder
// and implement this, so that a path forwards text requests to its annotation without knowing them.

#include "model/VLDGraphicAnnotation.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <string>

class VLDBezier;
class VLDColorModification;
class VLDTextTarget;
namespace platform {
class AttributedString;
class Color;
class Font;
} // namespace platform

class PathAnnotation : public VLDGraphicAnnotation {
public:
    // The annotation holds text that text commands may change.
    virtual bool hasTextTarget() const = 0;
    // The requests the annotation takes as they are.
    virtual VLDTextTarget& annotationTextTarget() = 0;

    // Requests after which the annotation lays its text along path again.
    virtual void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color,
                                         VLDBezier& path) = 0;
    virtual void setTextContents(const platform::Ref<const platform::AttributedString>& contents,
                                 VLDBezier& path) = 0;
    virtual void setSelectionFont(const platform::Ref<const platform::Font>& font, VLDBezier& path) = 0;
    virtual void setParagraphAlignment(std::int32_t alignment, VLDBezier& path) = 0;
    virtual void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key,
                                        VLDBezier& path) = 0;
    virtual void boldTextFont(VLDBezier& path) = 0;
    virtual void italicTextFont(VLDBezier& path) = 0;
    virtual void obliqueTextFont(VLDBezier& path) = 0;
    virtual void changeTextToSize(double pointSize, VLDBezier& path) = 0;
    virtual void changeTextSize(double step, VLDBezier& path) = 0;
    virtual void replaceWithString(const std::u16string& string, platform::Range range, VLDBezier& path) = 0;

    // The annotation's text, and its layout along path.
    virtual platform::Ref<const platform::AttributedString> annotateText() const = 0;
    virtual void setAnnotateText(platform::Ref<const platform::AttributedString> text) = 0;
    virtual void buildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) = 0;
    virtual platform::Rect annotationBoundsForPath(const VLDBezier& path) const = 0;
    // The stored form of the annotation; null for one that cannot be stored.
    virtual platform::PlistValue propertyListRepresentation() const { return {}; }
};
