// Which tab each kind of graphic shows in the details drawer: one row per class the program has, in the
// order of the rules, with the subclasses that must not take their base's tab.

#include "window/VLDGDetailsTabRules.h"

#include "annotations/VLDConnector.h"
#include "annotations/VLDOrthogonalPath.h"
#include "images/VLDImage.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDSquare.h"
#include "shapes/VLDStellate.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "shapes/chart/VLDBraces.h"
#include "shapes/chart/VLDTrapezoids.h"
#include "shapes/parametric/VLDGearStellate.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Ref;
using Loader = VLDGDetailsTabRules::Loader;

// One row of the table. The graphic is held as a factory, so it is built only when the loop
// reaches the row. In the rows below an empty identifier goes together with the path loaders, and
// a named tab with one of the other loaders.
struct Case {
    const char* name;
    std::function<Ref<VLDGraphic>()> make;
    // Handed on as the second argument of the choice. It matters for label text here: the same
    // class takes rule 18 when this is false and rule 19, the plain text tab, when it is true.
    bool editingText;
    // The number of the rule that decided, checked besides the result because the result alone can
    // be ambiguous: a line reaches the path loaders by rule 15, a plain path by rule 37, and both
    // have an empty identifier.
    int rule;
    std::string_view identifier;
    Loader loader;
};

// Gives a factory that default-constructs a T and returns it as a reference to the base class, so
// that rows of different classes fit one table. A graphic that needs arguments, such as the text
// row's string and width, brings its own lambda instead.
template <typename T> std::function<Ref<VLDGraphic>()> made() {
    return [] { return Ref<VLDGraphic>(platform::make<T>()); };
}

} // namespace

TEST(GDetailsTabRules, EachClassTakesTheFirstRuleThatHolds) {
    namespace tab = gdetails_tab;
    // The rule numbers are written out, so renumbering the rules means going through these rows as
    // well. Related classes sit in separate rows where their results differ: a free window takes
    // rule 21 and its own tab, while an in-wall window falls through to rule 37.
    const Case cases[] = {
        {"rectangle", made<VLDRectangle>(), false, 2, tab::kRect, Loader::drawer},
        {"a brace before the other chart shapes", made<VLDRightBrace>(), false, 3, tab::kBrace,
         Loader::drawer},
        {"a bounded chart shape", made<VLDDownTrapezoid>(), false, 4, tab::kBoundedShape, Loader::drawer},
        {"rounded rectangle before radius rectangle", made<VLDRoundedRectangle>(), false, 5, tab::kRoundRect,
         Loader::drawer},
        {"connector", made<VLDConnector>(), false, 6, tab::kConnector, Loader::drawer},
        {"orthogonal path goes on to the path loaders",
         made<VLDOrthogonalPath>(),
         false,
         37,
         {},
         Loader::pathLoaders},
        {"pivot group before interactive", made<VLDPivotInteractive>(), false, 7, tab::kPivot,
         Loader::drawer},
        {"interactive group before group", made<VLDInteractive>(), false, 8, tab::kInteractive,
         Loader::drawer},
        {"group", made<VLDGroup>(), false, 9, tab::kGroup, Loader::drawer},
        {"radius rectangle", made<VLDRadiusRectangle>(), false, 10, tab::kRadiusRectangle, Loader::drawer},
        {"oval", made<VLDOval>(), false, 11, tab::kOval, Loader::drawer},
        {"diamond", made<VLDDiamond>(), false, 13, tab::kDiamond, Loader::drawer},
        {"line", made<VLDLine>(), false, 15, {}, Loader::pathLoaders},
        {"equilateral polygon before stellate", made<VLDEquilateralPolygon>(), false, 16, tab::kEqPly,
         Loader::drawer},
        {"image", made<VLDImage>(), false, 17, tab::kImage, Loader::image},
        {"label text", made<VLDLabelText>(), false, 18, tab::kLabelText, Loader::labelText},
        {"label text while a text is edited", made<VLDLabelText>(), true, 19, tab::kText, Loader::text},
        {"text", [] { return Ref<VLDGraphic>(VLDTextArea::textAreaWithString("t", 100)); }, false, 19,
         tab::kText, Loader::text},
        {"wall", made<VLDWallLine>(), false, 20, tab::kWall, Loader::wall},
        {"free window", made<VLDFreeWindow>(), false, 21, tab::kWindow, Loader::window},
        {"in-wall window falls to the path loaders", made<VLDWindow>(), false, 37, {}, Loader::pathLoaders},
        {"free bay window", made<VLDFreeBayWindow>(), false, 22, tab::kBayWindow, Loader::bayWindow},
        {"in-wall bay window falls to the path loaders",
         made<VLDBayWindow>(),
         false,
         37,
         {},
         Loader::pathLoaders},
        {"door", made<VLDDoor>(), false, 23, tab::kDoor, Loader::door},
        {"free door", made<VLDFreeDoor>(), false, 23, tab::kDoor, Loader::door},
        {"gear", made<VLDGearStellate>(), false, 26, tab::kStellate, Loader::drawer},
        {"rotated rectangle", made<VLDRotatedRect>(), false, 28, tab::kRotRect, Loader::drawer},
        {"arc", made<VLDArc>(), false, 29, tab::kArc, Loader::drawer},
        {"pie", made<VLDPie>(), false, 30, tab::kPie, Loader::drawer},
        {"spiral", made<VLDSpiral>(), false, 31, tab::kSpiral, Loader::drawer},
        {"circle before oval's exact rule", made<VLDCircle>(), false, 32, tab::kCircle, Loader::drawer},
        {"square", made<VLDSquare>(), false, 36, tab::kSquare, Loader::drawer},
        {"plain path", made<VLDBezier>(), false, 37, {}, Loader::pathLoaders},
    };
    for (const Case& c : cases) {
        // The choice takes the graphic by reference, so this owner has to stay in scope until the
        // choice has been made.
        const Ref<VLDGraphic> graphic = c.make();
        const VLDGDetailsTabRules::Choice choice =
            VLDGDetailsTabRules::choiceForGraphic(*graphic, c.editingText);
        // Expectations rather than assertions, so a wrong row still reports its other fields and
        // the later rows still run. The row's name is added because each row fails at the same
        // place in the source.
        EXPECT_EQ(choice.rule, c.rule) << c.name;
        EXPECT_EQ(choice.identifier, c.identifier) << c.name;
        EXPECT_EQ(choice.loader, c.loader) << c.name;
    }
}
