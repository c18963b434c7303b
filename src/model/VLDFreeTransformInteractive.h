#pragma once

#include "model/VLDInteractive.h"

#include <array>
#include <optional>
#include <span>

namespace platform {
class BezierPath;
}

// The free-transform panel as the group sees it: the panel installs itself at start-up, and every knob
// drag of a free-transform group makes a visible panel read its target again.
class GraphicFreeTransformPanel {
public:
    virtual ~GraphicFreeTransformPanel() = default;
    virtual bool sharedPanelVisible() const = 0;
    virtual void syncPanel() = 0;
};

// Main thread only; null uninstalls.
void installFreeTransformPanel(GraphicFreeTransformPanel* panel);
GraphicFreeTransformPanel* installedFreeTransformPanel();

// An interactive group that shows its members under a free transform without changing them. Two
// transforms give it its look: the graphic transform L, only ever a linear map, applied about the centre
// of the members' own hidden bounds; and the exo transform E, a full affine transform applied after L,
// which collects every transform sent to the group from outside. Bounds, drawing and handles follow both;
// hit tests follow L only. Sixteen knobs: the eight group knobs scale, four corner handles (9 to 12)
// rotate, four edge handles (13 to 16) skew. A change that would make L singular is refused, and a group
// whose transforms are singular draws and hits nothing, so no transform is ever inverted that cannot be.
class VLDFreeTransformInteractive : public VLDInteractive {
public:
    static constexpr std::string_view kClassName = "VLDFreeTransformInteractive";
    // The tape readout code of a point near a rotate handle: the angle.
    static constexpr std::int32_t kTapeRotationReadout = 99327;

    VLDFreeTransformInteractive();
    ~VLDFreeTransformInteractive() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string graphicDetailsName() const override;
    std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    std::int32_t equivalentGroupEdit() const override { return kGroupEditFree; }
    bool acceptsFreeTransform() const override { return true; }
    bool requiresCacheResize() const override { return false; }

    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    // E; nullopt until a transform reaches the group from outside.
    const std::optional<VLDAffineTrans>& exoTransform() const { return exo; }
    void setExoTransform(std::optional<VLDAffineTrans> value);
    // The linear part of the graphic transform (the identity without one).
    platform::AffineTransform linearTransform() const;

    // The outline of rect (eight points: corners and edge centres from the top left, clockwise on the
    // page) under L about the linear centre, then E; the answer is its bounds. The hidden and the visible
    // outline are kept for the handles.
    platform::Rect hiddenFreeTransformRect(const platform::Rect& rect) const;
    platform::Rect visibleFreeTransformRect(const platform::Rect& rect) const;
    // The centre L is applied about: the centre of the members' own hidden bounds.
    virtual platform::Point linearCenter() const;
    // Point index (0 to 7) of the transformed hidden outline, regenerated when stale.
    platform::Point hiddenOutlinePoint(int index) const;

    void setHiddenBoundsValid(bool valid) override;
    void setVisibleBoundsValid(bool valid) override;
    void invalidateBounds() override;
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    // The members' exact and content bounds as shown, under L and E: what drawing culls by.
    platform::Rect exactBounds() const override;
    platform::Rect contentBounds() const override;

    // Moving moves the members and keeps the outlines in step; with an exo transform and one member, E
    // keeps mapping the member's centre onto the group's.
    void moveBy(platform::Point vector) override;
    void didMoveWithVector(platform::Point vector) override;
    // Outside transforms are folded into E; the members stay as they are.
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true) override;

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The members are tested at the point taken back through L; E takes no part.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // One obstacle for text flowing around it, as a plain graphic is.
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override;

    // Knob drags. Knobs 1 to 8 scale (L then the scaling), 9 to 12 rotate by the corners 0, 2, 4, 6 of
    // the outline, 13 to 16 skew; a visible free-transform panel syncs afterwards.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // Without Option half the vector is used, since L scales about the centre, and the knob's move is
    // reported twice; with Option the full vector and the knob's own move.
    std::int64_t groupResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override;
    // L becomes L then matrix; the members do not change.
    void scaleGroupGraphics(const platform::AffineTransform& matrix, platform::Point holdPoint,
                            bool includeShadow = true) override;
    // Turns L by the angle the outline point index makes about pivot when moved by vector (to a
    // multiple of 15 degrees with Shift); vector comes back as the point's own move.
    void rotateByMovingCorner(int index, platform::Point* vector, std::uint64_t modifierFlags,
                              platform::Point pivot);
    void rotateByMovingKnob(int index, platform::Point* vector, std::uint64_t modifierFlags);
    // The point rotations are measured about: the centre of the hidden bounds.
    virtual platform::Point pivotPoint() const;
    // Skew numbers 4 and 5 (top and bottom centre) set m21, 6 and 7 (right and left centre) m12, so that
    // the dragged edge centre follows vector; other numbers and singular results change nothing.
    void skewByMovingKnob(std::int64_t skew, platform::Point* vector);

    bool shownMemberTransform(platform::AffineTransform* transform) const override {
        return showingTransform(transform);
    }

    // The rotation of L in degrees (−180, 180]; 0 without one.
    double rotationDegrees() const;
    double rotationRadians() const override;
    // Adds radians to the present rotation.
    void setRotationRadians(double radians) override;

    // Property list: the group's, with E's coefficients under "ExoTransform" (read also as matrix text).
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDFreeTransformInteractive>> storedFields();

    // What replaces a one-member group in the layer's clean-up, added to replacements: the member when
    // the group shows it untransformed, a text member transformed as shown; nothing otherwise.
    void replacementsForSingleElementFreeTransforms(
        std::vector<platform::Ref<VLDGraphic>>* replacements) const override;

    // The tape's angle readout near a rotate handle (kTapeRotationReadout, the rotation as the third
    // value); 0 elsewhere.
    std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const override;

    // Handles
    double groupBorder() const override;
    std::uint64_t knobMask() const override { return 0xFFFFFFFF; }
    std::int64_t nKnobs() const override;
    static constexpr std::int64_t nExtendedKnobs() { return 8; }
    // The group knobs first, then the handles as last drawn, from knob 16 down to 9.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void groupDrawHandlesInView(platform::GraphicsContext& context, std::int32_t mode) const override;
    void drawRotateHandlesInView(platform::GraphicsContext& context) const;
    // The bounds of the shape of knob 9 + index as last drawn (zero before the first drawing).
    const platform::Rect& handleRect(int index) const { return handleRects[static_cast<std::size_t>(index)]; }
    // Pivot groups among the members offer no knobs through a free-transform group.
    bool anyNestedPivots() const override { return false; }
    std::int64_t pivotNestedKnobUnderPoint(platform::Point) const override { return kNoKnob; }
    void drawNestedPivotHandlesInView(platform::GraphicsContext&) const override {}
    std::int64_t numberNestedPivotKnobs() const override { return 0; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int handleColorRole() const override;
    // L about the linear centre, then E: where the members are shown. False when it is singular.
    bool showingTransform(platform::AffineTransform* transform) const;
    // The bounds of rect, given in the members' own place, where it is shown.
    platform::Rect shownBounds(const platform::Rect& rect) const;
    // Stores the linear part of matrix as L; false (nothing stored) when it is singular.
    bool setLinearTransform(const platform::AffineTransform& matrix);
    // Regenerates the hidden, then the visible bounds; the selected bounds follow on request.
    void regenerateBounds();
    // The point the outline of rect turns about: the hidden outline about its own centre, the visible
    // one about the linear centre, so that both turn together.
    virtual platform::Point outlineTurnCenter(const platform::Rect& rect, bool visible) const;
    // The hidden outline as last transformed.
    platform::BezierPath& hiddenOutlinePath() const { return *transHiddenBoundsPath; }

    // The members' own hidden and visible bounds, before L and E; they go stale with the bounds.
    mutable platform::Rect masterHiddenRect;
    mutable bool masterHiddenRectValid = false;
    mutable platform::Rect masterVisibleRect;
    mutable bool masterVisibleRectValid = false;

private:
    // L, created as the identity when the group has none.
    void ensureGraphicTransform();
    // Loads rect's outline into path, turns it by L about the turn centre, applies E; its bounds.
    platform::Rect transformOutline(platform::BezierPath& path, const platform::Rect& rect,
                                    bool visible) const;
    void checkTapeCornerPoints(platform::Point point, double radius, std::int32_t* code) const;

    std::optional<VLDAffineTrans> exo;
    // Scratch and cached outlines, made once per group.
    platform::Ref<platform::BezierPath> transHiddenBoundsPath;
    platform::Ref<platform::BezierPath> transVisibleBoundsPath;
    platform::Ref<platform::BezierPath> handlesTempPath;
    mutable std::array<platform::Rect, 8> handleRects{};
};
