/*
 * Replaces the shared font panel with one that needs no window, so a test can act as the user and
 * read back what the panel was told. FakeFontPanelScope installs itself as the hooks, and its
 * makeFontPanel supplies the FakeFontPanel that panel() then reaches through the shared accessor.
 */
#pragma once

#include "platform/FontPanel.h"
#include "platform/FontPanelHooks.h"

#include <memory>
#include <vector>

// A font panel the test picks fonts in; what it was given to show and its accessory are kept.
class FakeFontPanel : public platform::FontPanel {
public:
    void orderFront() override { visible = true; }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    platform::Point frameOrigin() const override { return origin; }
    void setFrameOrigin(platform::Point value) override { origin = value; }

    // Enters through the base class's own handler, so the code under test sees the pick as if a
    // user had made it.
    void pick(const platform::Ref<const platform::Font>& font) { userPickedFont(font); }
    void switchEffect(platform::FontPanelEffect effect, bool on) { userChangedEffect(effect, on); }

    bool visible = false;
    platform::Point origin;
    int accessoriesShown = 0;
    std::vector<platform::Ref<const platform::Font>> shown;

protected:
    void showAccessory(platform::FontPanelAccessory* accessory, platform::FontPanelAccessory*) override {
        // A null accessory is not counted, so taking one away leaves the count as it was.
        accessoriesShown += accessory ? 1 : 0;
    }
    void showFont(const platform::Font& font) override {
        // The font arrives as a plain reference; retaining it keeps the entry valid after the
        // call.
        shown.push_back(platform::Ref<const platform::Font>::retaining(&font));
    }
    void showEffects(bool, bool, bool) override {}
};

// Makes the shared font panel a fake for the scope.
class FakeFontPanelScope : platform::FontPanelHooks {
public:
    FakeFontPanelScope() { platform::installFontPanelHooks(this); }
    ~FakeFontPanelScope() override { platform::installFontPanelHooks(nullptr); }
    // The hooks hold this object's address, and a copy's destructor would uninstall them while the
    // first scope was still alive.
    FakeFontPanelScope(const FakeFontPanelScope&) = delete;
    FakeFontPanelScope& operator=(const FakeFontPanelScope&) = delete;
    std::unique_ptr<platform::FontPanel> makeFontPanel() override {
        return std::make_unique<FakeFontPanel>();
    }
    FakeFontPanel& panel() const {
        // The cast holds only for a shared panel that makeFontPanel above created.
        return static_cast<FakeFontPanel&>(*platform::FontPanel::sharedFontPanel());
    }
};
