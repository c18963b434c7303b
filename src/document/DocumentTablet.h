#pragma once

#include "model/GraphicTablet.h"

#include "platform/Object.h"

class VLDTablet;

// A document's pen-tablet settings as the graphics being drawn in it ask them for line widths. A new
// document starts from the default tablet for new documents; a stored drawing brings its own.
class DocumentTablet : public GraphicTablet {
public:
    DocumentTablet();
    ~DocumentTablet() override;

    const platform::Ref<VLDTablet>& tablet() const { return settings; }
    // A null tablet is ignored.
    void setTablet(const platform::Ref<VLDTablet>& tablet);

    double lineWidthWithPressure(double pressure) override;
    void resetMaxPressure() override;
    void initForDrawingWithLineWidth(double width) override;

private:
    platform::Ref<VLDTablet> settings;
};
