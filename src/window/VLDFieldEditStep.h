#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GraphicLayer;
class VLDDisplayDetails;
class VLDGraphic;
class VLDUnits;

namespace platform {
class UndoManager;
} // namespace platform

// What a details field hands its action: the text the user typed, or the number the undo manager replays
// (the old value as the field showed it, in document units or the angle format's form), which is taken as
// it stands.
struct VLDFieldEntry {
    std::optional<std::string> text;
    std::optional<double> number;

    static VLDFieldEntry typed(std::string_view entry) { return {std::string(entry), std::nullopt}; }
    static VLDFieldEntry recorded(double value) { return {std::nullopt, value}; }
};

// The one sequence every field of the details drawer follows: find the graphic, read and convert the
// entry, hold it to a minimum, test whether it changes anything, register the undo as the same action
// replayed with the old value, change the graphic with its numeric pin or centre lock respected, and
// announce the change. Also the arithmetic of the numeric pin. Main thread only; keeps no state.
class VLDFieldEditStep {
public:
    // How a field's entry is read.
    enum class Kind { length, xPosition, yPosition };

    // What the step needs of the drawer for one action.
    struct Context {
        // The focus graphic of the field's class; the step does nothing without one.
        VLDGraphic* graphic = nullptr;
        // The units typed lengths are read in: those of the active layer's scale.
        const VLDUnits* entryUnits = nullptr;
        platform::UndoManager* undoManager = nullptr;
        // The owner of the replays the undo manager keeps, which removes them when it goes away.
        const void* undoTarget = nullptr;
        // Half the width of a selection handle at the current zoom; half of it is the smallest size.
        double graphicHalfHandleWidth = 0;
        std::function<void(VLDGraphic&)> invalidateGraphic;
        // Shows the current values again.
        std::function<void()> reload;
    };

    // One field: how its entry is read, the graphic's current native value (points, or a canvas
    // coordinate for positions), how the new one is set, whether a size's minimum applies, and the undo
    // name.
    struct Field {
        Kind kind = Kind::length;
        std::function<double(const VLDGraphic&)> current;
        std::function<void(VLDGraphic&, double)> apply;
        bool isSize = false;
        std::string_view undoName;
    };

    // Runs the step; replay runs the same action again with an entry (the undo and the redo). Answers
    // whether the graphic changed.
    static bool run(const Context& context, const Field& field, const VLDFieldEntry& entry,
                    const std::function<void(const VLDFieldEntry&)>& replay);

    // The entry in document units; nothing for text without a digit or a value that is not finite.
    static std::optional<double> readLength(const VLDFieldEntry& entry, const VLDUnits* units);
    // The entry as a ratio in the drawing's percent format (a replayed number is in the form the field
    // shows); nothing without display details, for text without a digit or a value that is not finite.
    static std::optional<double> readRatio(const VLDFieldEntry& entry, const VLDDisplayDetails* details);

    // ---- The numeric pin
    // Which column (0 left, 1 centre, 2 right) and row (0 top, 1 middle, 2 bottom) a pin keeps; codes
    // that are no point of the bounds keep the left and the top.
    static int pinColumn(std::int32_t pin);
    static int pinRow(std::int32_t pin);
    // The pin a single graphic keeps: its lock's, or the centre when its centre lock is set.
    static std::int32_t graphicPin(const VLDGraphic& graphic);
    // The bounds after a new width (height) keeping the pin's column (row).
    static platform::Rect rectWithWidth(const platform::Rect& bounds, double width, std::int32_t pin);
    static platform::Rect rectWithHeight(const platform::Rect& bounds, double height, std::int32_t pin);
    // The square of side 2·radius keeping the pin's point of bounds.
    static platform::Rect squareWithRadius(const platform::Rect& bounds, double radius, std::int32_t pin);
    // The point of bounds the position fields stand for: the pin's column and row.
    static platform::Point pinPoint(const platform::Rect& bounds, std::int32_t pin);

    // Rebuilds a graphic in rect: at the old origin with the new size, then moved so that the graphics
    // connected to it learn of the move.
    static void resizeGraphicToRect(VLDGraphic& graphic, const platform::Rect& rect);
    // Moves a graphic with the steps that tell its dependants.
    static void moveGraphic(VLDGraphic& graphic, platform::Point vector);
    // Scales graphics about a hold point in one direction, shadows included.
    static void scaleGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, platform::Point hold,
                              double xScale, double yScale);
};
