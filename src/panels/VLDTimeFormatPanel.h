#pragma once

#include "foundation/VLDTimeFormat.h"

#include "platform/Object.h"

#include <string_view>
#include <vector>

class VLDDocumentView;
class VLDGraphic;

// What the time format panel does to a drawing: its format goes to the time stamps among the selected
// graphics or all graphics, each stamp replaced by a copy with the format so one Undo puts the old
// stamps back; or it becomes the format of stamps inserted later. The panel's window reads and sets
// the format it holds.
class VLDTimeFormatPanel {
public:
    static constexpr std::string_view kHelpAnchor = "timeFormatVelonmarA";

    VLDTimeFormatPanel();

    const platform::Ref<VLDTimeFormat>& timeFormat() const { return format; }
    void setTimeFormat(platform::Ref<VLDTimeFormat> value);
    // The edited format is replaced by a new one in its factory state; the window shows it again.
    void factoryDefaultTimeFormatAction();
    static void helpTimeFormatButtonAction();

    // Every time stamp among graphics is redisplayed and replaced by a copy carrying a copy of the
    // panel's format, its text rebuilt at once; the undo step is named "Change Time Format". Nothing
    // happens without a drawing or without a time stamp among the graphics.
    void applyTimeStampToTimeStamps(VLDDocumentView& view,
                                    const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    void applyToSelectedGraphics(VLDDocumentView& view) const;
    void applyToAllGraphics(VLDDocumentView& view) const;
    // Stamps inserted later in view's drawing take a copy of the panel's format, which the drawing then
    // saves; no stamp changes.
    void applyToNewStamps(VLDDocumentView& view) const;

    // The format the first selected time stamp is written in; null when no time stamp is selected.
    static platform::Ref<const VLDTimeFormat> firstSelectedTimeFormat(const VLDDocumentView& view);

private:
    platform::Ref<VLDTimeFormat> format;
};
