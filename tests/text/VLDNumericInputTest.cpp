/*
 * Drives the box for typed coordinates as a creation loop would: keys go in one at a time, and an
 * answer other than kTyping is followed by constraining the pointer to the values committed so
 * far. The fixture carries what the steps share, namely the layer with its unit, the reference
 * point, the pointer and the box. The tests look at the answer and open field, then at the point
 * the values fix, then at the cursor and the drawing.
 */
#include "text/VLDNumericInput.h"

#include "foundation/VLDColorModification.h"
#include "model/GraphicFakes.h"

#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr char kTab[] = "\t";
constexpr char kReturn[] = "\r";
constexpr char kBackspace[] = "\b";

// A box on a layer whose drawing units are 2 points long, y counted downward from the origin.
struct NumericInputFixture {
    // Declared before the box, which is built with a pointer to it, so that the box is also
    // destroyed first.
    FakeLayer layer;
    Ref<VLDNumericInput> box;
    // Length and angle, like over and down, are measured from here, while x and y count from the
    // origin. With 2 points to a unit, over 5 gives 10 + 10 = 20, but x 30 gives 60.
    Point reference{10, 10};
    Point current{40, 50};

    NumericInputFixture() {
        layer.unitLength = 2;
        box = platform::make<VLDNumericInput>(Point{40, 50}, &layer);
    }
    // Types each key as the creation loop hands it over, constraining the pointer after each field
    // closed; answers the answer to the last.
    std::int32_t type(const std::vector<std::string>& keys) {
        std::int32_t answer = 0;
        for (const std::string& key : keys) {
            answer = box->processInputString(key, reference, current);
            // Tab, a letter that commits a value, and Return all answer something else, and the
            // next key must then see the constrained pointer.
            if (answer != VLDNumericInput::kTyping)
                box->constrainWithPoint(reference, &current);
        }
        return answer;
    }
};

} // namespace

TEST(VLDNumericInput, KeysChooseFieldsAndPairsCompleteTheInput) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::int32_t answer;
        std::int32_t field;
        // The open field's label is in capitals and is followed by the cursor; a closed field has
        // a small label and its committed value.
        const char* display;
    };
    // Choosing a field also chooses the pair on display: after 12 is typed as a length, x replaces
    // the length and angle lines with those of x and y. Return commits as Tab does, so over keeps
    // its 7 and down opens.
    const Case cases[] = {
        {"a length moves on to the angle",
         {"L", "1", "0", "0", kTab},
         VLDNumericInput::kFieldClosed,
         VLDNumericInput::kInputAngle,
         "  Length: 100\n  ANGLE: _\n"},
        {"a negative length is stored as its size",
         {"l", "-", "5", kTab},
         VLDNumericInput::kFieldClosed,
         VLDNumericInput::kInputAngle,
         "  Length: 5\n  ANGLE: _\n"},
        {"a letter commits the value typed and opens its field",
         {"l", "1", "2", "x"},
         VLDNumericInput::kFieldClosed,
         VLDNumericInput::kInputX,
         "  X: _\n  y: \n"},
        {"backspace drops the last character only",
         {"a", kBackspace, "4", "5", "6", kBackspace},
         VLDNumericInput::kTyping,
         VLDNumericInput::kInputAngle,
         "  Length: \n  ANGLE: 45_\n"},
        {"two tabs leave no field",
         {"l", kTab, kTab},
         VLDNumericInput::kFieldClosed,
         VLDNumericInput::kInputNone,
         ""},
        {"both values of a pair complete it",
         {"x", "3", "0", "y", "4", "0", kTab},
         VLDNumericInput::kPairComplete,
         VLDNumericInput::kInputX,
         "  X: 30\n  y: 40\n"},
        {"Return answers Return, complete or not",
         {"o", "7", kReturn},
         VLDNumericInput::kReturnPressed,
         VLDNumericInput::kInputDown,
         "  over: 7\n  DOWN: _\n"},
        {"other keys are ignored", {"q", "#"}, VLDNumericInput::kTyping, VLDNumericInput::kInputNone, ""},
    };
    for (const Case& test : cases) {
        NumericInputFixture f;
        EXPECT_EQ(f.type(test.keys), test.answer) << test.name;
        EXPECT_EQ(f.box->inputType(), test.field) << test.name;
        const std::string display = f.box->numericInputString();
        // The display ends with the pointer's read-out, which varies with the position, so it is
        // cut off by its own length and only the field lines are compared.
        EXPECT_EQ(display.substr(0, display.size() - f.box->cursorLocationString().size()), test.display)
            << test.name;
    }
    EXPECT_EQ(VLDNumericInput::inputTypeFromKey('D'), VLDNumericInput::kInputDown);
    EXPECT_EQ(VLDNumericInput::inputTypeFromKey('z'), VLDNumericInput::kInputNone);
}

TEST(VLDNumericInput, CommittedValuesFixThePointAndTheBoxFollowsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        Point pointer;
        Point fixed;
    };
    // In the second row the pointer is level with the reference and to its right, so the direction
    // is 0 degrees and 50 units put it at 10 + 100 = 110. In the last row the 5 is still being
    // typed and must not hold anything yet.
    const Case cases[] = {
        // 50 units of 2 points, typed at 90 degrees: straight up on screen from the reference.
        {"length then angle", {"l", "5", "0", "a", "9", "0", kTab}, {40, 50}, {10, -90}},
        // While the angle is typed the committed length holds the pointer on its circle.
        {"length only, angle being typed", {"l", "5", "0", "a"}, {40, 10}, {110, 10}},
        {"x and y", {"x", "3", "0", "y", "4", "0", kTab}, {0, 0}, {60, 80}},
        {"over and down", {"o", "5", "d", "6", kTab}, {0, 0}, {20, 22}},
        {"nothing committed leaves the pointer", {"l", "5"}, {33, 44}, {33, 44}},
    };
    for (const Case& test : cases) {
        NumericInputFixture f;
        // Set before the keys are typed, since typing already constrains this point whenever a
        // field closes.
        f.current = test.pointer;
        f.type(test.keys);
        // The pointer moves on: the committed values hold it.
        Point p = f.current;
        // Constraining a point that is already held must leave it in place, and the same call
        // brings the box along.
        f.box->constrainWithPoint(f.reference, &p);
        EXPECT_NEAR(p.x, test.fixed.x, 1e-9) << test.name;
        EXPECT_NEAR(p.y, test.fixed.y, 1e-9) << test.name;
        EXPECT_EQ(f.box->hiddenBounds().origin, p) << test.name << ": the box's corner sits on the point";
    }
}

TEST(VLDNumericInput, TheCursorBlinksAndTheBoxDrawsItsText) {
    NumericInputFixture f;
    f.type({"l"});
    EXPECT_EQ(f.box->cursorBlinkStr(), "_");
    f.box->flashCursor();
    EXPECT_EQ(f.box->cursorBlinkStr(), " ");
    // In its off phase the cursor is a space rather than nothing, so the line keeps its length
    // while blinking.
    EXPECT_EQ(f.box->lineStringForInputType(VLDNumericInput::kInputLength), "  LENGTH:  \n");
    // The pointer is 30 points across and 40 down from the reference, hence the distance of 50.
    // The search at position 0 only asks whether the text starts this way.
    EXPECT_EQ(f.box->cursorLocationString().rfind("@ L: (25) A: (", 0), 0u)
        << "the pointer 50 points away reads 25 units: " << f.box->cursorLocationString();

    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    f.box->drawWithRect(*context, f.box->hiddenBounds(), VLDColorModification::noColorMod());
    ASSERT_GE(context->log().size(), 3u) << "the box is filled, outlined and lettered";
    // The fill has to come first, or it would cover the outline and the letters.
    EXPECT_EQ(context->log()[0].rfind("fill ", 0), 0u) << context->log()[0];
    EXPECT_GT(f.box->hiddenBounds().size.width, 6) << "the box is sized to its text";
    EXPECT_EQ(f.box->nSnappingPoints(), 0u);
    EXPECT_TRUE(f.box->verticesGraphicCloak());
}
