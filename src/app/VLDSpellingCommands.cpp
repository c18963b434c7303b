#include "app/VLDSpellingCommands.h"

#include "app/VLDAppSettings.h"
#include "preferences/VLDShellActionRouter.h"

VLDSpellingCommands::VLDSpellingCommands(VLDAppSettings& settings, Hooks hooks)
    : settings(settings), hooks(std::move(hooks)) {}

void VLDSpellingCommands::prepareMenus() const {
    if (hooks.prepareTextSpellingMenus)
        hooks.prepareTextSpellingMenus();
}

void VLDSpellingCommands::showSpellingPanel() {
    Panel* panel = hooks.spellingPanel ? hooks.spellingPanel() : nullptr;
    if (showing) {
        showing = false;
        if (panel) {
            panel->observe({}, {});
            panel->close();
        }
    } else if (panel) {
        showing = true;
        panel->makeKeyAndOrderFront();
        panel->observe([this] { spellPanelDidResize(); }, [this] { spellPanelWillClose(); });
        spellPanelDidResize();
    }
    prepareMenus();
}

void VLDSpellingCommands::spellPanelWillClose() {
    showing = false;
    if (Panel* panel = hooks.spellingPanel ? hooks.spellingPanel() : nullptr)
        panel->observe({}, {});
    prepareMenus();
}

std::optional<VLDSpellingCommands::BandLayout>
VLDSpellingCommands::layoutForBand(const platform::Rect& panel, const platform::Rect& content,
                                   const platform::Rect& accessory) {
    if (panel.size.height - content.size.height >= kAccessoryBandHeight)
        return std::nullopt;
    return BandLayout{
        {{content.origin.x, kAccessoryBandHeight},
         {content.size.width, content.size.height - kAccessoryBandHeight}},
        {{content.size.width / 2 - accessory.size.width / 2, 0}, accessory.size},
    };
}

void VLDSpellingCommands::spellPanelDidResize() {
    Panel* panel = hooks.spellingPanel ? hooks.spellingPanel() : nullptr;
    if (!panel)
        return;
    if (const std::optional<BandLayout> layout =
            layoutForBand(panel->frame(), panel->contentFrame(), panel->accessoryFrame())) {
        panel->setContentFrame(layout->content);
        panel->setAccessoryFrame(layout->accessory);
    }
}

void VLDSpellingCommands::queueSwitchesPanelSync() const {
    if (!hooks.enqueueSync || !hooks.switchesPanel)
        return;
    if (VLDDeferredSyncTarget* target = hooks.switchesPanel())
        hooks.enqueueSync(target);
}

void VLDSpellingCommands::toggleContinuousSpellChecking() {
    settings.checkSpellingAsYouType = !settings.checkSpellingAsYouType;
    queueSwitchesPanelSync();
    if (hooks.switchesChanged)
        hooks.switchesChanged();
    prepareMenus();
    if (hooks.flushSync)
        hooks.flushSync();
}

void VLDSpellingCommands::toggleGrammarCheckingAction() {
    settings.checkGrammar = !settings.checkGrammar;
    if (hooks.switchesChanged)
        hooks.switchesChanged();
    prepareMenus();
    queueSwitchesPanelSync();
}

void installSpellingCommands(VLDShellActionRouter& router, VLDSpellingCommands& commands) {
    for (const char* action : {"showSpellingPanel:", "toggleSpellingPanel:"})
        router.setAction(action, [&commands] { commands.showSpellingPanel(); });
    router.setAction("toggleGrammarCheckingAction:", [&commands] { commands.toggleGrammarCheckingAction(); });
}
