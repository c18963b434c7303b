#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <utility>

// The immutable line and fill style of a graphic, shared by every graphic that draws the same way;
// VLDMutableGraphicStyle is the twin that changes.
class VLDGraphicStyle : public platform::Object {
public:
    // The factory style: a 1-point line without colours, miter joins, butt caps, no fill.
    VLDGraphicStyle() = default;
    // A new immutable style holding the same values as style (mutable or not).
    static platform::Ref<const VLDGraphicStyle> withGraphicStyle(const VLDGraphicStyle& style);

    double lineWidth() const { return values.lineWidth; }
    // 0 butt, 1 round, 2 square.
    unsigned lineCapStyle() const { return values.lineCapStyle; }
    // 0 miter, 1 round, 2 bevel.
    unsigned lineJoinStyle() const { return values.lineJoinStyle; }
    double miterLimit() const { return values.miterLimit; }
    bool drawsLine() const { return values.drawsLine; }
    bool drawsFill() const { return values.drawsFill; }
    // Null when none is set.
    const platform::Ref<const platform::Color>& lineColor() const { return values.lineColor; }
    const platform::Ref<const platform::Color>& fillColor() const { return values.fillColor; }

protected:
    friend class VLDMutableGraphicStyle;

    struct Values {
        double lineWidth = 1;
        unsigned lineCapStyle = 0;
        unsigned lineJoinStyle = 0;
        double miterLimit = 10;
        bool drawsLine = true;
        bool drawsFill = false;
        platform::Ref<const platform::Color> lineColor;
        platform::Ref<const platform::Color> fillColor;
    };
    explicit VLDGraphicStyle(const Values& v) : values(v) {}

    Values values;
};

class VLDMutableGraphicStyle : public VLDGraphicStyle {
public:
    VLDMutableGraphicStyle() = default;
    // A new mutable style holding the same values, owned by the caller.
    static platform::Ref<VLDMutableGraphicStyle> withGraphicStyle(const VLDGraphicStyle& style);

    void setLineColor(platform::Ref<const platform::Color> color) { values.lineColor = std::move(color); }
    void setFillColor(platform::Ref<const platform::Color> color) { values.fillColor = std::move(color); }
    void setDrawsFill(bool draws) { values.drawsFill = draws; }
    void setDrawsLine(bool draws) { values.drawsLine = draws; }
    void setLineWidth(double width) { values.lineWidth = width; }

private:
    explicit VLDMutableGraphicStyle(const Values& v) : VLDGraphicStyle(v) {}
};
