#pragma once

#include "panels/VLDArrowShapeView.h"

namespace platform {
class Stepper;
}

// The custom tab's editor: the custom path without a reference point, three buttons above it that put
// the path on the start, along or end shape, and the panel's history stepper.
class VLDTempArrowShapeView : public VLDArrowShapeView {
public:
    // The top of the view holds the buttons.
    static constexpr double kButtonRowHeight = 24;
    static constexpr double kButtonRowY = 96;
    static constexpr double kButtonWidth = 22;
    static constexpr double kButtonHeight = 12;
    static constexpr double kStartButtonX = 9;
    static constexpr double kAlongButtonX = 46;
    static constexpr double kEndButtonX = 86;
    static constexpr double kLetterSize = 11;

    using VLDArrowShapeView::VLDArrowShapeView;

    platform::Rect arrowDrawRect() const override;
    static platform::Rect historyStepperRect();
    // Sets the host and places the stepper in the view.
    void setArrowPanel(VLDArrowPanel* panel, const platform::Ref<platform::Stepper>& stepper);
    platform::Rect applyButtonRect(int button) const;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

protected:
    bool xRefHandleHitWithPoint(platform::Point) const override { return false; }
    bool yRefHandleHitWithPoint(platform::Point) const override { return false; }
    void drawViewReference(platform::GraphicsContext&, const platform::BezierPath&) override {}
    bool offersTurns() const override { return false; }
    bool offersClearHistory() const override { return true; }

private:
    void drawApplyStartAlongEndButtons(platform::GraphicsContext& context);
};
