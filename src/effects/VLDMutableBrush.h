#pragma once

#include "effects/VLDBrush.h"

// The changeable twin of a brush: built from a brush or a property list, changed through its setters,
// and turned into a value with VLDBrush::withBrush before it is applied or stored. It keeps no property
// list.
class VLDMutableBrush : public VLDBrush {
public:
    // Every field of source ("None" takes the type alone).
    static platform::Ref<VLDMutableBrush> withBrush(const VLDBrush& source);
    // source as a brush of another type: "Interval" does not take the count; a repeat type without an
    // interval of 0.1 or more takes 3 times the artwork's larger side; a sequence type without a count
    // takes 5. The brushes panel uses this when the user picks another type.
    static platform::Ref<VLDMutableBrush> withBrushType(const VLDBrush& source, std::int32_t type);
    // source with the given type and artwork ("Interval" does not take the count).
    static platform::Ref<VLDMutableBrush> withBrushTypeAndPaths(const VLDBrush& source, std::int32_t type,
                                                                platform::Ref<const VLDBrushPaths> paths);
    // Reads what the brush reader reads, from the factory brush's fields (a missing "EndCycleFraction"
    // leaves 0), the cycle keys only for "Cycle" and the repeat keys only for the repeat types; a cycle
    // start above its end takes the end to 1 first.
    static platform::Ref<VLDMutableBrush> withImmutablePropertyList(const platform::PlistValue& list);

    // Folded onto "VLDBrush" by the archive store, so a twin written through a store shares its entries.
    std::string_view className() const override { return "VLDMutableBrush"; }

    void setBrushType(std::int32_t code);
    void setBrushPaths(platform::Ref<const VLDBrushPaths> set);
    // Renames the artwork; without artwork an empty named set is made.
    void setNameBrush(std::optional<std::string> name);
    void setStartGuideFraction(double fraction);
    void setEndGuideFraction(double fraction);
    void setBrushTransform(std::optional<platform::AffineTransformStruct> t);
    void setSequenceBrushTransform(std::optional<platform::AffineTransformStruct> t);
    void setAlongReferenceMethod(std::int32_t code);
    void setIntervalSequenceBrush(double distance);
    void setCountSequenceBrush(unsigned n);
    void setCurveLinear(bool flag);
    void setPhaseFractionBrush(double fraction);
    void setStartCycleFraction(double fraction);
    void setEndCycleFraction(double fraction);
    void setXScaleCycle(double scale);
    void setYScaleCycle(double scale);
    void setSyncCycle(bool flag);
    void setBrushStyle(std::int32_t code);

private:
    // Every field of source; the kept list and the cycle's cut stay behind.
    void takeFields(const VLDBrush& source);
    // A change: what was kept of the old settings no longer holds.
    void changed();
    // A cycle's artwork runs left to right.
    void turnCycleArtwork();
};
