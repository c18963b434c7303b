#pragma once

#include "panels/VLDArrowShapeView.h"

// The along tab's editor: a 44 × 18 button area cut out of the frame's top-left corner switches the along
// shape on and off.
class VLDAlongArrowShapeView : public VLDArrowShapeView {
public:
    static constexpr double kButtonWidth = 44;
    static constexpr double kButtonHeight = 18;

    using VLDArrowShapeView::VLDArrowShapeView;

    platform::Rect alongOnButtonRect() const;
    void mouseDown(const platform::Event& event) override;

protected:
    platform::Ref<platform::BezierPath> outlinePath() const override;
    platform::Ref<platform::BezierPath> innerPath() const override;
};
