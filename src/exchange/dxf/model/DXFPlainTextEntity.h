#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <string>

// A TEXT record an export writes where the release has no MTEXT (R12): one line of text standing on its
// baseline at the position, of a height (DXF units), turned by an angle (radians) and in a text style.
// Reading TEXT records is DXFTextEntity's.
class DXFPlainTextEntity : public DXFEntity {
public:
    DXFPlainTextEntity(VLDGraphic& graphic, double x, double y, double textHeight, double radians,
                       std::string value, std::string style, DXFHandleRegistry& registry);

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "TEXT"; }
    platform::Rect dxfBounds() const override;
    void loadEntityLinePairs() override;

    double heightText() const { return height; }
    const std::string& textValue() const { return value; }

private:
    double height;
    double angle;
    std::string value;
    std::string style;
};
