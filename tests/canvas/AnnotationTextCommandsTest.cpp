// Text commands on a selected path whose annotation is in use: they change the annotation's text, as one
// undo step, and the Text menu offers them.

#include "canvas/CanvasFakes.h"

#include "annotations/VLDAnnotation.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"
#include "preferences/VLDMenuTags.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

bool firstCharacterIsBold(const VLDBezier& path) {
    const Ref<const platform::Font> font = path.annotation()->annotateText()->attributesAtIndex(0).font();
    return font && (font->traits() & platform::kBoldFontMask);
}

} // namespace

TEST(AnnotationTextCommands, BoldChangesAnAnnotatedPathsTextInOneUndoStep) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    f.edit();
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({20, 60});
    outline->lineTo({220, 60});
    path->setBezPath(outline);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(
        std::string_view("words along"),
        platform::TextAttributes{{std::string(platform::kFontAttributeName),
                                  platform::AttributeValue(platform::Font::withName("DejaVuSans", 14))}}));
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    path->setAnnotation(annotation);
    f.document->insertGraphic(path, 0);
    f.view->selectGraphics({path});

    f.view->prepareValidateText();
    platform::MenuItem bold("Bold");
    bold.setTag(kBoldItemTag);
    EXPECT_TRUE(f.view->validateMenuItem(bold));
    ASSERT_FALSE(firstCharacterIsBold(*path));

    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    f.view->boldText();
    undo.endUndoGrouping();
    EXPECT_TRUE(firstCharacterIsBold(*path));
    EXPECT_EQ(undo.undoActionName(), "Bold Text");

    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(firstCharacterIsBold(*path));
    EXPECT_FALSE(undo.canUndo()) << "one step";
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(firstCharacterIsBold(*path));
}
