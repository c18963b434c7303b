#pragma once

#include "window/VLDGDetailsRotRectTabs.h"
#include "window/VLDGDetailsShapeTab.h"

#include <cstddef>
#include <string_view>
#include <vector>

// The details drawer's "Corner" tab: where a corner's start arc lies, its size and orientation, its
// smoothness (typed, or picked from the curvature popup) and whether it is framed. The size, angle and
// smoothness fields send the rotated rectangle and math curve actions. Main thread only.
class VLDGDetailsCornerTab : public VLDGDetailsShapeTab {
public:
    // The popup's items: smooth (curvature 1), shaped (0.75), round (0.5), and "--NA--" for any other.
    static constexpr double kSmoothCurvature = 1.0;
    static constexpr double kShapeCurvature = 0.75;
    static constexpr double kRoundCurvature = 0.5;
    // How near a curvature must be to an item's to select it.
    static constexpr double kCurvatureMatch = 0.02;
    static constexpr std::size_t kOtherCurvatureIndex = 3;

    VLDGDetailsCornerTab(VLDGDetailsDrawer& drawer, VLDGDetailsRotRectTabs& rectangles);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // Positions of the start arc's point; the other coordinate stays.
    void cornerXStartAction(const VLDFieldEntry& entry);
    void cornerYStartAction(const VLDFieldEntry& entry);
    void cornerFrameAction(bool on);
    // The index of the chosen item; the fourth does nothing.
    void cornerSmoothPopupAction(std::size_t index);
    // The items of the curvature popup, titled as the main menu's path smoothing commands.
    void buildCornerCurvaturePopup();
    // The item a curvature selects.
    static std::size_t curvatureItemIndex(double curvature);

    platform::TextField& acrossStartCornerTextField() const { return *acrossStart; }
    platform::TextField& downStartCornerTextField() const { return *downStart; }
    platform::TextField& widthCornerTextField() const { return *fields.width; }
    platform::TextField& heightCornerTextField() const { return *fields.height; }
    platform::TextField& angleOrientCornerTextField() const { return *fields.angle; }
    platform::TextField& curvatureCornerTextField() const { return *curvature; }
    const VLDDrawerControl& frameCornerCheckbox() const { return frame; }
    platform::PopUpButton& shapeCornerPopup() const { return *shapePopup; }

private:
    void startAction(const VLDFieldEntry& entry, bool across);

    VLDGDetailsRotRectTabs& rectangles;
    // The rectangle fields the rotated rectangle tab fills; x and y stay unused here.
    VLDRotRectFields fields;
    Field acrossStart = makeField();
    Field downStart = makeField();
    Field curvature = makeField();
    VLDDrawerControl frame;
    platform::Ref<platform::PopUpButton> shapePopup = platform::make<platform::PopUpButton>();
};
