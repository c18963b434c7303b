// Text of path graphics: the questions the graphic base asks of the annotation laid along the path or of
// the text area inside the shape; the text requests themselves go to VLDBezierTextTarget.

#include "shapes/VLDBezier.h"

#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDRange.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDHighlightRange.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezierTextTarget.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

using platform::AttributedString;
using platform::Ref;

// Makes the text target on first request and hands out the same object afterwards. The result is
// non-null even for a path without text, so hasTextTarget() has to tell whether there is any text
// to address.
VLDTextTarget* VLDBezier::textTargetInterface() {
    if (!textTargetValue)
        textTargetValue = std::make_unique<VLDBezierTextTarget>(*this);
    return textTargetValue.get();
}

// Stricter than VLDBezierTextTarget::annotationTakesText(): the annotation must also have a text
// target object of its own. Once this holds, callers use annotationValue and
// annotationTextTarget() without further null tests, so each condition here is needed.
bool VLDBezier::annotationIsActive() const {
    return annotationValue && annotationValue->hasTextTarget() && annotationValue->annotationInUse() &&
           annotationValue->annotationTextTarget();
}

platform::Ref<const VLDShadow> VLDBezier::annotationShadow() const {
    return annotationValue ? annotationValue->annotationShadow() : nullptr;
}

void VLDBezier::setAnnotationShadow(platform::Ref<const VLDShadow> shadow) {
    if (annotationValue)
        annotationValue->setAnnotationShadow(std::move(shadow));
}

// The text alone decides: an annotation with null or empty text gives an empty value, even if it
// carries a shadow.
platform::PlistValue VLDBezier::annotationPropertyListForCopy() const {
    if (!annotationValue)
        return {};
    const Ref<const AttributedString> text = annotationValue->annotateText();
    return text && text->length() > 0 ? annotationValue->propertyListRepresentation()
                                      : platform::PlistValue();
}

bool VLDBezier::hasTextTarget() const {
    return VLDBezierTextTarget::annotationTakesText(*this) || graphicContainsText();
}

// The font at index 0 stands for the annotation's whole text. An annotation that takes text but
// holds none answers null and does not fall through to the contained text.
Ref<const platform::Font> VLDBezier::selectionFont() const {
    if (VLDBezierTextTarget::annotationTakesText(*this)) {
        const Ref<const AttributedString> text = annotationValue->annotateText();
        if (!text || text->length() == 0)
            return nullptr;
        const platform::AttributeValue* font = text->attributeAtIndex(platform::kFontAttributeName, 0);
        return font ? font->font() : nullptr;
    }
    VLDGraphic* contained = textContained();
    return contained ? contained->selectionFont() : nullptr;
}

void VLDBezier::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    if (annotationIsActive()) {
        annotationValue->changeTextColorWithUndo(color, *this);
    } else if (VLDGraphic* contained = textContained()) {
        contained->changeTextColorWithUndo(color);
    }
}

bool VLDBezier::anyHighlights() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget()->highlightRanges()->count() > 0;
    const VLDGraphic* contained = textContained();
    return contained && contained->anyHighlights();
}

// While the annotation is active, spelling marks in the contained text are not looked at.
bool VLDBezier::anySpellingHighlights() const {
    if (annotationIsActive())
        return false;
    const VLDGraphic* contained = textContained();
    return contained && contained->anySpellingHighlights();
}

// Unlike VLDBezierTextTarget::textContents(), null contents of an active annotation are returned
// as they are, without turning to the contained text.
Ref<const AttributedString> VLDBezier::mirrorTextContent() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget()->textContents();
    const VLDGraphic* contained = textContained();
    return contained ? contained->mirrorTextContent() : nullptr;
}

// Text can go in only while there is none inside yet and the drawn outline counts as closed; a
// path with no outline to draw refuses it.
bool VLDBezier::acceptsTextInsert() const {
    if (graphicContainsText())
        return false;
    const Ref<platform::BezierPath> drawn = bezPathForDrawing();
    return drawn && VLDBezSegment::pathEffectivelyClosed(drawn.get());
}

void VLDBezier::touchBarSetAnnotationTextWithUndo(const Ref<const AttributedString>& text) {
    if (!annotationValue)
        return;
    const Ref<const AttributedString> old = annotationValue->annotateText();
    // Undo calls this same method with the old text, which in turn registers the text then in
    // place, so redo works too. The old text must be read before the change below.
    registerUndo([old](VLDGraphic& graphic) {
        static_cast<VLDBezier&>(graphic).touchBarSetAnnotationTextWithUndo(old);
    });
    annotationValue->setAnnotateText(text);
    annotationValue->buildAnnotationForPath(*this, VLDColorModification::noColorMod());
    if (GraphicView* shown = graphicView())
        shown->setNeedsDisplayInRect(annotationValue->annotationBoundsForPath(*this));
}

void VLDBezier::touchBarSetAnnotationTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    if (!annotationValue)
        return;
    const Ref<const AttributedString> old = annotationValue->annotateText();
    if (!old)
        return;
    // Changes go to a copy, as the loop reads its runs from the old string and undo needs that
    // string unchanged.
    const Ref<platform::MutableAttributedString> recoloured = old->mutableCopy();
    for (const AttributedString::Run& run : old->attributeRuns({0, old->length()})) {
        // setAttributes() puts a full set on the run, so it starts from the run's own attributes.
        // With runs {0, 3} in bold and {3, 2} in plain, both get the new colour and each keeps its
        // font.
        platform::TextAttributes attributes = *run.attributes;
        attributes.set(platform::kForegroundColorAttributeName, color);
        recoloured->setAttributes(attributes, run.range);
    }
    if (withUndo) {
        // Undo puts the whole old string back, and redo then restores the whole recoloured string
        // instead of running this loop again.
        registerUndo([old](VLDGraphic& graphic) {
            static_cast<VLDBezier&>(graphic).touchBarSetAnnotationTextWithUndo(old);
        });
        if (GraphicDocument* document = graphicDocument())
            if (platform::UndoManager* undo = document->undoManager())
                undo->setActionName("Change Text Color");
    }
    annotationValue->setAnnotateText(recoloured);
    annotationValue->buildAnnotationForPath(*this, VLDColorModification::noColorMod());
    if (GraphicView* shown = graphicView())
        shown->setNeedsDisplayInRect(annotationValue->annotationBoundsForPath(*this));
}
