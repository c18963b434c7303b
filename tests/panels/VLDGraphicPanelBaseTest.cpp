/*
 * Exercises the graphic panel base through fake panels, documents and a small value store: which
 * selected graphics it works on, how its two apply calls can be undone, and when a change notice
 * leads to a refresh. The apply calls reach a graphic's value through accessor functions handed in
 * by the caller, so the tests pass functions that read and write the store's map. Undo and redo
 * change the store through those functions too.
 */
#include "PanelFrameworkFixtures.h"

#include "document/DocumentFakes.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "model/VLDGraphic.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <map>

using platform::Ref;

namespace {

// A value with one parameter, kept beside the graphics by the test's accessors.
class Setting : public platform::Object {
public:
    explicit Setting(Ref<const platform::Object> parameter) : parameter(std::move(parameter)) {}
    Ref<const platform::Object> parameter;
};

// Holds the property a panel edits, one value per graphic, keyed by the graphic's address. The
// accessors capture this store, so it has to stay in place while they can still be called. Reading
// an unseen graphic through the map inserts null, and parameterOf dereferences the entry, so a
// test stores a Setting first.
struct SettingStore {
    std::map<const VLDGraphic*, Ref<const platform::Object>> values;
    std::function<void()> whileSetting;

    VLDGraphicPanel::ParameterAccessors parameterAccessors() {
        return {
            [this](VLDGraphic& g) { return values[&g]; },
            [this](VLDGraphic& g, const Ref<const platform::Object>& v) { values[&g] = v; },
            [](const platform::Object& v) { return static_cast<const Setting&>(v).parameter; },
            [](const platform::Object&, const Ref<const platform::Object>& p) -> Ref<const platform::Object> {
                // The old value is ignored because a Setting has nothing besides its parameter to
                // carry over. The result is a new object, which a test can tell from the old one
                // by address.
                return platform::make<Setting>(p);
            }};
    }
    VLDGraphicPanel::CopiedValueAccessors copiedAccessors() {
        return {[this](VLDGraphic& g) { return values[&g]; },
                [this](VLDGraphic& g, const Ref<const platform::Object>& v) {
                    // Runs before the write, so the hook sees the document's state at the moment
                    // apply, undo or redo sets the value.
                    if (whileSetting)
                        whileSetting();
                    values[&g] = v;
                },
                [](const platform::Object& v) -> Ref<const platform::Object> {
                    return platform::make<Setting>(static_cast<const Setting&>(v).parameter);
                }};
    }
    const platform::Object* parameterOf(const VLDGraphic& g) {
        return static_cast<const Setting&>(*values[&g]).parameter.get();
    }
};

// The graphic gets the document's plain address, so tests declare the document first and it is
// destroyed last.
Ref<VLDGraphic> graphicIn(FakeDocument& doc) {
    Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    graphic->setGraphicDocument(&doc);
    return graphic;
}

TEST(VLDGraphicPanelBase, OnlyAcceptedGraphicsInSelectionOrderTheFirstLeads) {
    class EvenPanel : public FakeSelectionPanel<VLDGraphicPanel> {
    public:
        bool panelAccepts(const VLDGraphic& graphic) const override { return graphic.graphicTag() % 2 == 0; }
    };
    Ref<EvenPanel> panel = platform::make<EvenPanel>();
    std::vector<Ref<VLDGraphic>> graphics;
    // Tags 3 and 7 are refused; 4, 2 and 8 stay in that order, which also shows that the result is
    // not sorted by tag.
    for (std::uint32_t tag : {3u, 4u, 7u, 2u, 8u}) {
        graphics.push_back(platform::make<VLDGraphic>());
        graphics.back()->setGraphicTag(tag);
    }
    panel->selection = {graphics.begin(), graphics.end()};
    std::vector<std::uint32_t> kept;
    for (const Ref<VLDGraphic>& graphic : panel->graphicsForProcessing())
        kept.push_back(graphic->graphicTag());
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{4, 2, 8}));
    EXPECT_EQ(panel->leadGraphic()->graphicTag(), 4u);
}

TEST(VLDGraphicPanelBase, AParameterChangeUndoesToTheOldParameterAndRedoes) {
    FakeDocument doc;
    Ref<FullTestPanel> panel = platform::make<FullTestPanel>();
    Ref<VLDGraphic> graphic = graphicIn(doc);
    SettingStore store;
    const Ref<platform::Object> oldParameter = platform::make<platform::Object>();
    const Ref<platform::Object> newParameter = platform::make<platform::Object>();
    // Held here so that the old object stays alive and the new value cannot reuse its address,
    // which the address comparison below relies on.
    const Ref<const platform::Object> before = platform::make<Setting>(oldParameter);
    store.values[graphic.get()] = before;

    panel->applyParameter(newParameter, graphic, store.parameterAccessors());
    EXPECT_EQ(store.parameterOf(*graphic), newParameter.get());
    EXPECT_NE(store.values[graphic.get()].get(), before.get()) << "the graphic gets a new value object";
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(store.parameterOf(*graphic), oldParameter.get());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(store.parameterOf(*graphic), newParameter.get());
}

TEST(VLDGraphicPanelBase, UndoOfAnAppliedCopyRunsWithGridSnappingOff) {
    FakeDocument doc;
    Ref<FullTestPanel> panel = platform::make<FullTestPanel>();
    Ref<VLDGraphic> graphic = graphicIn(doc);
    SettingStore store;
    store.values[graphic.get()] = platform::make<Setting>(platform::make<platform::Object>());
    doc.grid.gridOn = true;

    std::vector<bool> snapWhileSetting;
    store.whileSetting = [&] { snapWhileSetting.push_back(doc.grid.gridOn); };
    panel->applyObject(platform::make<Setting>(platform::make<platform::Object>()), graphic,
                       store.copiedAccessors());
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(snapWhileSetting, (std::vector<bool>{true, false, false}))
        << "the apply itself keeps snapping; its undo and redo do not";
    EXPECT_TRUE(doc.grid.gridOn) << "the flags come back afterwards";
}

// Notifications count only from the inspected drawing, while its window lets attributes sync.
TEST(VLDGraphicPanelBase, ChangeNotificationsQueueARefreshOnlyFromTheInspectedDrawing) {
    FakeLayerAppHooks layerHooks;
    FakeDocumentAppHooks services;
    TestPanelFamily family;
    FullTestPanel& panel = *family.full;
    ASSERT_TRUE(panel.loadWindow());
    // Runs any refresh queued by loading the window, so that it cannot be counted in the first
    // case.
    flushDeferredPanelSync();
    const Ref<VLDDocument> inspected = documentWithLayers({});
    const Ref<VLDDocument> other = documentWithLayers({});
    panel.setInspectingDocument(inspected.get());
    auto& window = static_cast<FakeDocumentWindow&>(*inspected->documentWindow());

    struct Case {
        const char* name;
        bool otherDrawing;
        bool holdOff;
        int refreshes;
    };
    const Case cases[] = {
        {"inspected drawing", false, false, 1},
        {"window holds off attributes", false, true, 0},
        {"another drawing", true, false, 0},
    };
    for (const Case& c : cases) {
        window.controller.attributesHoldOff = c.holdOff;
        panel.syncs = 0;
        panel.graphicChanged((c.otherDrawing ? other : inspected)->documentObject());
        // A refresh is queued rather than run at once, so the count is read after the flush.
        flushDeferredPanelSync();
        EXPECT_EQ(panel.syncs, c.refreshes) << c.name;
    }
    // The drawings are locals released before the panel family, so the panel lets go of its
    // drawing first.
    panel.setInspectingDocument(nullptr);
}

} // namespace
