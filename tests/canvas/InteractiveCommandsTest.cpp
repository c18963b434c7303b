// Interactive commands: each selected graphic goes into its own interactive group of a kind, or out of
// it again, one undo step each; free transform and pivot switch off and on keeping their transform.

#include "canvas/commands/InteractiveCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/commands/ViewCommand.h"
#include "document/LayerShape.h"

#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/UndoManager.h"
#include "platform/WorkProgressRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

void runInteractiveStep(CanvasFixture& f, std::function<void(VLDDocumentView&)> command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.beginUndoGrouping();
    command(*f.view.get());
    undo.endUndoGrouping();
}

Ref<VLDGraphic> rectangle(const std::string& tag, double x) {
    Ref<VLDGraphic> made = VLDRectangle::defaultGraphicWithBounds(platform::makeRect(x, 10, 40, 30));
    made->setGraphicTagString(tag);
    return made;
}

// A path-like shape that carries a rotation, as text areas and rotated rectangles do.
class TurnedShape : public LayerShape {
public:
    bool isBezierGraphic() const override { return true; }
    bool acceptsRotationAttribute() const override { return true; }
    double rotationRadians() const override { return radians; }
    void setRotationRadians(double value) override { radians = value; }
    double radians = 0;
};

// Layer "A" holding a, the rectangles r1 and r2, then z (plain test shapes around them).
struct InteractiveFixture : CanvasFixture {
    InteractiveFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})}) {
        VLDLayer* active = document->activeLayer();
        r1 = rectangle("r1", 10);
        r2 = rectangle("r2", 80);
        z = platform::make<LayerShape>();
        z->setGraphicTagString("z");
        document->insertGraphic(r1, 1);
        document->insertGraphic(r2, 2);
        document->insertGraphic(z, 3);
        for (const Ref<VLDGraphic>& graphic : active->layerGraphics())
            graphic->setGraphicDocument(document.get());
        edit();
    }
    Ref<VLDGraphic> r1;
    Ref<VLDGraphic> r2;
    Ref<VLDGraphic> z;
    const Graphics& layerGraphics() const { return document->activeLayer()->layerGraphics(); }
    VLDGroup* groupAt(std::size_t index) const {
        return dynamic_cast<VLDGroup*>(layerGraphics()[index].get());
    }
    std::string undoName() const { return document->undoManager()->undoActionName(); }
};

VLDAffineTrans quarterTurn() {
    platform::AffineTransform turn;
    turn.rotateByDegrees(90);
    return VLDAffineTrans(turn);
}

} // namespace

TEST(InteractiveCommands, EachKindWrapsAndDissolvesInOneNamedStep) {
    struct Case {
        std::function<void(VLDDocumentView&)> command;
        std::string_view className;
        const char* wrapName;
        const char* removeName;
    };
    const Case cases[] = {
        {viewCommand(&InteractiveCommands::interactiveScaleGraphicAction), VLDScaleInteractive::kClassName,
         "Interactive Scale", "Remove Scale"},
        {viewCommand(&InteractiveCommands::interactiveScaleAndEditGraphicAction),
         VLDScaleEditInteractive::kClassName, "Interactive Scale & Edit", "Remove Scale & Edit"},
        {viewCommand(&InteractiveCommands::interactiveUniformScaleGraphicAction),
         VLDUniformScaleInteractive::kClassName, "Interactive Uniform Scale", "Remove Uniform Scale"},
        {viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction), VLDFreezeInteractive::kClassName,
         "Interactive Freeze", "Remove Freeze"},
        {viewCommand(&InteractiveCommands::interactiveFreeTransformAction),
         VLDFreeTransformInteractive::kClassName, "Free Transform", "Remove Free Transform"},
        {viewCommand(&InteractiveCommands::interactivePivotction), VLDPivotInteractive::kClassName,
         "Pivot On", "Pivot Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className));
        InteractiveFixture f;
        const Graphics before = f.layerGraphics();
        f.view->selectGraphics({f.r1, f.r2});
        runInteractiveStep(f, c.command);

        // Each graphic gets its own group at its own place, and the groups are selected.
        ASSERT_EQ(f.layerGraphics().size(), 4u);
        for (std::size_t index : {1u, 2u}) {
            VLDGroup* group = f.groupAt(index);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->className(), c.className);
            EXPECT_EQ(group->groupArray(), Graphics{before[index]});
        }
        EXPECT_EQ(f.view->selectedGraphics(), (Graphics{f.layerGraphics()[1], f.layerGraphics()[2]}));
        EXPECT_EQ(f.undoName(), c.wrapName);
        const Graphics wrapped = f.layerGraphics();
        for (std::size_t i = 0; i < wrapped.size(); ++i)
            EXPECT_EQ(wrapped[i]->graphicLayerIndex(), i);

        runInteractiveStep(f, c.command);
        EXPECT_EQ(f.layerGraphics(), before);
        EXPECT_EQ(f.undoName(), c.removeName);

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.layerGraphics(), wrapped);
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.layerGraphics(), before);
        ASSERT_TRUE(f.document->undoManager()->redo());
        EXPECT_EQ(f.layerGraphics(), wrapped);
        for (std::size_t i = 0; i < wrapped.size(); ++i)
            EXPECT_EQ(wrapped[i]->graphicLayerIndex(), i);
    }
}

TEST(InteractiveCommands, AnotherKindIsReplacedAtItsPlaceAndUnqualifiedGraphicsAreSkipped) {
    InteractiveFixture f;
    f.view->selectGraphics({f.r1});
    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction));
    const Ref<VLDGraphic> freeze = f.layerGraphics()[1];

    // The plain test shape z is no path, image, text or group: it stays as it is.
    f.view->selectGraphics({freeze, f.z});
    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveScaleGraphicAction));
    ASSERT_EQ(f.layerGraphics().size(), 4u);
    VLDGroup* scale = f.groupAt(1);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->className(), VLDScaleInteractive::kClassName);
    EXPECT_EQ(scale->groupArray(), Graphics{f.r1});
    EXPECT_EQ(f.layerGraphics()[3], f.z);
    EXPECT_EQ(f.view->selectedGraphics().size(), 1u);

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layerGraphics()[1], freeze);
}

TEST(InteractiveCommands, FreeTransformCarriesTheGraphicsTurnAndGivesItBack) {
    InteractiveFixture f;
    const Ref<TurnedShape> turned = platform::make<TurnedShape>();
    turned->shape = platform::makeRect(0, 0, 20, 20);
    turned->radians = 0.5;
    f.document->insertGraphic(turned, 4);
    f.view->selectGraphics({Graphics{turned}});
    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformAction));
    auto* group = dynamic_cast<VLDFreeTransformInteractive*>(f.layerGraphics()[4].get());
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(turned->radians, 0);
    EXPECT_NEAR(group->rotationRadians(), 0.5, 1e-9);

    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformAction));
    EXPECT_EQ(f.layerGraphics()[4].get(), turned.get());
    EXPECT_NEAR(turned->radians, 0.5, 1e-9);

    ASSERT_TRUE(f.document->undoManager()->undo());
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layerGraphics()[4].get(), turned.get());
    EXPECT_NEAR(turned->radians, 0.5, 1e-9) << "undoing the wrap gives the turn back to the graphic";
}

TEST(InteractiveCommands, FreeTransformOffKeepsTheTransformThatOnGivesBack) {
    for (const bool turnedGroup : {true, false}) {
        SCOPED_TRACE(turnedGroup ? "turned" : "identity");
        InteractiveFixture f;
        f.view->selectGraphics({f.r1});
        runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformOnOffAction));
        EXPECT_EQ(f.undoName(), "Free Transform On");
        VLDGroup* group = f.groupAt(1);
        ASSERT_NE(dynamic_cast<VLDFreeTransformInteractive*>(group), nullptr);
        const platform::Rect shown = f.r1->hiddenBounds();
        group->setGraphicTransform(turnedGroup ? quarterTurn() : VLDAffineTrans());

        runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformOnOffAction));
        EXPECT_EQ(f.undoName(), "Free Transform Off");
        EXPECT_EQ(f.layerGraphics()[1], f.r1);
        EXPECT_EQ(f.r1->hiddenBounds(), shown) << "the member itself is not transformed";
        ASSERT_TRUE(f.r1->holdGraphicTransform().has_value());

        f.view->selectGraphics({f.r1});
        runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformOnOffAction));
        group = f.groupAt(1);
        ASSERT_NE(group, nullptr);
        const std::optional<VLDAffineTrans> given = group->graphicTransform();
        if (turnedGroup) {
            ASSERT_TRUE(given.has_value());
            EXPECT_EQ(given->transformStruct(), quarterTurn().transformStruct());
        } else {
            EXPECT_FALSE(given && transformIsNotIdentity(given->transformStruct()));
        }
    }
}

TEST(InteractiveCommands, PivotOffPutsTheTurnedMemberInThePivotsPlace) {
    InteractiveFixture f;
    f.view->selectGraphics({f.r1});
    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactivePivotction));
    auto* pivot = dynamic_cast<VLDPivotInteractive*>(f.layerGraphics()[1].get());
    ASSERT_NE(pivot, nullptr);
    const Graphics wrapped = f.layerGraphics();
    pivot->setPivotAngle(std::numbers::pi / 2);
    const platform::Rect shown = pivot->hiddenBounds();

    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactivePivotction));
    EXPECT_EQ(f.undoName(), "Pivot Off");
    ASSERT_EQ(f.layerGraphics().size(), 4u);
    const Ref<VLDGraphic> member = f.layerGraphics()[1];
    EXPECT_EQ(member->className(), VLDRectangle::kClassName);
    EXPECT_EQ(f.view->selectedGraphics(), Graphics{member});
    const platform::Rect turned = member->hiddenBounds();
    EXPECT_NEAR(turned.size.width, shown.size.width, 1e-6);
    EXPECT_NEAR(turned.size.height, shown.size.height, 1e-6);
    ASSERT_TRUE(member->holdGraphicTransform().has_value());

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layerGraphics(), wrapped);
}

TEST(InteractiveCommands, EditOnlyDissolvesAndTheMenuItemsFollowTheFirstGraphic) {
    InteractiveFixture f;
    f.view->selectGraphics({f.r1});
    const Graphics before = f.layerGraphics();
    InteractiveCommands(*f.view).interactiveEditGraphicAction();
    EXPECT_EQ(f.layerGraphics(), before);
    EXPECT_TRUE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515006));
    EXPECT_TRUE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515008));

    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveFreeTransformAction));
    EXPECT_FALSE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515008)) << "nothing to apply yet";
    f.groupAt(1)->setGraphicTransform(quarterTurn());
    EXPECT_TRUE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515008));
    EXPECT_TRUE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515006));
    runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveEditGraphicAction));
    EXPECT_EQ(f.undoName(), "Interactive Edit");
    EXPECT_EQ(f.layerGraphics(), before);

    f.view->clearSelection();
    f.view->selectGraphics({f.z});
    for (std::int64_t tag = 515001; tag <= 515007; ++tag)
        EXPECT_FALSE(InteractiveCommands::canEnableInteractiveItem(*f.view, tag)) << tag;
    f.view->clearSelection();
    EXPECT_FALSE(InteractiveCommands::canEnableInteractiveItem(*f.view, 515008));
}

// A wrap of a large selection is long work that tells how far it is: the turns applied first take its
// first half when there are any; the bar never goes back, and stands while the groups are selected.
TEST(InteractiveCommands, AWrapTellsHowFarItIs) {
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "with a turn to apply" : "plain");
        InteractiveFixture f;
        Ref<VLDGraphic> first = f.r1;
        if (turned) {
            f.view->selectGraphics({f.r1});
            runInteractiveStep(f, viewCommand(&InteractiveCommands::interactivePivotction));
            first = f.layerGraphics()[1];
            ASSERT_NE(dynamic_cast<VLDPivotInteractive*>(first.get()), nullptr);
        }
        f.view->selectGraphics({first, f.r2});
        const WorkProgressRecording progress;
        runInteractiveStep(f, viewCommand(&InteractiveCommands::interactiveScaleGraphicAction));
        EXPECT_EQ(progress.log, (std::vector<std::string>{"Wrapping the graphics…", "ended"}));
        const std::vector<double> shares =
            turned ? std::vector<double>{0, 0, 0.5, 0.75, 0.75, 0.75} : std::vector<double>{0, 0.5, 0.5, 0.5};
        EXPECT_EQ(progress.shares, shares);
        EXPECT_EQ(f.groupAt(1)->className(), VLDScaleInteractive::kClassName);
    }
}

// Shapes holding their texts, among plain ones, wrapped all at once: each goes into its group with its
// text as when wrapped on its own in turn, as one undo step.
TEST(InteractiveCommands, ShapesHoldingTextWrapTogetherAsEachOnItsOwn) {
    const auto summary = [](const VLDLayer& layer) {
        std::string text;
        for (const Ref<VLDGraphic>& graphic : layer.layerGraphics()) {
            text += std::string(graphic->className()) + " [";
            if (const VLDGroup* group = graphic->asGroup())
                for (const Ref<VLDGraphic>& member : group->groupArray())
                    text += std::string(member->className()) + (member->textContained() ? "+text " : " ");
            text += "]\n";
        }
        return text;
    };
    const auto run = [&summary](bool together) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
        f.edit();
        Graphics selection;
        for (int i = 0; i < 6; ++i) {
            const Ref<VLDGraphic> shape = rectangle("s" + std::to_string(i), 50.0 * i);
            if (i % 3 == 1) {
                f.document->insertGraphic(shape, f.document->activeLayer()->layerGraphics().size());
            } else {
                const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("in", 10);
                f.view->linkIDSForGraphic(*shape, *text);
                f.document->insertConnectedGraphicPair({shape, text},
                                                       f.document->activeLayer()->layerGraphics().size());
                selection.push_back(text);
            }
            selection.push_back(shape);
        }
        const Graphics before = f.document->activeLayer()->layerGraphics();
        f.document->undoManager()->beginUndoGrouping();
        for (std::size_t i = 0; i < (together ? 1 : selection.size()); ++i) {
            f.view->clearSelection();
            if (together)
                f.view->selectGraphics(selection);
            else if (selection[i]->graphicLayer() != nullptr && !selection[i]->isTextArea())
                f.view->selectGraphics({selection[i]});
            else
                continue;
            InteractiveCommands(*f.view).interactiveScaleGraphicAction();
        }
        f.document->undoManager()->endUndoGrouping();
        const std::string after = summary(*f.document->activeLayer());
        EXPECT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(f.document->activeLayer()->layerGraphics(), before);
        return after;
    };
    const std::string eachOnItsOwn = run(false);
    EXPECT_NE(eachOnItsOwn.find("+text"), std::string::npos) << eachOnItsOwn;
    EXPECT_EQ(run(true), eachOnItsOwn);
}
