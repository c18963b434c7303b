/*
 * Gives new graphics their starting style, shadow, arrow, dash pattern and image pattern, each
 * held in a slot made for its user-defaults key. The plain functions return what the slot holds at
 * that moment, so a value replaced through a slot is what the next caller gets.
 */
#include "attributes/VLDNewGraphicDefaults.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"

using platform::Ref;

// A static inside the function is built at the first call, so the slot is ready even when other
// static objects ask for it during start-up. The reference stays the same for every caller.
VLDDefaultValueSlot<VLDGraphicStyle>& defaultGraphicStyleSlot() {
    static VLDDefaultValueSlot<VLDGraphicStyle> slot(kGraphicStyleDefaultsKey);
    return slot;
}

Ref<const VLDGraphicStyle> defaultGraphicStyle() {
    return defaultGraphicStyleSlot().value();
}

VLDDefaultValueSlot<VLDShadow>& defaultShadowSlot() {
    static VLDDefaultValueSlot<VLDShadow> slot(kShadowDefaultsKey);
    return slot;
}

Ref<const VLDShadow> defaultShadow() {
    return defaultShadowSlot().value();
}

VLDDefaultValueSlot<VLDArrow>& defaultArrowSlot() {
    static VLDDefaultValueSlot<VLDArrow> slot(kArrowDefaultsKey);
    return slot;
}

Ref<const VLDArrow> defaultArrow() {
    return defaultArrowSlot().value();
}

VLDDefaultValueSlot<VLDDashPattern>& defaultDashPatternSlot() {
    static VLDDefaultValueSlot<VLDDashPattern> slot(kDashPatternDefaultsKey);
    return slot;
}

Ref<const VLDDashPattern> defaultDashPattern() {
    return defaultDashPatternSlot().value();
}

VLDDefaultValueSlot<VLDPattern>& defaultPatternSlot() {
    static VLDDefaultValueSlot<VLDPattern> slot(kPatternDefaultsKey);
    return slot;
}

Ref<const VLDPattern> defaultPattern() {
    return defaultPatternSlot().value();
}
