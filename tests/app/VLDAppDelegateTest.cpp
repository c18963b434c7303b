/*
 * Checks that functions of the lower layers reach the window and panel code through the hooks the
 * application delegate installs. Each test puts a small fake at the far end, calls the lower
 * function and compares its answer. The hooks hold pointers to objects local to a test, so a test
 * that installs one takes it out again before it returns. No run loop is run: an armed timer is
 * counted, not fired.
 */
#include "app/VLDAppDelegate.h"

#include "app/MainWindowDocumentControllerHooks.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "document/VLDDocumentController.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDMainWindowFullScreen.h"
#include "panels/SharedPanelVisibleHooks.h"
#include "panels/VLDGradientInspectingTransitions.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDPanel.h"

#include "platform/Clock.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <optional>

using platform::PlistValue;
using platform::Ref;

namespace {

// A drawing window's controller; no window when the mask is empty.
class FakeFullScreenController : public VLDDocumentController {
public:
    explicit FakeFullScreenController(std::optional<std::uint64_t> mask) : mask(mask) {}

protected:
    // An empty mask stands for a missing window, which keeps it apart from a window whose mask is
    // 0.
    bool hasWindow() const override { return mask.has_value(); }
    std::uint64_t windowStyleMask() const override { return mask.value_or(0); }

private:
    std::optional<std::uint64_t> mask;
};

// A page info panel inspecting a document: its check arms a redraw timer on its own loop.
class InspectingPageInfo : public VLDPInfoPanel {
public:
    using VLDPInfoPanel::VLDPInfoPanel;
    // Says hidden throughout; the visibility that the flush goes by comes from the framework hook
    // set in the test.
    bool isPanelVisible() const override { return false; }
    void orderFrontPanel() override {}
    void closePanel() override {}

protected:
    bool isInspectingDocument() const override { return true; }
    void callDrawPageView() override {}
};

class VLDAppDelegateHooks : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, and the installed hooks stay for all of them.
    static void SetUpTestSuite() { VLDAppDelegate::installLowerLayerHooks(); }
};

} // namespace

// The bit tested has to be the full screen one: the last case sets its two neighbours and the low
// four bits but not the bit itself, and must answer no.
TEST_F(VLDAppDelegateHooks, FullScreenIsAskedOfTheMainDrawingWindow) {
    struct Case {
        const char* name;
        bool hasMainWindow;
        std::optional<std::uint64_t> mask;
        bool expected;
    };
    const std::uint64_t fullScreen = VLDDocumentController::kFullScreenWindowMask;
    const Case cases[] = {
        {"no main window or not a drawing window", false, std::nullopt, false},
        {"a controller without a window", true, std::nullopt, false},
        {"a window in full screen", true, fullScreen | 0xF, true},
        {"a window with other style bits", true, 0xF | (fullScreen << 1) | (fullScreen >> 1), false},
    };
    struct WindowLayer final : MainWindowDocumentControllerHooks {
        VLDDocumentController* mainWindowDocumentController() const override { return main; }
        VLDDocumentController* main = nullptr;
    } windowLayer;
    installMainWindowDocumentControllerHooks(&windowLayer);
    for (const Case& c : cases) {
        // Lives for one pass, and main is set anew in the next pass before it is asked again.
        FakeFullScreenController controller(c.mask);
        windowLayer.main = c.hasMainWindow ? &controller : nullptr;
        EXPECT_EQ(mainWindowIsFullScreen(), c.expected) << c.name;
    }
    installMainWindowDocumentControllerHooks(nullptr);
    EXPECT_FALSE(mainWindowIsFullScreen()) << "before the window layer installs its source";
}

TEST_F(VLDAppDelegateHooks, FlushesEndWithThePageInfoCheckOnceAPanelIsInstalled) {
    // Must return without a panel or a visibility source in place.
    flushDeferredPanelSync(); // nothing installed: nothing to check

    platform::RunLoop loop;
    loop.setClock(platform::make<platform::TestClock>(1000));
    InspectingPageInfo pageInfo(loop);
    VLDPInfoPanel::setSharedPanelController(&pageInfo);
    struct Framework final : SharedPanelVisibleHooks {
        bool sharedPanelVisible() const override { return visible; }
        bool visible = false;
    } framework;
    installSharedPanelVisibleHooks(&framework);
    // Hidden comes first: the loop never runs, so a timer armed by the visible pass would still be
    // counted in a hidden pass after it.
    for (const bool visible : {false, true}) {
        framework.visible = visible;
        // Marks the page view for redrawing before each flush, so that visibility is the one thing
        // that differs between the passes.
        pageInfo.setNeedsDrawPageView();
        flushDeferredPanelSync();
        EXPECT_EQ(loop.timerCount(), visible ? 1u : 0u) << (visible ? "visible" : "hidden");
    }
    // The framework and the panel are locals, so both pointers are cleared before they go out of
    // scope.
    installSharedPanelVisibleHooks(nullptr);
    VLDPInfoPanel::setSharedPanelController(nullptr);
}

// Covers two links from gradients to other code: the transition last inspected in the panel, and
// the PDF function read from a property list.
TEST_F(VLDAppDelegateHooks, GradientsAskTheGradientPanelAndReadPDFFunctions) {
    Ref<VLDMutableGradientFill> twin =
        VLDMutableGradientFill::withGradientFill(VLDGradientFill(), kGradientShade);
    twin->setIntermediateColorsAndTransitions(
        {{platform::Color::gray(), platform::Color::white()}, {0.2, 0.7}});
    Ref<const VLDGradientFill> gradient = VLDGradientFill::withGradientFill(*twin);
    // Index 1 of the transitions 0.2 and 0.7, hence the 0.7 expected next.
    recordInspectingTransition(1, gradient);
    EXPECT_EQ(gradient->inspectingTransitionValue(), 0.7);

    // The number of outputs is stored as text, and the read function must give it back as the
    // number 3.
    const PlistValue stored = PlistValue::dictionary(
        {{"FunctionPDFShade",
          PlistValue::dictionary({{"PDFFunctionClass", PlistValue::string("VLDPDFFunction")},
                                  {"NumberOutputs", PlistValue::string("3")}})}});
    Ref<const VLDGradientFill> read = VLDGradientFill::withImmutablePropertyList(stored);
    ASSERT_TRUE(read->pdfFunction());
    EXPECT_EQ(read->pdfFunction()->numberOutputValues(), 3u);
}
