#pragma once

#include "window/VLDFieldEditStep.h"
#include "window/VLDLayersDrawer.h"

#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Object.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGDetailsDrawer;
class VLDGraphic;
struct NumericPinDisplay;

// A stepper as a tab shows it: its value and the range it steps in.
struct VLDDetailsStepper {
    std::int64_t value = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    bool enabled = true;
};

// One row of a shape tab as its face lays it out: a label and the control it names, with the action the
// control sends (a field's typed text, a popup's chosen title, a check box's "1" or "0", a stepper's
// value as text, a button's empty text). A field without an action is shown read-only.
struct VLDGDetailsRow {
    enum class Kind { title, field, popup, checkbox, stepper, button };
    Kind kind = Kind::field;
    std::string label;
    // A label that follows the model (a curve's variable name), shown in place of label when set.
    const platform::TextField* labelField = nullptr;
    platform::TextField* field = nullptr;
    platform::PopUpButton* popup = nullptr;
    // Whether the popup takes choices; always when null.
    const bool* popupEnabled = nullptr;
    // A check box's state, or whether a button takes clicks.
    VLDDrawerControl* check = nullptr;
    VLDDetailsStepper* stepper = nullptr;
    std::function<void(const std::string&)> action;
};

// What the shape tabs of the details drawer share: loading into their own fields, the rows their face
// shows, and the steps of their actions (typed angles in the drawing's angle format, undo names). Each
// tab owns its fields; the drawer owns the tabs. Main thread only.
class VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsShapeTab(VLDGDetailsDrawer& drawer) : drawer(drawer) {}
    virtual ~VLDGDetailsShapeTab() = default;
    VLDGDetailsShapeTab(const VLDGDetailsShapeTab&) = delete;
    VLDGDetailsShapeTab& operator=(const VLDGDetailsShapeTab&) = delete;

    // Fills the tab identifier for graphic; false for a tab that is not this one's.
    virtual bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                         const platform::Ref<const platform::Color>& lockColor) = 0;
    // The identifiers of the tabs this one fills, and the rows of each.
    virtual std::vector<std::string_view> identifiers() const = 0;
    virtual std::vector<VLDGDetailsRow> rows(std::string_view identifier) = 0;

protected:
    using Field = platform::Ref<platform::TextField>;
    static Field makeField() { return platform::make<platform::TextField>(); }
    static VLDGDetailsRow fieldRow(std::string label, platform::TextField& field,
                                   std::function<void(const VLDFieldEntry&)> action);
    static VLDGDetailsRow titleRow(platform::TextField& field);
    static VLDGDetailsRow buttonRow(std::string label, VLDDrawerControl& state, std::function<void()> action);
    // A pin popup, filled with the nine points' names top left to bottom right, and its row, whose
    // choice goes to the drawer's pin action.
    static void fillPinPopup(platform::PopUpButton& popup);
    VLDGDetailsRow pinRow(platform::PopUpButton& popup) const;
    // Shows graphic's numeric pin over bounds in popup and the pin's point in x and y; answers what it
    // showed.
    NumericPinDisplay showPin(const VLDGraphic& graphic, const platform::Rect& bounds,
                              platform::PopUpButton& popup, platform::TextField& x, platform::TextField& y) const;

    // A typed angle (arithmetic allowed, in the angle format's unit) for graphic: nothing within the
    // layer scale's angle change limit, else one undo step replayed with the old angle as shown.
    void angleStep(VLDGraphic* graphic, const VLDFieldEntry& entry,
                   const std::function<double(const VLDGraphic&)>& current,
                   const std::function<void(VLDGraphic&, double)>& apply, std::string_view undoName,
                   const std::function<void(const VLDFieldEntry&)>& replay);
    // The angle of radians as the angle format shows it for graphic.
    double shownAngle(double radians, const VLDGraphic& graphic) const;
    static void colour(const platform::Ref<const platform::Color>& color,
                       std::initializer_list<platform::TextField*> fields);
    // Shows a count, and a stepper at it running from minimum to one past it.
    static void loadCount(platform::TextField& field, VLDDetailsStepper& stepper, std::int64_t count,
                          std::int64_t minimum);
    void nameUndo(std::string_view name) const;
    // A ratio field's entry read with the drawing's percent format (a replayed number is in the form the
    // field shows); nothing for text without a number or a value that is not finite.
    std::optional<double> ratioOfEntry(const VLDFieldEntry& entry) const;
    // The form the drawing's percent format shows a ratio in, which an undo replays.
    double shownRatio(double ratio) const;
    // The change limit of a length in the graphic's layer.
    static double lengthChangeLimit(const VLDGraphic& graphic);

    VLDGDetailsDrawer& drawer;
};
