#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <span>
#include <vector>

// The base of the drums, the cylinder symbol of diagrams seen from the side: the whole ellipse of the end
// that faces the viewer, two straight sides and the far end's visible half, as one open path of cubics.
// The bow fraction is the half depth of an end ellipse as a share of the drum's length; knob 9, the face
// ellipse's inner point, drags it. Each directional class says which end of the rect the face is at.
class VLDDrum : public VLDRectGraphic {
public:
    static constexpr std::string_view kBowKey = "DrumBowFraction";
    static constexpr double kDefaultBow = 0.125;
    // The deepest bow the knob gives: the face ellipse three quarters of the length deep.
    static constexpr double kMaxKnobBow = 0.375;
    static constexpr std::int64_t kBowKnob = kFirstParameterKnob;

    enum class DrumFace { right, down, left, up };

    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsCombine() const override { return false; }

    // A is the bow; there is no B.
    double defaultAParameterValue() const override { return kDefaultBow; }
    double aParameterValue() const override { return drumBowFraction(); }
    void setAParameterValue(double value) override { setDrumBowFraction(value); }
    std::optional<std::string> aParameterName() const override;
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double drumBowFraction() const { return bow; }
    void setDrumBowFraction(double fraction) { bow = fraction; }

    virtual DrumFace drumFace() const = 0;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect and the bow knob.
    std::int64_t nKnobs() const override { return kBowKnob; }
    platform::Point pointForDrumKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // The bow from the knob's place, limited to the knob's range; a drum without length keeps it.
    void setBowFromPoint(platform::Point point);
    // Knobs 1 to 8 resize the rect; the bow knob snaps and writes its real move back into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDDrum>> storedFields();

    double bow = kDefaultBow;
};
