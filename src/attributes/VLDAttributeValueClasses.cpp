/*
 * Binds each listed value class's kClassName to its immutable reader, so that stored dictionaries
 * can be turned back into values by name.
 */
#include "attributes/VLDAttributeValueClasses.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"

#include <mutex>

void registerAttributeValueClasses() {
    // Threads that arrive during the first call wait until the whole list is registered, so none
    // goes on with a half-filled registry. Registration itself must not call back into this
    // function, because entering call_once again on the same flag would deadlock.
    static std::once_flag once;
    std::call_once(once, [] {
        registerAttributeValueClass<VLDGraphicStyle>();
        registerAttributeValueClass<VLDGradientFill>();
        registerAttributeValueClass<VLDShadow>();
        registerAttributeValueClass<VLDArrow>();
        registerAttributeValueClass<VLDArrowShape>();
        registerAttributeValueClass<VLDAlongArrowShape>();
        registerAttributeValueClass<VLDDashPattern>();
        registerAttributeValueClass<VLDGridRef>();
        registerAttributeValueClass<VLDLock>();
        registerAttributeValueClass<VLDHatchPath>();
        registerAttributeValueClass<VLDHatch>();
        registerAttributeValueClass<VLDPattern>();
    });
}
