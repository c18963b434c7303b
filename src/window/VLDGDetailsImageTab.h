#pragma once

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class VLDGDetailsDrawer;
class VLDGDetailsImageInfo;
class VLDGraphic;
class VLDImage;
struct VLDFieldEntry;

// The fields both image layouts have: the size, place and compositing of the picture. The slider runs
// from 0 to its maximum (1 for ratios, 100 for percentages).
struct VLDImageLayoutFields {
    platform::Ref<platform::TextField> width = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> height = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> compositionPercent = platform::make<platform::TextField>();
    platform::Ref<platform::Slider> compositionSlider = platform::make<platform::Slider>();
    double sliderMaximum = 1;
    platform::Ref<platform::PopUpButton> compositionOperation = platform::make<platform::PopUpButton>();
    bool compositionEnabled = true;
};

// The frame controls of the "GIF" layout: the frame shown with its stepper (−1 to the count + 1, so
// that stepping past either end wraps), the count "(n)", the frame's duration and the animate box.
struct VLDGifFields {
    platform::Ref<platform::TextField> frameNumber = platform::make<platform::TextField>();
    double stepperValue = 0;
    double stepperMinimum = -1;
    double stepperMaximum = 1;
    bool stepperEnabled = true;
    std::string numberOfFrames;
    platform::Ref<platform::TextField> frameDuration = platform::make<platform::TextField>();
    bool animate = false;
};

// The details drawer's "Image" tab (a bitmap, PDF or EPS picture: an information block and an inner
// sub-tab of its size, place and compositing) and "GIF" tab (an animated picture: size, place,
// compositing and its frames). Sizes change about the image point, the turn about the bounds' centre,
// and each typed value is one undo step that replays the action with the value the field showed.
// Main thread only.
class VLDGDetailsImageTab {
public:
    // The sub-tabs of the "Image" tab, and the identifiers they are remembered by.
    enum ImageSubTab : std::int32_t { kImageInfoSubTab = 0, kImageSizeSubTab = 1 };
    static std::string_view subTabIdentifier(std::int32_t subTab);

    explicit VLDGDetailsImageTab(VLDGDetailsDrawer& drawer);
    ~VLDGDetailsImageTab();

    const platform::TextField& title() const { return *titleField; }
    VLDImageLayoutFields& imageFields() { return image; }
    VLDImageLayoutFields& gifFields() { return gif; }
    // The fields of the layout of identifier.
    const VLDImageLayoutFields& layoutFields(std::string_view identifier) const;
    VLDGifFields& frameFields() { return frames; }
    VLDGDetailsImageInfo& info() const { return *information; }

    // Fills the "Image" or "GIF" tab for graphic; false for another tab or a graphic that is no image.
    // The shown sub-tab is remembered for the next launch.
    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor);
    std::int32_t imageSubTab() const { return subTab; }
    void selectImageSubTab(std::int32_t index);
    // The sub-tab the last launch showed.
    void restoreImageSubTab();

    // ---- Field actions
    void imageWidthAction(const VLDFieldEntry& entry);
    void imageHeightAction(const VLDFieldEntry& entry);
    // Ratios of the source size in the drawing's percent format; 0.001 or less is ignored.
    void imageWidthPercentAction(const VLDFieldEntry& entry);
    void imageHeightPercentAction(const VLDFieldEntry& entry);
    // An angle in the drawing's angle format.
    void imageRotationAction(const VLDFieldEntry& entry);
    void imageXPositionAction(const VLDFieldEntry& entry);
    void imageYPositionAction(const VLDFieldEntry& entry);
    // Opacity in the percent format, held to 0…1; the slider sends its value here too.
    void imageCompositionPercentAction(const VLDFieldEntry& entry);
    void imageCompositionOperationAction(const std::string& title);
    void setCompOpFromString(const std::string& name);
    // A frame number: past the last shows the first, below 0 the last.
    void gifImageFrameAction(const VLDFieldEntry& entry);
    // Seconds; no time (0, below 0, not finite) is refused.
    void gifFrameDurationAction(const VLDFieldEntry& entry);
    void gifImageAnimateAction(bool on);
    void gifImageAnimateWithBool(bool on);

private:
    void loadLayout(VLDImageLayoutFields& fields, VLDImage& graphic, bool boundsSize);
    void loadFrames(VLDImage& graphic);
    void sizeAction(const VLDFieldEntry& entry, bool width);
    void percentAction(const VLDFieldEntry& entry, bool width);
    void positionAction(const VLDFieldEntry& entry, bool x);
    // Scales the picture about its image point so that its shown width (height) goes from old to size.
    void scaleShownSize(VLDImage& graphic, bool width, double old, double size);
    void recordSubTab();

    VLDGDetailsDrawer& drawer;
    std::unique_ptr<VLDGDetailsImageInfo> information;
    platform::Ref<platform::TextField> titleField = platform::make<platform::TextField>();
    VLDImageLayoutFields image;
    VLDImageLayoutFields gif;
    VLDGifFields frames;
    std::int32_t subTab = kImageSizeSubTab;
    std::string recordedSubTab;
};
