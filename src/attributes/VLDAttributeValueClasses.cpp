#include "attributes/VLDAttributeValueClasses.h"

#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"

#include <mutex>

void registerAttributeValueClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerAttributeValueClass<VLDGraphicStyle>();
        registerAttributeValueClass<VLDGradientFill>();
        registerAttributeValueClass<VLDShadow>();
    });
}
