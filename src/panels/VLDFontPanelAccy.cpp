#include "panels/VLDFontPanelAccy.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FontCommands.h"
#include "document/VLDDocument.h"
#include "panels/VLDPanel.h"
#include "window/VLDRulerView.h"

#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/ViewPort.h"

#include <algorithm>

using platform::Ref;

namespace {

VLDFontPanelAccy::AccessoryMaker& accessoryMaker() {
    static VLDFontPanelAccy::AccessoryMaker maker;
    return maker;
}

} // namespace

VLDFontPanelAccy& VLDFontPanelAccy::sharedFontPanelAccyView() {
    static VLDFontPanelAccy accessory;
    return accessory;
}

void VLDFontPanelAccy::setAccessoryMaker(AccessoryMaker maker) {
    accessoryMaker() = std::move(maker);
}

void VLDFontPanelAccy::setupFontPanel() {
    // A panel that holds the accessory was set up; a panel made again is set up again.
    platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel || panel->accessory())
        return;
    if (const AccessoryMaker& maker = accessoryMaker())
        panel->setAccessory(maker(*this));
    buildRecentFontPopupWithFont(nullptr);
    syncPanel();
}

void VLDFontPanelAccy::toggleFontPanel() {
    platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel)
        return;
    if (panel->isVisible()) {
        panel->close();
        return;
    }
    setupFontPanel();
    panel->setAction(&VLDFontPanelAccy::changeFont);
    panel->orderFront();
    syncPanel();
}

void VLDFontPanelAccy::buildRecentFontPopupWithFont(const Ref<const platform::Font>& font) {
    state.families = platform::FontManager::availableFontFamilies();
    std::string family = font ? font->familyName() : std::string();
    if (family.empty())
        if (const platform::FontPanel* panel = platform::FontPanel::sharedFontPanel())
            family = panel->panelFont()->familyName();
    state.selectedFamily = family;
    ++state.generation;
    if (stateChanged)
        stateChanged();
}

std::vector<std::string>
VLDFontPanelAccy::alphabeticalFontFamiliesWithFont(const Ref<const platform::Font>& font) const {
    std::vector<std::string> installed = platform::FontManager::availableFontFamilies();
    std::sort(installed.begin(), installed.end());
    installed.erase(std::unique(installed.begin(), installed.end()), installed.end());
    const auto isInstalled = [&installed](const std::string& family) {
        return std::binary_search(installed.begin(), installed.end(), family);
    };
    std::vector<std::string> families;
    if (font && isInstalled(font->familyName()))
        families.push_back(font->familyName());
    for (const std::string& favorite : favorites)
        if (isInstalled(favorite) && std::find(families.begin(), families.end(), favorite) == families.end())
            families.push_back(favorite);
    const std::size_t leading = families.size();
    for (const std::string& family : installed)
        if (std::find(families.begin(), families.begin() + static_cast<std::ptrdiff_t>(leading), family) ==
            families.begin() + static_cast<std::ptrdiff_t>(leading))
            families.push_back(family);
    return families;
}

std::vector<std::string> VLDFontPanelAccy::favoritesWithFont(const platform::Font& font) {
    const std::string& family = font.familyName();
    if (family.empty())
        return favorites;
    if (const auto found = std::find(favorites.begin(), favorites.end(), family); found != favorites.end())
        favorites.erase(found);
    else if (favorites.size() >= kMaxFavorites)
        favorites.pop_back();
    favorites.insert(favorites.begin(), family);
    return favorites;
}

platform::Responder* VLDFontPanelAccy::mainFirstResponder() {
    VLDDocument* document = VLDPanel::mainWindowDocument();
    auto* view = document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
    const platform::ViewPort* port = view ? view->viewPort() : nullptr;
    return port ? port->firstResponder() : nullptr;
}

namespace {

// The drawing view of the main window, which takes the fonts no ruler label takes.
VLDDocumentView* mainDocumentView() {
    VLDDocument* document = VLDPanel::mainWindowDocument();
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

} // namespace

void VLDFontPanelAccy::recentFontButtonAction(std::string_view family) {
    if (auto* label = dynamic_cast<VLDFontKeyRulerText*>(mainFirstResponder()))
        label->changeFontFamily(std::string(family));
    else if (VLDDocumentView* view = mainDocumentView())
        FontCommands(*view).changeFontFamily(std::string(family));
    state.selectedFamily = std::string(family);
}

void VLDFontPanelAccy::changeFont(platform::FontPanel& sender) {
    if (auto* label = dynamic_cast<VLDFontKeyRulerText*>(mainFirstResponder()))
        label->changeFont(sender);
    else if (VLDDocumentView* view = mainDocumentView())
        FontCommands(*view).changeFont(sender);
}

void VLDFontPanelAccy::syncPanel() {
    const platform::FontPanel* panel = platform::FontPanel::sharedFontPanel();
    if (!panel || !panel->isVisible())
        return;
    if (const std::string& family = panel->panelFont()->familyName(); !family.empty())
        state.selectedFamily = family;
    if (stateChanged)
        stateChanged();
}
