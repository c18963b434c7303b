/*
 * Connects the drawing windows' strips to the application by two routes. Style, cursor and
 * pasteboard requests arrive as calls on one hooks object, which passes them to the shared style
 * panel or to static functions of the application delegate. Zooming travels by action name through
 * the router instead. The hooks object holds no state of its own.
 */
#include "app/VLDContextStripCommands.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuModes.h"
#include "panels/VLDStylePanel.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDShellActionRouter.h"
#include "window/VLDTouchBarHooks.h"

namespace {

// The strip's style changes go to the colour and style panel, which applies them to the selection of
// the main drawing with undo, as its own controls do.
class AppTouchBarHooks : public VLDTouchBarHooks {
public:
    void capStyle(unsigned code) override { panel().capStyleTouchBarAction(code); }
    void joinStyle(unsigned code) override { panel().joinStyleTouchBarAction(code); }
    void setFill(bool on) override { panel().setFill(on); }
    void setLine(bool on) override { panel().setLine(on); }
    void lineColor(const platform::Color& color) override {
        panel().lineColorWellAction(platform::Ref<const platform::Color>::retaining(&color), 0);
    }
    void fillColor(const platform::Color& color) override {
        panel().fillColorWellAction(platform::Ref<const platform::Color>::retaining(&color), 0);
    }
    void lineWidth(double points) override { panel().setLineWidthWithNumber(points); }
    void storeCursorSettings(const platform::PlistValue& stored) override {
        // Loading comes last because it is given no values and can only pick up what has been
        // stored before it.
        VLDAppDelegate::setCursorSettingsDefaultProperties(stored);
        VLDAppDelegate::recordAppState(stored, kCursorSettingsStateKey);
        VLDAppDelegate::loadCursorSettings();
    }
    bool pasteboardOffersNewDrawing() const override { return VLDAppDelegate::pasteboardOffersNewDrawing(); }

private:
    // Looked up on each call, so no reference to the panel is kept here.
    static VLDStylePanel& panel() { return VLDStylePanel::sharedPanelController(); }
};

} // namespace

void installContextStripCommands(VLDShellActionRouter& router, VLDAppDelegate& delegate) {
    // Static because the installed pointer is used after this function has returned.
    static AppTouchBarHooks hooks;
    installTouchBarHooks(&hooks);
    // The action holds the delegate by reference, so the delegate must outlive it.
    router.setAction("zoomGraphicAction:", [&delegate] { delegate.menus().modes().zoomGraphicAction(); });
}
