/*
 * Exercises graphics in memory: what a new one starts with, what a copy takes along, how links to
 * document, layer and view are set and cleared, and how changes are undone. Plain graphics serve
 * for the base behaviour, and ShapeGraphic, whose public switches turn abilities on, for what
 * depends on the class. The fake document, controller, view and layer record redraws and answer
 * questions, so the tests need no window. Attribute values are const and shared, which is why many
 * checks compare addresses and not contents. Undo is driven through the document's undo manager,
 * so a graphic has to be linked to a document before its changes can be taken back.
 */
#include "model/VLDGraphic.h"
#include "model/ShapeGraphic.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPairColorList.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/VLDColorPlists.h"
#include "model/VLDFontConversionRecord.h"

#include "platform/Color.h"
#include "platform/UndoManager.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The colours are taken by value and moved on into the mutable gradient, which is then turned into
// the const form that graphics hold.
Ref<const VLDGradientFill> graphicVerticalGradient(Ref<const Color> start, Ref<const Color> end) {
    const Ref<VLDMutableGradientFill> made =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), kGradientVertical);
    made->setStartGradientColor(std::move(start));
    made->setEndGradientColor(std::move(end));
    return VLDGradientFill::withGradientFill(*made);
}

// Goes through the stored form, since a list with the flag and the colour is enough to describe
// the shadow.
Ref<const VLDShadow> shadowOn(const Ref<const Color>& color) {
    return VLDShadow::withImmutablePropertyList(
        platform::PlistValue::dictionary({{"ShadowOn", platform::PlistValue::string("YES")},
                                          {"ShadowColor", colorToPropertyList(color.get())}}));
}

// Starts from a new lock and sets the move flag alone, so a test that sees a graphic locked knows
// which flag did it.
Ref<const VLDLock> lockWithMove(bool move) {
    const Ref<VLDMutableLock> made = platform::make<VLDMutableLock>();
    made->setMoveLock(move);
    return VLDLock::withLock(*made);
}

TEST(VLDGraphic, NewGraphicsShareTheDefaultsForNewGraphics) {
    const Ref<VLDGraphic> first = platform::make<VLDGraphic>();
    const Ref<VLDGraphic> second = platform::make<VLDGraphic>();
    // Addresses are compared: new graphics hold the shared default objects themselves. A default
    // must therefore never be altered in place, as every graphic holding it would change.
    EXPECT_EQ(first->graphicStyle().get(), defaultGraphicStyle().get());
    EXPECT_EQ(first->graphicHatch().get(), defaultHatch().get());
    EXPECT_EQ(first->graphicShadow().get(), defaultShadow().get());
    EXPECT_EQ(first->graphicPattern().get(), defaultPattern().get());
    EXPECT_EQ(first->gradientFill().get(), VLDGradientFill::defaultGradientFill().get());
    EXPECT_EQ(first->gridRef().get(), defaultGridRef().get());
    for (const Ref<VLDGraphic>& g : {first, second}) {
        EXPECT_EQ(g->graphicStyle().get(), first->graphicStyle().get());
        EXPECT_EQ(g->graphicHatch().get(), first->graphicHatch().get());
        EXPECT_FALSE(g->vldLock()->moveLock());
        EXPECT_FALSE(g->graphicDocument());
        // Without a layer the index is the not-found value, which must not be used to index a list
        // of layers.
        EXPECT_EQ(g->graphicLayerIndex(), platform::kNotFound);
        EXPECT_FALSE(g->graphicTransform());
        EXPECT_FALSE(g->hiddenBoundsValid());
        EXPECT_TRUE(g->graphicTagString().empty());
    }
    EXPECT_EQ(VLDGraphic::typeNameForMenu(), "Graphic");
    // The base class has no shape to make from a rectangle and answers with null.
    EXPECT_FALSE(VLDGraphic::defaultGraphicWithBounds(platform::makeRect(0, 0, 10, 10)));
}

// A reference to the graphic base counts it without the class (model/VLDGraphicRef.h), at the graphic's own
// address: that holds only while the counted base comes first, in the base and as a subclass's base.
TEST(VLDGraphic, CountedBaseSitsAtTheGraphicsAddress) {
    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    const Ref<VLDGraphic> shape = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    for (const Ref<VLDGraphic>& graphic : {plain, shape}) {
        // The left side gets the counted object without seeing the class, the right side lets the
        // compiler convert. Were the counted base to move from the front, the two addresses would
        // differ and references would count in the wrong place.
        EXPECT_EQ(countedObjectOfGraphic(graphic.get()), static_cast<const platform::Object*>(graphic.get()));
        // The list being looped over holds references too, so the count is compared with its own
        // earlier value and not with a fixed number.
        const int before = graphic->retainCount();
        {
            // Lives for this block only; its end has to give the reference back.
            const Ref<VLDGraphic> held = graphic;
            EXPECT_EQ(graphic->retainCount(), before + 1);
        }
        EXPECT_EQ(graphic->retainCount(), before);
    }
}

TEST(VLDGraphic, CopyKeepsTagAndNameButNotTheDocument) {
    // Document and layer are declared before the graphic, so they are destroyed after it and its
    // links stay good to the end.
    FakeDocument document;
    FakeLayer layer;
    const Ref<ShapeGraphic> source = shapeGraphic(platform::makeRect(10, 10, 30, 20));
    // The tag is held both as text and as a number. Both are set here, because the copy has to
    // carry the two.
    source->setGraphicTagString("0A000000");
    source->setGraphicTag(10);
    source->setNameGraphic("Door");
    source->setGraphicDocument(&document);
    source->setGraphicLayer(&layer);
    // Selection, links, centre mark and scale belong to the source's place in its document. They
    // are set here so that their absence from the copy can be seen.
    source->setSelected(true);
    source->setMarkCenter(true);
    source->setTravelingScaleDictionary(platform::PlistValue::dictionary());
    source->setVLDTransfer(platform::make<VLDTransfer>());
    source->setCloakVertices(true);
    source->setGraphicHatch(VLDHatch::sharedDefaultDefault());
    source->setFontConversionRecord(platform::make<VLDFontConversionRecord>());

    const Ref<VLDGraphic> copied = source->copy();
    // Copying through a base reference must give an object of the source's own class, not a plain
    // graphic.
    ASSERT_TRUE(dynamic_cast<ShapeGraphic*>(copied.get()));
    EXPECT_EQ(copied->graphicTagString(), "0A000000");
    EXPECT_EQ(copied->graphicTag(), 10u);
    EXPECT_EQ(copied->nameGraphic(), "Door");
    EXPECT_FALSE(copied->selected());
    EXPECT_FALSE(copied->graphicDocument());
    EXPECT_FALSE(copied->graphicLayer());
    EXPECT_FALSE(copied->graphicView());
    EXPECT_FALSE(copied->markCenter());
    EXPECT_TRUE(copied->travelingScaleDictionary().isNull());
    // Cloaking is carried over while the centre mark is not, so the flags cannot be copied as one
    // block.
    EXPECT_TRUE(copied->cloakVertices());
    // Values are shared; the transfer settings are the graphic's own and are copied.
    EXPECT_EQ(copied->graphicHatch().get(), source->graphicHatch().get());
    // Sharing is right for these because they are const: a graphic changes its lock by taking
    // another object, which leaves the copy as it was.
    EXPECT_EQ(copied->vldLock().get(), source->vldLock().get());
    EXPECT_EQ(copied->fontConversionRecord().get(), source->fontConversionRecord().get());
    ASSERT_TRUE(copied->vldTransfer());
    // The transfer settings can be changed in place, so sharing them would let an edit of one
    // graphic show in the other.
    EXPECT_NE(copied->vldTransfer().get(), source->vldTransfer().get());
    // The copy takes caches that are valid, the selected bounds as the source's window sized them.
    EXPECT_TRUE(copied->hiddenBoundsValid() && copied->visibleBoundsValid() && copied->selectedBoundsValid());
    EXPECT_EQ(copied->hiddenBounds(), platform::makeRect(10, 10, 30, 20));
    EXPECT_EQ(copied->selectedBounds(), source->selectedBounds());
}

// A class whose own initialiser gives every graphic a transform, with a flag the copy keeps.
class TransformedGraphic : public VLDGraphic {
public:
    // Runs for a copy as well, because the copy is first made as a new object. It therefore
    // already has a transform before anything is taken from the source.
    TransformedGraphic() {
        VLDAffineTrans made;
        made.setPureRotation(true);
        setGraphicTransform(made);
    }

protected:
    // Copying asks this method for the empty object to fill, so a subclass has to return its own
    // class here. Otherwise the copy would miss what this constructor sets up.
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<TransformedGraphic>(); }
};

TEST(VLDGraphic, CopyTakesTheTransformAsTheSourceHasIt) {
    const Ref<TransformedGraphic> none = platform::make<TransformedGraphic>();
    // The source has no transform, but the constructor gives the copy one. Copying has to clear it
    // and not merely skip an empty source.
    none->setGraphicTransform(std::nullopt);
    EXPECT_FALSE(none->copy()->graphicTransform());

    const Ref<TransformedGraphic> moved = platform::make<TransformedGraphic>();
    VLDAffineTrans translation;
    translation.setTransformStruct({1, 0, 0, 1, 5, 6});
    // This transform was not marked as a pure rotation, so a true flag on the copy can only come
    // from the copy's own constructor.
    moved->setGraphicTransform(translation);
    const std::optional<VLDAffineTrans> copied = moved->copy()->graphicTransform();
    ASSERT_TRUE(copied);
    // The shift of 5 comes from the source, so the two halves of the copied transform have
    // different origins: matrix from the source, flags from the class.
    EXPECT_EQ(copied->transformStruct().tX, 5);
    // The class's own transform keeps its flags and takes the matrix only.
    EXPECT_TRUE(copied->pureRotation());

    const Ref<VLDGraphic> plain = platform::make<VLDGraphic>();
    VLDAffineTrans held;
    held.setPureTranslation(true);
    // The held transform follows another rule. A plain graphic sets none of its own, so the copy
    // takes the source's whole, flags included.
    plain->setHoldGraphicTransform(held);
    ASSERT_TRUE(plain->copy()->holdGraphicTransform());
    EXPECT_TRUE(plain->copy()->holdGraphicTransform()->pureTranslation());
}

TEST(VLDGraphic, CopyIncludingConnections) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    const Ref<VLDGraphic> lone = graphic->copyIncludingConnections();
    EXPECT_TRUE(lone->connectedGraphics().empty());

    const Ref<VLDGraphic> connector = platform::make<VLDGraphic>();
    connector->setGraphicTagString("01000000");
    const Ref<VLDGraphic> untagged = platform::make<VLDGraphic>();
    // Connections are known by tag. The connector has one and the other graphic has not, so of the
    // two registrations only the tagged one counts below.
    graphic->registerConnectionFromGraphic(*connector);
    graphic->registerConnectionFromGraphic(*untagged);
    EXPECT_EQ(graphic->connectedGraphicTagStrings(), (std::vector<std::string>{"01000000"}));

    // A plain copy starts without connections, even when its source has some; they have to be
    // asked for.
    EXPECT_TRUE(graphic->copy()->connectedGraphics().empty());
    const Ref<VLDGraphic> connected = graphic->copyIncludingConnections();
    EXPECT_EQ(connected->connectedGraphicTagStrings(), graphic->connectedGraphicTagStrings());
    ASSERT_EQ(connected->connectedGraphics().size(), 1u);
    // The copy is joined to the very same connector. The connected graphics are not copied along
    // with it.
    EXPECT_EQ(connected->connectedGraphics().front().get(), connector.get());
}

TEST(VLDGraphic, LinksToDocumentAndLayer) {
    FakeDocument document;
    FakeLayer layer;
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    // The layer is set first, and linking the document afterwards must leave it in place.
    graphic->setGraphicLayer(&layer);
    graphic->setGraphicDocument(&document);
    EXPECT_EQ(graphic->graphicDocument(), &document);
    // Only the document was given; controller and view are reached through it.
    EXPECT_EQ(graphic->graphicController(), &document.controller);
    EXPECT_EQ(graphic->graphicView(), &document.controller.view);
    EXPECT_EQ(graphic->graphicLayer(), &layer);

    // Unlinking the document clears the layer too, although that was set by a call of its own.
    // Whoever links the graphic again has to set the layer again.
    graphic->setGraphicDocument(nullptr);
    EXPECT_FALSE(graphic->graphicController());
    EXPECT_FALSE(graphic->graphicView());
    EXPECT_FALSE(graphic->graphicLayer());

    // Takes a controller and a layer and finds the document and view from the controller, so the
    // result matches linking the document and layer one by one.
    graphic->copyControllerTriad(&document.controller, &layer);
    EXPECT_EQ(graphic->graphicDocument(), &document);
    EXPECT_EQ(graphic->graphicView(), &document.controller.view);
    EXPECT_EQ(graphic->graphicLayer(), &layer);
    // Undoes all the links in one call, as opposed to setting each of them to null.
    graphic->cleanControllerTriad();
    EXPECT_FALSE(graphic->graphicDocument() || graphic->graphicController() || graphic->graphicLayer());

    // A window without a view leaves the view link empty.
    document.controller.hasView = false;
    graphic->setGraphicDocument(&document);
    EXPECT_FALSE(graphic->graphicView());
}

TEST(VLDGraphic, LayerLocksAndCloaks) {
    struct Case {
        std::size_t layers;
        bool layerCloak;
        bool ownCloak;
        bool cloaked;
    };
    // A graphic is cloaked if its own flag is set, or if its layer's is and the document has more
    // than one layer. With 1 layer and only the layer's flag the answer is no; with 2 layers the
    // same flag gives yes. The graphic's own flag works even with 1 layer.
    const Case cases[] = {
        {1, true, false, false}, {2, true, false, true}, {3, false, false, false}, {1, false, true, true}};
    for (const Case& c : cases) {
        // New fakes on each pass, so no setting is left over from the case before.
        FakeDocument document;
        document.layers = c.layers;
        FakeLayer layer;
        layer.verticesCloak = c.layerCloak;
        layer.guidelinesCloak = c.layerCloak;
        const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
        graphic->setGraphicDocument(&document);
        graphic->setGraphicLayer(&layer);
        graphic->setCloakVertices(c.ownCloak);
        graphic->setCloakGuidelines(c.ownCloak);
        EXPECT_EQ(graphic->verticesGraphicCloak(), c.cloaked) << c.layers << " layers";
        EXPECT_EQ(graphic->guidelinesGraphicCloak(), c.cloaked) << c.layers << " layers";
    }

    FakeLayer locked;
    locked.locked = true;
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    EXPECT_FALSE(graphic->moveLock());
    // The graphic's own lock is off, so a true answer here comes from the layer alone.
    graphic->setGraphicLayer(&locked);
    EXPECT_TRUE(graphic->moveLock());
    // The locked layer is taken away first. Otherwise it would hide whether the graphic's own lock
    // has any effect.
    graphic->setGraphicLayer(nullptr);
    graphic->setVLDLock(lockWithMove(true));
    EXPECT_TRUE(graphic->moveLock());
}

TEST(VLDGraphic, CloakingAndLockingRegisterTheirInverse) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    graphic->setGraphicDocument(&document);
    // The redraw covers the selected bounds, so the graphic is selected before its flags are
    // changed.
    graphic->setSelected(true);

    graphic->performCloakVertices();
    EXPECT_TRUE(graphic->cloakVertices());
    EXPECT_EQ(document.controller.view.onScreenUpdates, 1);
    // Exactly one area is redrawn per change, and the next line reads the first entry, so an empty
    // list must stop the test.
    ASSERT_EQ(document.controller.view.redisplayed.size(), 1u);
    EXPECT_EQ(document.controller.view.redisplayed.front(), graphic->selectedBounds());
    ASSERT_TRUE(document.undo->undo());
    EXPECT_FALSE(graphic->cloakVertices());
    // Redo works only because the undo itself registers the opposite change, which is why every
    // step has to go through the same registering call.
    ASSERT_TRUE(document.undo->redo());
    EXPECT_TRUE(graphic->cloakVertices());

    graphic->performCloakGuidelines();
    document.undo->undo();
    EXPECT_FALSE(graphic->cloakGuidelines());

    const Ref<const VLDLock> oldLock = graphic->vldLock();
    const Ref<const VLDLock> newLock = lockWithMove(true);
    // The new lock comes first and the old one second. Undo swaps the two, so a caller that mixes
    // up the order sets the lock it meant to replace.
    graphic->swapLock(newLock, oldLock);
    EXPECT_EQ(graphic->vldLock().get(), newLock.get());
    document.undo->undo();
    // The very object comes back, not an equal one, so undoing leaves the sharing between graphics
    // intact.
    EXPECT_EQ(graphic->vldLock().get(), oldLock.get());
    document.undo->redo();
    EXPECT_EQ(graphic->vldLock().get(), newLock.get());

    // Without a document the flag still changes, with nothing to undo and nothing redrawn.
    const Ref<VLDGraphic> loose = platform::make<VLDGraphic>();
    loose->setSelected(true);
    loose->performCloakVertices();
    EXPECT_TRUE(loose->cloakVertices());
}

TEST(VLDGraphic, RotationWithUndoOnlyForClassesWithAnAngle) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic({});
    graphic->setGraphicDocument(&document);
    // The new angle comes first, the one to return to second. This shape does not rotate yet, so
    // the call must change nothing and leave no empty step in the undo menu.
    graphic->swapWithUndoRotationRadians(1.0, 0.0);
    EXPECT_EQ(graphic->angle, 0);
    EXPECT_FALSE(document.undo->canUndo());

    // With the switch on, the same call sets the angle to 1.0 and registers 0.0 for undo. The
    // values pass through without arithmetic, so exact comparison is fine.
    graphic->rotates = true;
    graphic->swapWithUndoRotationRadians(1.0, 0.0);
    EXPECT_EQ(graphic->rotationRadians(), 1.0);
    document.undo->undo();
    EXPECT_EQ(graphic->rotationRadians(), 0.0);
    document.undo->redo();
    EXPECT_EQ(graphic->rotationRadians(), 1.0);
}

TEST(VLDGraphic, CountsAndColours) {
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    const Ref<const Color> green = Color::calibratedRGB(0, 1, 0);
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    const Ref<VLDMutableGraphicStyle> style = platform::make<VLDMutableGraphicStyle>();
    // Line and fill get the same red on purpose: the list of colours should hold it once.
    style->setLineColor(red);
    style->setFillColor(red);
    style->setDrawsFill(true);
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    graphic->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    graphic->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    // The graphic itself counts as 1. A gradient that is on adds 1 and a shadow that is on adds 1,
    // so the counts below go from 1 to 2 to 3.
    EXPECT_EQ(graphic->graphicCount(), 1);
    EXPECT_FALSE(graphic->requiresImageIcon());

    VLDColorList list;
    VLDPairColorList pairs;
    graphic->addColorsToColorList(list);
    graphic->addColorsToPairColorList(pairs);
    // The key is built from the colour's parts in hexadecimal: red 1 becomes FF, green and blue 0
    // become 00.
    EXPECT_EQ(list.allKeys(), (std::vector<std::string>{"RGB_FF0000"}));
    // The plain default gradient is off, and a solid line and fill make no pairs.
    EXPECT_EQ(pairs.count(), 0u);

    graphic->setGradientFill(graphicVerticalGradient(blue, green));
    EXPECT_EQ(graphic->graphicCount(), 2);
    graphic->setGraphicShadow(shadowOn(green));
    EXPECT_EQ(graphic->graphicCount(), 3);
    EXPECT_TRUE(graphic->requiresImageIcon());

    // The same list is filled a second time. Red is there already and is not added again, and
    // green, used by both gradient and shadow, appears once.
    graphic->addColorsToColorList(list);
    graphic->addColorsToPairColorList(pairs);
    EXPECT_EQ(list.allKeys(), (std::vector<std::string>{"RGB_FF0000", "RGB_0000FF", "RGB_00FF00"}));
    EXPECT_EQ(pairs.allKeys(), (std::vector<std::string>{"RGB_0000FF", "RGB_00FF00.VT"}));

    // A style that draws nothing adds nothing; missing values add nothing either.
    const Ref<VLDGraphic> bare = platform::make<VLDGraphic>();
    // These attributes may be null, so code that counts or collects has to check before it looks
    // into them.
    bare->setGraphicStyle(nullptr);
    bare->setGradientFill(nullptr);
    bare->setGraphicShadow(nullptr);
    VLDColorList empty;
    bare->addColorsToColorList(empty);
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_FALSE(bare->drawsFill());
    // Nothing is left but the graphic itself, so the count stays at 1 and does not fall to 0.
    EXPECT_EQ(bare->graphicCount(), 1);
}

TEST(VLDGraphic, FontConversionRecordsAreCollectedOnce) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    std::vector<Ref<VLDFontConversionRecord>> records;
    // A graphic without a record leaves the list alone and does not add an empty entry.
    graphic->loadFontConversionInfo(&records);
    EXPECT_TRUE(records.empty());
    graphic->setFontConversionRecord(
        platform::make<VLDFontConversionRecord>("Helv", "Helvetica", 2, std::nullopt));
    const Ref<VLDGraphic> twin = platform::make<VLDGraphic>();
    // A separate object with the same contents. Since the list still ends with one entry, records
    // are matched by what they hold and not by address.
    twin->setFontConversionRecord(
        platform::make<VLDFontConversionRecord>("Helv", "Helvetica", 2, std::nullopt));
    // Adding the same graphic's record three times stands for a drawing in which many graphics use
    // one font.
    for (int i = 0; i < 3; ++i)
        graphic->loadFontConversionInfo(&records);
    twin->loadFontConversionInfo(&records);
    EXPECT_EQ(records.size(), 1u);
}

TEST(VLDGraphic, WhatADoubleClickEdits) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 100, 100));
    const Ref<ShapeGraphic> text = shapeGraphic(platform::makeRect(10, 10, 20, 20));
    text->textArea = true;
    // Both connected shapes need tags, because a connection from an untagged graphic is not kept.
    text->setGraphicTagString("02000000");
    const Ref<ShapeGraphic> other = shapeGraphic(platform::makeRect(10, 10, 20, 20));
    other->setGraphicTagString("03000000");
    graphic->registerConnectionFromGraphic(*text);
    graphic->registerConnectionFromGraphic(*other);

    // The point lies inside both connected shapes, which cover 10 to 30 each way. Only the one
    // marked as a text area is offered for editing.
    EXPECT_EQ(graphic->editableContentAtPoint({15, 15}), text.get());
    // No connected shape covers this point and the graphic is not editable, so there is nothing to
    // edit and the result is null.
    EXPECT_EQ(graphic->editableContentAtPoint({50, 50}), nullptr);
    // Once the graphic is editable itself, it is the answer wherever no connected text is hit.
    graphic->editable = true;
    EXPECT_EQ(graphic->editableContentAtPoint({50, 50}), graphic.get());
    // Half-open bounds: the far edge is outside.
    EXPECT_EQ(graphic->editableContentAtPoint({101, 50}), nullptr);
    EXPECT_EQ(graphic->focusGraphic(), graphic.get());
}

TEST(VLDGraphic, DistanceToAPoint) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 6, 8));
    // The distance is measured to the centre of the bounds, here (3, 4), so from the corner (0, 0)
    // it is the root of 9 + 16, which is 5. Measured to the outline it would be 0.
    EXPECT_DOUBLE_EQ(graphic->nearestDistanceToPoint({0, 0}), 5);
    // Computing and reporting are two calls: the first keeps the distance in the graphic, the
    // second returns what was kept. Reporting is meaningful only after computing.
    graphic->computeDistanceToPoint({3, 4});
    EXPECT_DOUBLE_EQ(graphic->reportDistanceToPoint(), 0);
    const Ref<ShapeGraphic> point = shapeGraphic(platform::makeRect(2, 2, 0, 0));
    // Empty bounds still have a centre, here (2, 2). The differences are 3 and 4, which again
    // gives 5.
    EXPECT_DOUBLE_EQ(point->nearestDistanceToPoint({5, 6}), 5);
}

TEST(VLDGraphic, ScaleChangesRedrawDimensionsOnly) {
    FakeDocument document;
    const Ref<ShapeGraphic> graphic = shapeGraphic({});
    graphic->setGraphicDocument(&document);
    graphic->notifyGraphicScaleChanged();
    // A shape that is no dimension looks the same at any scale, so redrawing it would be wasted
    // work.
    EXPECT_TRUE(document.controller.view.invalidated.empty());
    graphic->dimension = true;
    graphic->notifyGraphicScaleChanged();
    // The view is handed the graphic and not an area, so comparing the list of pointers shows both
    // which graphic was redrawn and that it happened once.
    EXPECT_EQ(document.controller.view.invalidated, (std::vector<VLDGraphic*>{graphic.get()}));
}

TEST(VLDGraphic, ExpandedListsReachTheGraphicItself) {
    const Ref<ShapeGraphic> graphic = shapeGraphic({});
    std::vector<Ref<VLDGraphic>> all, fills, active;
    graphic->expandedAllGraphics(&all);
    // The shape does not take gradients yet, so it is left out here although it is in the full
    // list.
    graphic->expandedAllGradientFillGraphics(&fills);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(fills.empty());
    graphic->gradients = true;
    graphic->expandedAllGradientFillGraphics(&fills);
    graphic->expandedActiveGradientFillGraphics(&active);
    EXPECT_EQ(fills.size(), 1u);
    // Taking gradients is not enough for the active list: the gradient must also be on, and the
    // default one is off.
    EXPECT_TRUE(active.empty());
    graphic->setGradientFill(graphicVerticalGradient(Color::black(), Color::white()));
    // The earlier call added nothing to this list, so the single entry comes from the gradient set
    // just before.
    graphic->expandedActiveGradientFillGraphics(&active);
    EXPECT_EQ(active.size(), 1u);
}

TEST(VLDGraphic, LoadsTheBaseAttributesOfAnother) {
    FakeDocument document;
    const Ref<ShapeGraphic> other = shapeGraphic(platform::makeRect(1, 2, 3, 4));
    other->setGraphicDocument(&document);
    other->setVLDLock(lockWithMove(true));
    other->setCloakGuidelines(true);
    other->setNameGraphic("kept apart");
    VLDAffineTrans held;
    held.setTransformStruct({2, 0, 0, 2, 0, 0});
    // The held transform is set on the source so that its arrival shows that loading goes beyond
    // the flags and bounds.
    other->setHoldGraphicTransform(held);

    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    // Unlike a copy, this fills a graphic that already exists, may be of another class than the
    // source, and also takes over the link to the document.
    graphic->loadWithVLDGraphic(*other);
    EXPECT_EQ(graphic->graphicDocument(), &document);
    // The lock is shared by address, as with copying, since it is const.
    EXPECT_EQ(graphic->vldLock().get(), other->vldLock().get());
    EXPECT_TRUE(graphic->cloakGuidelines());
    EXPECT_EQ(graphic->hiddenBounds(), other->hiddenBounds());
    EXPECT_TRUE(graphic->holdGraphicTransform());
    // The name is not a base attribute that conversions carry.
    EXPECT_FALSE(graphic->nameGraphic());
}

} // namespace
