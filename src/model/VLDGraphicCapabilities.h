#pragma once

#include <cstdint>
#include <string_view>

class VLDGradientFill;
class VLDGraphic;
class VLDGroup;
class VLDTextLinkTarget;
class VLDTextTarget;

// What a graphic is and what it accepts. Commands, panels and tools ask these queries instead of testing
// a graphic's class, so the model depends on none of its subclasses; a panel edits only the selected
// graphics that accept its attribute. The answers here are the base graphic's; each kind of graphic
// overrides those it answers differently. VLDGraphic is the one class built on this interface. Main
// thread only.
class VLDGraphicCapabilities {
public:
    VLDGraphicCapabilities(const VLDGraphicCapabilities&) = delete;
    VLDGraphicCapabilities& operator=(const VLDGraphicCapabilities&) = delete;

    // What the base answers of the kinds of graphic built on it.
    virtual bool isTextArea() const { return false; }
    virtual bool isTextLinkPath() const { return false; }
    virtual bool isConnector() const { return false; }
    virtual bool isImage() const { return false; }
    virtual bool isDimension() const { return false; }
    // A guide line spanning the view, whose bounds follow the view's size.
    virtual bool isGuideLine() const { return false; }
    // Text showing the document's change or save date, redrawn when that date changes.
    virtual bool isChangeTimeStamp() const { return false; }
    virtual bool isSaveTimeStamp() const { return false; }
    // The graphic is or contains a connector.
    virtual bool hasConnector() const { return false; }
    virtual bool isGraphicEditable() const { return false; }
    virtual bool isGraphicClosedBezier() const { return false; }
    // The graphic remembers a last touched vertex (the ruler shows its markers).
    virtual bool hasLastTickledVertex() const { return false; }
    // Text may be attached to the graphic under the mouse.
    virtual bool acceptsTextAttach() const { return false; }
    // The graphic carries text that text commands apply to.
    virtual bool hasTextTarget() const { return false; }
    virtual bool acceptsTextInsert() const { return false; }
    // The graphic must be rebuilt before it is copied as a dimension.
    virtual bool requireDimensionBuild() const { return false; }
    // Crossovers with an active area to draw: a path's own, or any of a group's members'.
    virtual bool hasCrossOverWithActiveBounds() const { return false; }
    // A group that is neither a blend nor a crop: paths are trimmed against it and extended to it.
    virtual bool isPlainGroup() const { return false; }
    // What groups ask of kinds built elsewhere: a path graphic of any class, a knife, a blend.
    virtual bool isBezierGraphic() const { return false; }
    virtual bool isKnife() const { return false; }
    virtual bool isBlend() const { return false; }
    // The text-target and text-link operations of the graphics that carry text (text areas, annotated
    // paths, groups); null for others.
    virtual VLDTextTarget* textTargetInterface() { return nullptr; }
    const VLDTextTarget* textTargetInterface() const {
        return const_cast<VLDGraphicCapabilities*>(this)->textTargetInterface();
    }
    virtual VLDTextLinkTarget* textLinkTargetInterface() { return nullptr; }
    const VLDTextLinkTarget* textLinkTargetInterface() const {
        return const_cast<VLDGraphicCapabilities*>(this)->textLinkTargetInterface();
    }
    // A group of any kind; null for other graphics.
    virtual VLDGroup* asGroup() { return nullptr; }
    const VLDGroup* asGroup() const { return const_cast<VLDGraphicCapabilities*>(this)->asGroup(); }

    // Capability queries.
    virtual bool acceptsSelectAllSelect() const { return true; }
    virtual bool acceptsRubberbandSelect() const { return true; }
    virtual bool acceptsMoveLock() const { return true; }
    virtual bool acceptsDeleteLock() const { return true; }
    virtual bool acceptsLengthLock() const { return false; }
    virtual bool acceptsCenterLock() const { return false; }
    virtual bool acceptsAngleLock() const { return false; }
    virtual bool acceptsStyle() const { return false; }
    virtual bool acceptsFill() const { return false; }
    virtual bool acceptsArrow() const { return false; }
    virtual bool acceptsArrowForm(std::int32_t) const { return false; }
    virtual bool acceptsDashes() const { return false; }
    // Also whether transformations move the shadow.
    virtual bool acceptsShadow() const { return false; }
    virtual bool acceptsGradientFill() const { return false; }
    virtual bool acceptsGradient(const VLDGradientFill&) const { return acceptsGradientFill(); }
    virtual bool acceptsPattern() const { return false; }
    virtual bool acceptsHatch() const { return false; }
    virtual bool acceptsTransfer() const { return true; }
    virtual bool acceptsGridRef() const { return true; }
    virtual bool acceptsWallSpec() const { return false; }
    virtual bool acceptsParagraph() const { return false; }
    virtual bool acceptsAnnotation() const { return false; }
    virtual bool acceptsDimension() const { return false; }
    virtual bool acceptsBrush() const { return false; }
    virtual bool acceptsCrossOver() const { return false; }
    // The graphic can hold linked text.
    virtual bool acceptsTextLink() const { return false; }
    // Text may flow around the graphic.
    virtual bool acceptsFlowAround() const { return false; }
    virtual bool acceptsReversePath() const { return false; }
    virtual bool acceptsSmoothPath() const { return false; }
    virtual bool acceptsDoubleVertices() const { return false; }
    virtual bool acceptsHalveVertices() const { return false; }
    virtual bool acceptsCombine() const { return false; }
    virtual bool acceptsJoin() const { return false; }
    virtual bool acceptsBlend() const { return false; }
    // The knife collects graphics that have a path.
    virtual bool acceptsKnife() const;
    virtual bool acceptsFillet() const { return false; }
    // Path classes take a fillet welded onto them.
    virtual bool acceptsFilletWeld() const { return false; }
    virtual bool canUnjoin() const { return false; }
    virtual bool acceptsConvertToFilledShape() const { return false; }
    virtual bool acceptsConvertToClosed() const { return false; }
    // The base class converts to an image, unless it is one.
    virtual bool acceptsConvertToClass(std::string_view className) const;
    virtual bool acceptsInstantAlpha() const { return false; }
    virtual bool acceptsRemoveInstantAlpha() const { return false; }
    // The graphic can be the master of a crop or frame.
    virtual bool acceptsCropMaster() const { return false; }
    // The graphic scales, scales uniformly, rotates or takes a free transform without conversion.
    virtual bool acceptsScalingTransform() const { return false; }
    virtual bool acceptsUniformScalingTransform() const { return acceptsScalingTransform(); }
    virtual bool acceptsRotationTransform() const { return false; }
    virtual bool acceptsFreeTransform() const { return false; }
    // Rotates as it is, or after conversion.
    virtual bool canRotate() const;
    // The class carries an angle of its own (rotationRadians).
    virtual bool acceptsRotationAttribute() const { return false; }
    // The class shows a mark at its centre while its flag is on.
    virtual bool acceptsMarkCenter() const { return false; }
    // The graphic contributes text to text copies.
    virtual bool canExportText() const { return false; }
    // False for graphics that belong to another (a contained text, an attached connector); the view
    // updates the ruler only from master graphics.
    virtual bool isMasterGraphic() const { return true; }

protected:
    VLDGraphicCapabilities() = default;
    ~VLDGraphicCapabilities() = default;

private:
    // This interface's graphic.
    const VLDGraphic& ownerGraphic() const;
};
