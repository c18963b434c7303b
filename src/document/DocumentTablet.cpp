/*
 * Forwards pressure and line-width calls to one shared VLDTablet, made in the constructor and
 * replaced only by a non-null one, which is why the forwarding methods use it without a null test.
 */
#include "document/DocumentTablet.h"

#include "attributes/VLDTablet.h"

DocumentTablet::DocumentTablet() : settings(platform::make<VLDTablet>()) {}

DocumentTablet::~DocumentTablet() = default;

void DocumentTablet::setTablet(const platform::Ref<VLDTablet>& tablet) {
    if (tablet)
        settings = tablet;
}

double DocumentTablet::lineWidthWithPressure(double pressure) {
    // Pen events report their pressure in single precision.
    return settings->lineWidthWithPressure(static_cast<float>(pressure));
}

void DocumentTablet::resetMaxPressure() {
    settings->resetMaxPressure();
}

void DocumentTablet::initForDrawingWithLineWidth(double width) {
    settings->initForDrawingWithLineWidth(width);
}
