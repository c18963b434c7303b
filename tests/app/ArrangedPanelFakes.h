/*
 * Keeps panels and their windows in memory, so that arranging them can be tested without a window
 * system. FakeArrangedPanels holds a full and a mini panel for each index together with the form
 * in use, and panel() picks between the two by that form. A panel stores the origin and height it
 * is given and puts them on its window when showWindow first loads it. The counters and public
 * fields let a test see what was called and set up states directly.
 */
#pragma once

#include "WindowServerFake.h"

#include "app/VLDPanelArrangement.h"

#include <array>
#include <map>
#include <memory>

// A panel whose window is a fake ordered window; showing loads it. Heights are those of a 300-point
// panel, rolled when less.
class FakeArrangedPanel : public VLDArrangedPanel {
public:
    static constexpr double kFullHeight = 300;

    FakeArrangedPanel(std::int64_t number, std::int32_t form)
        : window("panel", VLDOrderedWindow::Kind::palette, number, platform::Rect{0, 0, 100, kFullHeight}),
          form(form) {
        window.visible = false;
    }

    bool exists() const override { return made; }
    bool windowHasLoaded() const override { return loaded; }
    bool isVisible() const override { return loaded && window.visible; }
    platform::Point frameOrigin() const override { return window.windowFrame.origin; }
    // Stored for the first showWindow; the window itself stays where it is. moveFrameOrigin moves
    // it at once.
    void setPanelOrigin(platform::Point origin) override { remembered = origin; }
    // Zero stands for a panel at full height: a window rolled to 20 answers 20, one of 300 answers
    // 0.
    double grabPanelHeight() const override {
        return window.windowFrame.size.height < kFullHeight ? window.windowFrame.size.height : 0;
    }
    void setPanelHeight(double height) override { rememberedHeight = height; }
    std::int64_t panelTabSelection() const override { return tab; }
    void setPanelTabSelection(std::int64_t index) override { tab = index; }
    std::int32_t panelForm() const override { return form; }
    // Counts the call and runs the hook; the form field does not change unless the hook changes
    // it.
    void changeForm() override {
        ++formChanges;
        if (onChangeForm)
            onChangeForm();
    }
    void showWindow() override {
        // The stored origin and height are applied on this first load and not on later shows, so a
        // window moved since then stays put. A stored height of 0 leaves the full height.
        if (!loaded) {
            loaded = made = true;
            window.windowFrame.origin = remembered;
            if (rememberedHeight > 0)
                window.windowFrame.size.height = rememberedHeight;
        }
        window.visible = true;
        ++shows;
    }
    // Loads without applying the stored origin and height, and a later showWindow skips them too,
    // since the panel then counts as loaded.
    void loadWindow() override { loaded = made = true; }
    void close() override { window.visible = false; }
    void rollupWithHeight(double height) override { window.windowFrame.size.height = height; }
    void moveFrameOrigin(platform::Point origin) override { window.windowFrame.origin = origin; }
    // Null until loaded. The cast is needed because the method is const while its caller gets a
    // window it may change.
    VLDOrderedWindow* orderedWindow() const override {
        return loaded ? const_cast<FakeOrderedWindow*>(&window) : nullptr;
    }

    FakeOrderedWindow window;
    std::int32_t form;
    bool loaded = false;
    bool made = true;
    platform::Point remembered;
    double rememberedHeight = 0;
    std::int64_t tab = 0;
    int shows = 0;
    int formChanges = 0;
    std::function<void()> onChangeForm;
};

// Every panel of the record, built; the panels with two forms have a mini twin.
class FakeArrangedPanels : public VLDArrangedPanels {
public:
    FakeArrangedPanels() {
        for (int i = 0; i < VLDPanelStates::kPanelCount; ++i) {
            // Window numbers run from 100 for full panels and from 200 for mini ones, so they stay
            // distinct for up to 100 panels.
            full[i] = std::make_unique<FakeArrangedPanel>(100 + i, VLDPanel::kPanelFormFull);
            mini[i] = std::make_unique<FakeArrangedPanel>(200 + i, VLDPanel::kPanelFormMini);
            forms[i] = VLDPanel::kPanelFormFull;
        }
        // The system panels exist only once made.
        for (Panel system : {VLDPanelStates::kFontPanel, VLDPanelStates::kColorPanel,
                             VLDPanelStates::kSpellingPanel})
            full[system]->made = false;
    }
    // The form must be full or mini here: for another value panel() gives null, which this
    // dereferences.
    FakeArrangedPanel& live(Panel which) { return *static_cast<FakeArrangedPanel*>(panel(which)); }
    FakeArrangedPanel& fullPanel(Panel which) { return *full[which]; }
    FakeArrangedPanel& miniPanel(Panel which) { return *mini[which]; }

    VLDArrangedPanel* panel(Panel which) override {
        if (forms[which] == VLDPanel::kPanelFormMini)
            return mini[which].get();
        return forms[which] == VLDPanel::kPanelFormFull ? full[which].get() : nullptr;
    }
    std::int32_t form(Panel which) const override { return forms[which]; }
    void setForm(Panel which, std::int32_t form) override { forms[which] = form; }
    // The shadow panel answers with its full panel whatever form is set; the others follow their
    // form.
    VLDArrangedPanel* tabPanelAtLaunch(Panel which) override {
        return which == VLDPanelStates::kShadowPanel ? full[which].get() : panel(which);
    }
    void setupFontPanel() override { ++fontSetups; }
    void syncFontPanel() override {}

    std::array<std::unique_ptr<FakeArrangedPanel>, VLDPanelStates::kPanelCount> full, mini;
    std::array<std::int32_t, VLDPanelStates::kPanelCount> forms;
    int fontSetups = 0;
};
