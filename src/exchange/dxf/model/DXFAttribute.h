#pragma once

#include "exchange/dxf/model/DXFTextEntity.h"
#include "model/VLDGraphicRef.h"

#include <cstdint>

// What every attribute record (ATTRIB, ATTDEF) adds to the text it is read as: its flags (70), of which
// bit 1 hides it. A hidden one has no extent and no graphic; blocks pass over their definitions.
template <class Text> class DXFAttribute : public Text {
public:
    template <class... Arguments>
    explicit DXFAttribute(const DXFLinePairList& pairs, std::size_t* mark, Arguments... arguments)
        : Text(pairs, mark, arguments...) {
        std::uint64_t flags = 0;
        this->loadInteger(&flags, kAttributeFlagsCode, false);
        invisible = (flags & kInvisibleBit) != 0;
    }

    bool invisibleAttribute() const { return invisible; }

    platform::Rect dxfBounds() const override {
        // The empty rectangle counts in no extent.
        return invisible ? platform::Rect() : Text::dxfBounds();
    }

    platform::Ref<VLDGraphic> vldGraphicWithZone() override {
        if (!invisible)
            return Text::vldGraphicWithZone();
        // Its fonts are still noted, as for a text measured with the others.
        this->completeTextAttributes();
        this->setVLDGraphic(nullptr);
        return nullptr;
    }

    static constexpr std::int64_t kAttributeFlagsCode = 70;

private:
    static constexpr std::uint64_t kInvisibleBit = 1;

    bool invisible = false;
};
