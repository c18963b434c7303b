// The Fillet… and Chamfer… sheet without its window: where each sheet starts, how the radius field reads,
// and that OK applies the setting to the selection.

#include "app/VLDFilletPanel.h"
#include "canvas/CanvasFakes.h"

#include "attributes/VLDFillet.h"
#include "document/VLDLayer.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"

#include "platform/Sound.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

Ref<const VLDFillet> setting(int type, double radius, bool circles) {
    const Ref<VLDMutableFillet> fillet = platform::make<VLDMutableFillet>();
    fillet->setFilletType(type);
    fillet->setRadiusFillet(radius);
    fillet->setAddCircles(circles);
    return VLDFillet::withFillet(*fillet);
}

// A sheet view that hands the panel a typed radius.
struct TypedRadius : VLDFilletView {
    void showSheet() override { ++shown; }
    void closeSheet() override { ++closed; }
    void sheetChanged() override {}
    std::string radiusText() override { return typed; }
    std::string typed;
    int shown = 0;
    int closed = 0;
};

// The recent-fillets menu as lists the test fills and reads.
class ListedRecentFillets final : public VLDFilletSheetHooks {
public:
    ListedRecentFillets(const std::vector<Ref<const VLDFillet>>& history,
                        std::vector<Ref<const VLDFillet>>& remembered)
        : listed(history), kept(remembered) {}
    std::vector<Ref<const VLDFillet>> history() const override { return listed; }
    bool frozen() const override { return false; }
    void remember(const VLDFillet& fillet) override { kept.push_back(VLDFillet::withFillet(fillet)); }

private:
    const std::vector<Ref<const VLDFillet>>& listed;
    std::vector<Ref<const VLDFillet>>& kept;
};

struct FilletSheetFixture : CanvasFixture {
    FilletSheetFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive)}) {
        registerShapeGraphicClasses();
        document->insertGraphic(across, 0);
        document->insertGraphic(down, 1);
        edit();
        view->selectGraphics({across, down});
        panel.setView(&sheet);
    }
    VLDLayer& layer() const { return *document->activeLayer(); }
    Ref<VLDGraphic> across = VLDLine::defaultLine({0, 0}, {100, 0});
    Ref<VLDGraphic> down = VLDLine::defaultLine({100, 0}, {100, 100});
    std::vector<Ref<const VLDFillet>> history;
    std::vector<Ref<const VLDFillet>> remembered;
    VLDFilletPanel panel{*view, std::make_unique<ListedRecentFillets>(history, remembered)};
    TypedRadius sheet;
};

} // namespace

// The remembered settings live for the whole run, so the steps run in one test, in order.
TEST(VLDFilletPanel, SheetsStartFromTheRememberedSettingsAndOKApplies) {
    // Another test of the program may have run a sheet already.
    VLDFilletPanel::forgetRunState();
    {
        // The first fillet sheet starts from the history's first fillet.
        FilletSheetFixture f;
        f.history = {setting(kFilletTypeChamfer, 3, false), setting(kFilletTypeFillet, 7, true)};
        ASSERT_TRUE(f.panel.runFilletSheet());
        EXPECT_EQ(f.sheet.shown, 1);
        EXPECT_EQ(f.panel.setting()->radiusFillet(), 7.0f);
        EXPECT_EQ(f.panel.state().okTitle, "Fillet");
        EXPECT_EQ(f.panel.state().label, "Radius: ");
        EXPECT_TRUE(f.panel.state().addCirclesEnabled);

        // Typing nothing readable, or the same radius, keeps the setting; a new radius in the layer's units
        // replaces it; the scale's change rewrites the field, the radius in points staying.
        // 7 points are 0.246944 cm.
        for (const char* typed : {"", "nonsense", "0.24694"}) {
            f.sheet.typed = typed;
            f.panel.radiusFilletTextFieldAction();
            EXPECT_EQ(f.panel.setting()->radiusFillet(), 7.0f) << typed;
        }
        f.sheet.typed = "1 cm";
        f.panel.radiusFilletTextFieldAction();
        EXPECT_NEAR(f.panel.setting()->radiusFillet(), 72 / 2.54, 1e-3);

        // A change of the drawing's units while the sheet is up writes the same radius in the new ones.
        const std::string inCentimetres = f.panel.state().radius;
        const Ref<VLDScale> millimetres = f.layer().vldScale()->copy();
        millimetres->setUnits(VLDUnits::unitsFromIndex(VLDUnits::kMillimeters));
        f.layer().setWithoutUndoVLDScale(millimetres);
        EXPECT_EQ(f.panel.state().radius, "10.0") << "was " << inCentimetres;
        EXPECT_NEAR(f.panel.setting()->radiusFillet(), 72 / 2.54, 1e-3);

        f.panel.addToMenuFilletAction();
        f.panel.okFilletAction();
        EXPECT_EQ(f.sheet.closed, 1);
        ASSERT_EQ(f.remembered.size(), 1u) << "added to the recent fillets";
        EXPECT_EQ(f.layer().layerGraphics().size(), 2u) << "the two lines joined, with a circle under them";
        EXPECT_EQ(f.view->selectedGraphics().size(), 1u);
    }
    {
        // The chamfer sheet after a fillet: no chamfer yet, so the fillet turned into one, circles off.
        FilletSheetFixture f;
        ASSERT_TRUE(f.panel.runChamferSheet());
        EXPECT_EQ(f.panel.setting()->filletType(), kFilletTypeChamfer);
        EXPECT_NEAR(f.panel.setting()->radiusFillet(), 72 / 2.54, 1e-3);
        EXPECT_FALSE(f.panel.setting()->addCircles());
        EXPECT_EQ(f.panel.state().label, "Length: ");
        EXPECT_FALSE(f.panel.state().addCirclesEnabled);
        f.sheet.typed = "2 cm";
        f.panel.radiusFilletTextFieldAction();
        f.panel.cancelFilletAction();
        EXPECT_EQ(f.layer().layerGraphics().size(), 2u) << "Cancel changes nothing";
    }
    {
        // Back to the fillet and on to the chamfer again: each starts from the last of its own type.
        FilletSheetFixture f;
        ASSERT_TRUE(f.panel.runFilletSheet());
        EXPECT_EQ(f.panel.setting()->filletType(), kFilletTypeFillet);
        EXPECT_NEAR(f.panel.setting()->radiusFillet(), 72 / 2.54, 1e-3);
        ASSERT_TRUE(f.panel.runChamferSheet());
        EXPECT_NEAR(f.panel.setting()->radiusFillet(), 2 * 72 / 2.54, 1e-3) << "the last chamfer";
    }
    {
        FilletSheetFixture f;
        f.view->clearSelection();
        platform::Sound::resetBeepCount();
        EXPECT_FALSE(f.panel.runChamferSheet()) << "nothing to chamfer";
        EXPECT_EQ(platform::Sound::beepCount(), 1);
        EXPECT_EQ(f.sheet.shown, 0);
    }
}
