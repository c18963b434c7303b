#pragma once

#include "model/VLDGraphic.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

class GraphicLayer;
class VLDBezier;
class VLDUnits;

// The small box in which two paired values are typed while a point is placed with the mouse: length and
// angle from the previous point, x and y, or over and down. It lives as a graphic of the active layer for
// the short time of one creation; the creation loop hands it every key, pointer position and blink, and
// applies the point it constrains. It never snaps and is never saved.
class VLDNumericInput : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "VLDNumericInput";

    // The fields.
    static constexpr std::int32_t kInputLength = 333;
    static constexpr std::int32_t kInputAngle = 334;
    static constexpr std::int32_t kInputX = 335;
    static constexpr std::int32_t kInputY = 336;
    static constexpr std::int32_t kInputOver = 337;
    static constexpr std::int32_t kInputDown = 338;
    static constexpr std::int32_t kInputNone = 339;
    // The answers to typed characters: still typing, a field closed, a pair complete, Return.
    static constexpr std::int32_t kTyping = 555;
    static constexpr std::int32_t kFieldClosed = 556;
    static constexpr std::int32_t kPairComplete = 557;
    static constexpr std::int32_t kReturnPressed = 558;

    // A box at location whose values are in the units of layer's scale (points without a layer).
    VLDNumericInput(platform::Point location, const GraphicLayer* layer);
    std::string_view className() const override { return kClassName; }

    // The field a key opens (its low 8 bits): l, a, x, y, o, d in either case; kInputNone for others.
    static std::int32_t inputTypeFromKey(unsigned char key);
    std::int32_t inputType() const { return type; }
    void setInputType(std::int32_t value) { type = value; }
    // Stores value in the current field (a length as its size) and answers the other field of its pair;
    // kInputNone and nothing stored while no field is current.
    std::int32_t setNewValue(double value);
    // kPairComplete when length and angle, x and y, or over and down are all committed; else state.
    std::int32_t checkForCompleteWithInputState(std::int32_t state) const;
    bool numericInputValidForInputType(std::int32_t field) const;
    bool anyValidInput() const;
    double numericInputValue(std::int32_t field) const;
    const std::string& buildingString() const { return building; }
    platform::Point inputPoint() const { return location; }

    // Takes the characters of one key event; reference is where the segment starts, current the pointer.
    std::int32_t processInputString(const std::string& characters, platform::Point reference,
                                    platform::Point current);
    // Applies the committed values to *current about reference and moves the box's corner there.
    void constrainWithPoint(platform::Point reference, platform::Point* current);
    // The same, then places vertex index of graphic at the constrained point.
    void constrainWithPoint(platform::Point reference, platform::Point* current, VLDBezier& graphic,
                            std::int64_t index);
    // Toggles the typing cursor.
    void flashCursor();
    // "_" while the cursor shows, a blank otherwise.
    const std::string& cursorBlinkStr() const;
    // One display line of field; the whole display: the current pair's two lines and the pointer line.
    std::string lineStringForInputType(std::int32_t field) const;
    std::string numericInputString() const;
    const std::string& cursorLocationString() const { return cursorLine; }

    // Drawn as a filled, outlined box with its text.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& modification, bool toImage = false) const override;
    platform::Rect generateHiddenBounds() const override { return box; }
    platform::Rect generateVisibleBounds() const override { return box; }
    platform::Rect generateSelectedBounds() const override { return box; }
    bool verticesGraphicCloak() const override { return true; }
    bool guidelinesGraphicCloak() const override { return true; }
    std::int64_t guidelinePoints() const override { return 0; }
    std::int64_t orientSegments() const override { return 0; }
    std::size_t nSnappingLines() const override { return 0; }
    std::size_t nSnappingPoints() const override { return 0; }

private:
    void constructCursorLocation(platform::Point reference, platform::Point current);
    // Sizes the box to its text, keeping its corner, and asks the view to show the change.
    void setTextAreaSize();
    void moveBoxTo(platform::Point corner);
    void redisplay(const platform::Rect& rect) const;
    std::string valueText(std::int32_t field) const;
    double typedDirection() const;

    const GraphicLayer* layer;
    platform::Point location;
    platform::Rect box;
    std::int32_t type = kInputNone;
    // Committed values in the scale's units (the angle in degrees, as typed), by field.
    double values[6] = {};
    bool valid[6] = {};
    std::string building;
    bool cursorOn = true;
    std::string cursorLine;
};
