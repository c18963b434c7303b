#pragma once

#include "model/VLDGroup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A group that wraps a graphic (member 0) so that it behaves as one object with a fixed edit mode. The
// canvas's interactive commands make one of the kinds below; the free-transform and pivot groups derive
// from it. It draws what its members draw; its mode can never be changed, not even by a stored
// "GroupEdit", and attribute panels treat it as one graphic.
class VLDInteractive : public VLDGroup {
public:
    static constexpr std::string_view kClassName = "VLDInteractive";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The name the details drawer shows for the group.
    virtual std::string graphicDetailsName() const;
    // The mode a plain group made from the contents gets.
    virtual std::int32_t equivalentGroupEdit() const { return kGroupEditFree; }

    // The stored mode stays what the group was made with; the mode in effect is the kind's.
    void setGroupEdit(std::int32_t) override {}
    void setGroupEditInEffect(std::int32_t) const override {}
    std::int32_t determineGroupEdit() const override { return groupEditInEffect(); }

    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsMarkCenter() const override { return false; }
    bool requiresImageIcon() const override { return true; }
    // Member 0's answers; NO for an empty group.
    bool acceptsConvertToClass(std::string_view className) const override;
    bool acceptsCombine() const override;
    // An image of the whole group; otherwise member 0 converted and wrapped again: one result in a new
    // group of this kind, several in a plain group of the equivalent mode.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    platform::Ref<const platform::Color> graphicHandleColor() const override;
    // A free-transform member must be replaced to flip, as must a member that says so.
    bool flipRequiresSwap(std::int32_t flipSpec) const override;
    // The group itself, never its members.
    void expandedAllGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    // The kinds scale their members their own ways: a drag of the frame is undone by dragging the knob
    // back.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t) const override { return nullptr; }

    // The transform the group shows its members under (the identity for the kinds that show them as
    // they are); false when it is singular.
    virtual bool shownMemberTransform(platform::AffineTransform* transform) const;
    // Copies of the members as the group shows them, its transform applied to each, for a command that
    // puts them in the group's place; empty when the transform is singular.
    std::vector<platform::Ref<VLDGraphic>> bakedMemberCopies() const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The theme colour role of the frame and handles.
    virtual int handleColorRole() const;
};

// Scaling edits the wrapped graphic itself; the group is Free.
class VLDScaleEditInteractive : public VLDInteractive {
public:
    static constexpr std::string_view kClassName = "VLDScaleEditInteractive";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string graphicDetailsName() const override;
    std::int32_t groupEditInEffect() const override { return kGroupEditFree; }
    std::int32_t equivalentGroupEdit() const override { return kGroupEditRigid; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The wrapped graphic scales as a whole; the group is Fixed.
class VLDScaleInteractive : public VLDInteractive {
public:
    static constexpr std::string_view kClassName = "VLDScaleInteractive";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string graphicDetailsName() const override;
    std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    std::int32_t equivalentGroupEdit() const override { return kGroupEditFree; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int handleColorRole() const override;
};

// The wrapped graphic scales only uniformly, keeping its aspect ratio, and always shows the knob tracking
// line while a knob is dragged.
class VLDUniformScaleInteractive : public VLDInteractive {
public:
    static constexpr std::string_view kClassName = "VLDUniformScaleInteractive";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string graphicDetailsName() const override;
    std::int32_t groupEditInEffect() const override { return kGroupEditFixed; }
    std::int32_t equivalentGroupEdit() const override { return kGroupEditFixed; }
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    std::int64_t cacheResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override;
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The wrapped graphic is frozen: Solid, offering no knobs, framed closely.
class VLDFreezeInteractive : public VLDInteractive {
public:
    static constexpr std::string_view kClassName = "VLDFreezeInteractive";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string graphicDetailsName() const override;
    std::int32_t groupEditInEffect() const override { return kGroupEditSolid; }
    std::int32_t equivalentGroupEdit() const override { return kGroupEditSolid; }
    double groupBorder() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    int handleColorRole() const override;
};

// Registers the interactive and bind group classes by their stored names (once).
void registerInteractiveGraphicClasses();
