#pragma once

#include "platform/Object.h"

// The immutable image pattern of a graphic's fill.
class VLDPattern : public platform::Object {
public:
    VLDPattern() = default;
    // The shared factory-default pattern, made on first use and never changed.
    static const platform::Ref<const VLDPattern>& sharedDefaultDefault();
};
