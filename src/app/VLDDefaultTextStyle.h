#pragma once

#include "app/VLDAppSettings.h"
#include "text/VLDTextStyle.h"

// The user's default style for new text, kept by the application under "DefaultTextStyle.Tobrenn" and
// loaded into the style for new text at launch.
class VLDDefaultTextStyle final : public VLDAppSettingsObject {
public:
    VLDTextStyle& textStyle() { return style; }
    const VLDTextStyle& textStyle() const { return style; }

    platform::PlistValue propertyListRepresentation() const override {
        return style.propertyListRepresentation();
    }
    void loadPropertyListRepresentation(const platform::PlistValue& list) override {
        style.loadPropertyListRepresentation(list);
    }

private:
    VLDTextStyle style;
};
