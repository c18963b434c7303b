/*
 * Gives panel tests a linked pair of panels, a full and a mini form, whose windows are plain
 * models in memory. TestPanelFamily installs a window factory and one fake screen, points the two
 * forms at each other and gives both the same origin. loadMini then takes the mini form through
 * loading, row building and layout, after which a test can read rows, slots and frames. The forms
 * know each other by plain pointers only; the family struct holds the references that keep both
 * alive.
 */
#pragma once

#include "PaletteWindowFake.h"
#include "PanelFakes.h"
#include "panels/VLDControlSet.h"
#include "panels/VLDGraphicPanel.h"
#include "platform/ScreenFakes.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Screen.h"

#include <array>
#include <memory>
#include <vector>

// A panel window as a model: its frame, and whether it shows.
class FrameworkWindow : public VLDPaletteWindow {
public:
    explicit FrameworkWindow(platform::Rect frame) : rect(frame) {}
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { shown = true; }
    void orderOut() override { shown = false; }
    platform::Rect rect;
    bool shown = false;
};

// A family of two forms: a full form 400 points high and a mini form of five control-set rows, 20 points
// high each, of the shadow family in a window 300 points high. Both are graphic panels.
class MiniTestPanel;
class FullTestPanel : public FakeSelectionPanel<VLDGraphicPanel> {
public:
    // Defined below MiniTestPanel, because turning mini into a VLDPanel pointer needs that class
    // complete.
    VLDPanel* otherController() const override;
    void registerForm() override { ++registrations; }
    void syncPanel() override { ++syncs; }
    std::string_view controllerClassName() const override { return "FullTestPanel"; }
    // Not owned, and null until TestPanelFamily links the forms; otherController returns null
    // until then.
    MiniTestPanel* mini = nullptr;
    int registrations = 0;
    int syncs = 0;
};

class MiniTestPanel : public FakeSelectionPanel<VLDGraphicPanel> {
public:
    static constexpr int kRows = 5;
    static constexpr double kRowHeight = 20;

    // The row views exist from construction on, since initControlSetArray hands out plain pointers
    // to them.
    MiniTestPanel() {
        for (auto& label : labels)
            label = platform::make<VLDLabelControlSet>(platform::makeRect(0, 0, 30, kRowHeight), "Row");
        for (auto& field : fields)
            field = platform::make<platform::View>(platform::makeRect(0, 0, 50, kRowHeight));
    }
    std::int32_t panelForm() const override { return kPanelFormMini; }
    std::int32_t panelPaletteTag() const override { return kShadowPalette; }
    VLDPanel* otherController() const override { return full; }
    void registerForm() override { ++registrations; }
    std::string_view controllerClassName() const override { return "MiniTestPanel"; }
    // The rows in slots 0 to 4, all included, dividers at 1, 2 and 3.
    void initControlSetArray() {
        // Row i gets tag kFirstRow + i and slot i, so the five rows carry tags 1000001 to 1000005.
        ControlSets sets;
        for (int i = 0; i < kRows; ++i) {
            auto set = platform::make<VLDTextControlSet>(labels[i].get(), kShadowPalette, kFirstRow + i,
                                                         fields[i].get());
            set->setIncludeControlSet(true);
            set->setPanelSlotControlSet(i);
            sets.push_back(set);
        }
        setControlSetArray(std::move(sets));
        setFurlDividerSlot(1);
        setRollupDividerSlot(2);
        setShortenDividerSlot(3);
    }
    // Valid only after initControlSetArray, with an index from 0 to kRows - 1; neither is checked.
    VLDControlSet& row(int index) const { return static_cast<VLDControlSet&>(*(*controlSetArray())[index]); }
    // Lists slots in array order, not sorted by slot, so a test sees which row sits where.
    std::vector<std::int64_t> slots() const {
        std::vector<std::int64_t> list;
        for (const auto& set : *controlSetArray())
            list.push_back(set->panelSlotControlSet());
        return list;
    }

    static constexpr std::int32_t kShadowPalette = 1000000;
    static constexpr std::int32_t kFirstRow = 1000001;
    FullTestPanel* full = nullptr;
    int registrations = 0;
    std::array<platform::Ref<VLDLabelControlSet>, kRows> labels;
    std::array<platform::Ref<platform::View>, kRows> fields;
};

inline VLDPanel* FullTestPanel::otherController() const {
    return mini;
}

// The two forms with windows the test controls: the full form's at (100, 300) 300 × 400, the mini form's
// 300 × 300; the screen is large enough for both.
struct TestPanelFamily {
    static constexpr double kFullHeight = 400;
    static constexpr double kMiniHeight = 300;

    TestPanelFamily() {
        // The factory compares the controller's address with the mini form's when it is called:
        // the mini form gets 300 points, anything else 400.
        PaletteWindowFake::on(palettes).maker =
            [this](VLDWindowController& controller) -> std::unique_ptr<VLDPaletteWindow> {
            const double height = &controller == mini.get() ? kMiniHeight : kFullHeight;
            auto window = std::make_unique<FrameworkWindow>(platform::makeRect(100, 300, 300, height));
            return window;
        };
        // The full form at (100, 300) reaches x 400 and y 700, well inside 1440 × 900.
        installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
        full->mini = mini.get();
        mini->full = full.get();
        full->setPanelOrigin({100, 300});
        mini->setPanelOrigin({100, 300});
    }
    // The visible frames are process-wide, so they are uninstalled here; the observers go while
    // both forms still live.
    ~TestPanelFamily() {
        platform::installVisibleFramesHooks(nullptr);
        full->removeObservers();
        mini->removeObservers();
    }
    // The mini form loaded with its rows laid out, showing.
    void loadMini() {
        // The order matters: the rows must exist before they are positioned, and window()
        // dereferences a window that loadWindow has to have made.
        mini->loadWindow();
        mini->initControlSetArray();
        mini->repositionControlSet();
        window(*mini).shown = true;
    }
    // The cast holds because the factory above makes nothing but FrameworkWindow. The panel must
    // have its window already.
    static FrameworkWindow& window(const VLDPanel& panel) {
        return static_cast<FrameworkWindow&>(*panel.window());
    }

    // Declared before the forms, so it is destroyed after them.
    VLDToolPalettes palettes;
    platform::Ref<FullTestPanel> full = platform::make<FullTestPanel>();
    platform::Ref<MiniTestPanel> mini = platform::make<MiniTestPanel>();
};
