#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <utility>

// The immutable shadow value of a graphic; VLDMutableShadow is the twin that changes.
class VLDShadow : public platform::Object {
public:
    // The factory shadow, in the default shadow colour.
    VLDShadow();
    // The shared factory-default shadow, made on first use and never changed.
    static const platform::Ref<const VLDShadow>& sharedDefaultDefault();
    // A new immutable shadow holding the same values as shadow.
    static platform::Ref<const VLDShadow> withShadow(const VLDShadow& shadow);

    const platform::Ref<const platform::Color>& shadowColor() const { return values.shadowColor; }

protected:
    friend class VLDMutableShadow;

    struct Values {
        platform::Ref<const platform::Color> shadowColor;
    };
    explicit VLDShadow(const Values& v) : values(v) {}

    Values values;
};

class VLDMutableShadow : public VLDShadow {
public:
    VLDMutableShadow() = default;
    static platform::Ref<VLDMutableShadow> withShadow(const VLDShadow& shadow);

    void setShadowColor(platform::Ref<const platform::Color> color) { values.shadowColor = std::move(color); }

private:
    explicit VLDMutableShadow(const Values& v) : VLDShadow(v) {}
};
