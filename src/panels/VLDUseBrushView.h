#pragma once

#include "effects/VLDBrush.h"

#include "platform/Object.h"
#include "platform/View.h"

#include <functional>

// One row of the Use table: the brush painted along a straight line across the row, fitted to 90 % of the
// row's height when it would fill more than 95 % of it, in the row's frame (darker while selected, veiled
// while dimmed). A click is reported to the table; a press that moves more than 5 points drags the brush's
// artwork out as plain paths named after the brush, with the brush itself for other panels. Main thread
// only.
class VLDUseBrushView : public platform::View {
public:
    VLDUseBrushView(const platform::Rect& frame, platform::Ref<const VLDBrush> brush);

    void setState(bool selected, bool dimmed) {
        selectedRow = selected;
        dimmedRow = dimmed;
    }
    void setClickHandler(std::function<void(platform::ModifierFlags)> handler) { clicked = std::move(handler); }

    // The line the brush is laid along, and the scale that fits the brush's bounds along it into the row.
    platform::Ref<platform::BezierPath> brushLine() const;
    double fitScale() const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

private:
    platform::Ref<const VLDBrush> brush;
    bool selectedRow = false;
    bool dimmedRow = false;
    std::function<void(platform::ModifierFlags)> clicked;
};
