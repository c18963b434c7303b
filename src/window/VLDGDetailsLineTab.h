#pragma once

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDBezier;
class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
struct VLDFieldEntry;

// The fields of the Line tab: the start (or the centre), the end, and a second pair whose meaning follows
// the line report form, with the labels the form gives them.
struct VLDLineTabFields {
    platform::Ref<platform::TextField> xStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yEnd = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
    std::string startLabel;
    std::string lengthLabel;
    std::string angleLabel;
    platform::Ref<platform::PopUpButton> report = platform::make<platform::PopUpButton>();
};

// The Line tab: a straight two-point graphic (lines, guides, one-segment polylines, free wall paths). The
// graphic's centre, angle and length locks decide which end a typed value moves; the second pair of
// values shows polar (length and angle), centre or delta values by the line report form, which every
// drawing shares and the application keeps across launches. Main thread only.
class VLDGDetailsLineTab {
public:
    enum LineReport : std::int32_t { kPolar = 0, kCenter = 1, kDelta = 2 };

    // The form every drawing's tab shows; read from the application state at first use.
    static std::int32_t lineReport();
    static void setLineReport(std::int32_t form);
    // Reads the form from the application state again at its next use, as a new launch does.
    static void forgetLineReport();
    static std::optional<std::string> nameFromLineReport(std::int32_t form, bool localize);
    // A name that matches no form reads as polar.
    static std::int32_t lineReportFromName(std::string_view name, bool localize);
    static std::vector<std::string> lineReportNames();
    // Values a lock holds are shown in this colour.
    static platform::Ref<const platform::Color> lockHeldColor();

    VLDGDetailsLineTab(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    const VLDLineTabFields& fields() const { return tab; }
    // Fills the tab; false for a path of fewer than two elements.
    bool lineLoadTabViewForGraphic(VLDGraphic& graphic);

    void lineXStartTextFieldAction(const VLDFieldEntry& entry);
    void lineYStartTextFieldAction(const VLDFieldEntry& entry);
    void lineXEndTextFieldAction(const VLDFieldEntry& entry);
    void lineYEndTextFieldAction(const VLDFieldEntry& entry);
    // Length, centre across or delta x, by the form.
    void lineLengthTextFieldAction(const VLDFieldEntry& entry);
    // Angle, centre down or delta y, by the form.
    void lineAngleTextFieldAction(const VLDFieldEntry& entry);
    void lineSwapEndsButtonAction();
    void lineReportPopupAction(const std::string& title);
    // Sets the form of a localised name, undone by the old one.
    void swapNewLineReport(const std::string& newName, const std::string& oldName);

private:
    struct Ends {
        VLDBezier* line = nullptr;
        platform::Point p0;
        platform::Point p1;
    };
    // The focus bezier with a move-to and a line-to first.
    std::optional<Ends> focusEnds() const;
    void loadGuide(VLDGraphic& graphic);
    void loadSecondPair(const VLDGraphic& graphic, platform::Point p0, platform::Point p1,
                        const platform::Ref<const platform::Color>& color);
    void startAction(const VLDFieldEntry& entry, bool x);
    void endAction(const VLDFieldEntry& entry, bool x);
    // Centre form: both ends shift so that the midpoint takes the typed coordinate.
    void centreAction(const VLDFieldEntry& entry, bool x);
    // Delta form: the end moves to the start plus the typed signed difference.
    void deltaAction(const VLDFieldEntry& entry, bool x);
    void polarLengthAboutCentre(const VLDFieldEntry& entry);
    void polarAngleAboutCentre(const VLDFieldEntry& entry);
    void storeEnds(VLDBezier& line, platform::Point p0, platform::Point p1) const;

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDLineTabFields tab;
};
