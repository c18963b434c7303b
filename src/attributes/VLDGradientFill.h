#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <utility>
#include <vector>

// The immutable gradient fill of a graphic; VLDMutableGradientFill is the twin that changes.
class VLDGradientFill : public platform::Object {
public:
    using Colors = std::vector<platform::Ref<const platform::Color>>;

    // The factory gradient: black to white, no intermediate colours.
    VLDGradientFill();
    // The shared factory-default gradient, made on first use and never changed.
    static const platform::Ref<const VLDGradientFill>& sharedDefaultDefault();
    // A new immutable gradient holding the same values as gradient.
    static platform::Ref<const VLDGradientFill> withGradientFill(const VLDGradientFill& gradient);

    const platform::Ref<const platform::Color>& startGradientColor() const { return values.startColor; }
    const platform::Ref<const platform::Color>& endGradientColor() const { return values.endColor; }
    // Empty when the gradient has none.
    const Colors& intermediateColors() const { return values.intermediateColors; }

protected:
    friend class VLDMutableGradientFill;

    struct Values {
        platform::Ref<const platform::Color> startColor;
        platform::Ref<const platform::Color> endColor;
        Colors intermediateColors;
    };
    explicit VLDGradientFill(const Values& v) : values(v) {}

    Values values;
};

class VLDMutableGradientFill : public VLDGradientFill {
public:
    VLDMutableGradientFill() = default;
    static platform::Ref<VLDMutableGradientFill> withGradientFill(const VLDGradientFill& gradient);

    void setStartGradientColor(platform::Ref<const platform::Color> color) {
        values.startColor = std::move(color);
    }
    void setEndGradientColor(platform::Ref<const platform::Color> color) {
        values.endColor = std::move(color);
    }
    void setIntermediateColors(Colors colors) { values.intermediateColors = std::move(colors); }

private:
    explicit VLDMutableGradientFill(const Values& v) : VLDGradientFill(v) {}
};
