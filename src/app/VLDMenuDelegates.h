#pragma once

#include "platform/Menu.h"

class VLDAppMenus;

// The delegates of the submenus that show the main drawing's state. Each decides only when to refresh
// and which refresh to ask of the drawing view or the application's menus.

// The interactive submenu: its check marks, and its key equivalents judged against the selection.
class VLDInteractiveMenuDelegate : public platform::MenuDelegate {
public:
    explicit VLDInteractiveMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;

private:
    VLDAppMenus& menus;
};

// The cloak submenu and its two layer submenus. Key equivalents are never answered through it.
class VLDCloakMenuDelegate : public platform::MenuDelegate {
public:
    explicit VLDCloakMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;

private:
    VLDAppMenus& menus;
};

// The outline submenu and its layers submenu. Key equivalents are never answered through it.
class VLDOutlineMenuDelegate : public platform::MenuDelegate {
public:
    explicit VLDOutlineMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;

private:
    VLDAppMenus& menus;
};

// The spelling submenu: its check marks, and its key equivalents validated by the drawing view.
class VLDSpellCheckMenuDelegate : public platform::MenuDelegate {
public:
    explicit VLDSpellCheckMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;

private:
    VLDAppMenus& menus;
};

// The recent-fillets submenu, rebuilt each time it opens.
class VLDFilletMenuDelegate : public platform::MenuDelegate {
public:
    explicit VLDFilletMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;

private:
    VLDAppMenus& menus;
};
