#pragma once

// What a path graphic asks of the annotation laid along it. The annotations are built above this folder
// and implement this, so that a path forwards text requests to its annotation without knowing them.

#include "model/VLDGraphicAnnotation.h"
#include "model/VLDTextTarget.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArchiveStore;
class VLDBezier;
class VLDColorModification;
class VLDTextTarget;
namespace platform {
class AttributedString;
class Color;
class Font;
class GraphicsContext;
} // namespace platform

class PathAnnotation : public VLDGraphicAnnotation {
public:
    // The annotation holds text that text commands may change.
    virtual bool hasTextTarget() const = 0;
    // The requests the annotation takes as they are; null while it takes none.
    virtual VLDTextTarget* annotationTextTarget() = 0;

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
    // The superscript level of the whole text, and its removal; an annotation without script leaves them
    // out.
    virtual void scriptText(std::int64_t /*level*/, VLDBezier& /*path*/) {}
    virtual void unscriptText(VLDBezier& /*path*/) {}
    virtual void changeTextSize(double step, VLDBezier& path) = 0;
    virtual void replaceWithString(const std::u16string& string, platform::Range range, VLDBezier& path) = 0;

    // The alignment shown for the text; none to show for an annotation without paragraphs.
    virtual std::int32_t annotationParagraphAlignment() const { return kNoParagraphAlignment; }
    virtual bool acceptsParagraphAlignment() const { return false; }
    // Kerning of the text the commands act on, each an undoable step named for the Edit menu: kern 0,
    // the font's own kerning (no kern attribute), and one kerning step tighter or looser.
    virtual void turnKerningOffWithUndo(VLDBezier&) {}
    virtual void useStandardKerningWithUndo(VLDBezier&) {}
    virtual void tightenKerningWithUndo(VLDBezier&) {}
    virtual void loosenKerningWithUndo(VLDBezier&) {}
    // Whether some run kerns (the font's kerning or a kern of its own), and whether some run has a kern
    // attribute at all.
    virtual bool anyTextWithKerningOn() const { return false; }
    virtual bool anyTextWithKerningNotDefault() const { return false; }

    // A link written in the text: from the last scheme name before the first colon (the first scheme of
    // the list found wins, whatever its case) to the first blank or unsafe character after the colon;
    // {not found, 0} when there is none.
    static platform::Range linkRangeInString(std::u16string_view text);
    platform::Range annotateURLRange() const;
    // The link as a URL; none when there is no link or it is no valid URL.
    std::optional<std::string> annotateURL() const;

    // The annotation's text, and its layout along path.
    virtual platform::Ref<const platform::AttributedString> annotateText() const = 0;
    virtual void setAnnotateText(platform::Ref<const platform::AttributedString> text) = 0;
    virtual void buildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) = 0;
    virtual platform::Rect annotationBoundsForPath(const VLDBezier& path) const = 0;
    // Whether a drop at point (in the host's view) lands on the annotation: in use, and inside its bounds
    // along path.
    bool dropForPathAtPoint(const VLDBezier& path, platform::Point point) const;
    // Puts dropped text into the annotation's text where point falls as one undoable step; plain text
    // takes the look of the character before it. No when the annotation takes no text.
    virtual bool dropTextForPath(const platform::AttributedString&, platform::Point, VLDBezier&) {
        return false;
    }
    virtual bool dropPlainTextForPath(const std::string&, platform::Point, VLDBezier&) { return false; }
    // The stored form of the annotation; null for one that cannot be stored.
    virtual platform::PlistValue propertyListRepresentation() const { return {}; }

    // What the host asks of an annotation that lays itself out along the host's path. The defaults are
    // those of an annotation without a layout of its own: nothing drawn, no knob, nothing stored.
    virtual void loadPropertyListRepresentation(const platform::PlistValue&) {}
    virtual void setArchiveStoreRef(VLDArchiveStore*) {}
    virtual void setHostVLDBezier(VLDBezier*) {}
    // A copy for a copied host; null for an annotation that cannot be copied.
    virtual platform::Ref<PathAnnotation> copyAnnotation() const { return nullptr; }
    // The shown text as filled outlines, laid along path as drawn: one bezier graphic per run of text;
    // nothing when the annotation draws no text.
    virtual std::vector<platform::Ref<VLDBezier>> annotationOutlineGraphics(VLDBezier& path);
    // Hides the annotation (show code 0), keeping its text and settings.
    virtual void hideAnnotation() {}
    // Lays the text out again for path's current shape.
    virtual void rebuildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) {
        buildAnnotationForPath(path, modification);
    }
    // The host's bounds went stale: the layout is placed again at the next draw or bounds request.
    virtual void setBoundsValid(bool) {}
    virtual void moveAnnotationWithVector(platform::Point) {}
    virtual void drawAnnotationForPath(VLDBezier&, platform::GraphicsContext&, const VLDColorModification&,
                                       bool /*toImage*/) {}
    // The knob at point (67108864), else 0.
    virtual std::int64_t knobUnderPoint(platform::Point) const { return 0; }
    // Where the pointer is put while the knob is dragged.
    virtual platform::Point cursorPointForAnnotate() const { return {}; }
    // One step of a knob drag along path: vector becomes the movement made.
    virtual std::int64_t dragAnnotationKnob(std::int64_t knob, platform::Point* vector,
                                            std::uint64_t /*modifiers*/, VLDBezier&) {
        *vector = {};
        return knob;
    }
    // The place the knob sets, for undoing a drag.
    virtual double annotationKnobPosition() const { return 0; }
    virtual void setAnnotationKnobPosition(double, VLDBezier&) {}
    // Whether the text measures the host through its layer's drawing scale.
    virtual bool followsLayerScale() const { return false; }
    // Dimensions draw no hookup handle.
    virtual bool drawsHookupHandle() const { return false; }
    virtual platform::Rect hookupHandleRect() const { return {}; }
};
