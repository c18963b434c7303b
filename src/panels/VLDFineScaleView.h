#pragma once

#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <string>
#include <string_view>

class VLDPanel;
namespace platform {
class Image;
class Menu;
class MenuItem;
} // namespace platform

// The units icon in a panel's title area: shows the units of the panel's numeric fields and whether their
// precision is locked; a click switches to the next units, its menu sets units, precisions, the angle form
// and the lock. Main thread only.
class VLDFineScaleView : public platform::View {
public:
    static constexpr std::string_view kFineScaleChangeNotification = "FineScaleChangeNotify";

    VLDFineScaleView(const platform::Rect& frame, VLDPanel* panel);

    VLDPanel* vldPanel() const { return panel; }
    const platform::Ref<platform::Image>& image() const { return shown; }
    const std::string& toolTip() const { return tip; }
    void setToolTipWithUnits(std::int32_t units);

    // The picture, the formatters and the tool tip follow the fine scale; the panel refreshes.
    void invalidate();
    // The next units of the list (which wraps); nothing while the panel is attached elsewhere.
    void mouseDown();
    using platform::View::mouseDown;
    platform::Ref<platform::Menu> menuForEvent();
    // A secondary click opens the same menu.
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;
    // One item " 0" ... for each precision below maxPrecision, the current one checked.
    platform::Ref<platform::Menu>
    precisionSubmenu(void (VLDFineScaleView::*action)(const platform::MenuItem&), std::int64_t precision,
                     std::int64_t maxPrecision);

    void changeFineUnitsAction(const platform::MenuItem& sender);
    void changeFinePrecisionAction(const platform::MenuItem& sender);
    void changePercentPrecisionAction(const platform::MenuItem& sender);
    void changeAngleFormAction(const platform::MenuItem& sender);
    void changeAnglePrecisionAction(const platform::MenuItem& sender);
    void lockedFineScaleAction(const platform::MenuItem& sender);

private:
    // Every change ends here: the panel states are recorded and the view invalidated.
    void changed();

    VLDPanel* panel;
    platform::Ref<platform::Image> shown;
    std::string tip;
};
