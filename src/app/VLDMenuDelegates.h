#pragma once

#include "platform/Menu.h"

class VLDAppMenus;

// The delegates of the submenus that show the main drawing's state. Each decides only when to refresh
// and which refresh to ask of the drawing view or the application's menus.

// What every submenu delegate here holds: the application's menus.
class VLDAppMenuDelegate : public platform::MenuDelegate {
protected:
    explicit VLDAppMenuDelegate(VLDAppMenus& menus) : menus(menus) {}
    VLDAppMenus& menus;
};

// A submenu whose key equivalents are never performed: its delegate takes them over and answers none.
class VLDKeylessMenuDelegate : public VLDAppMenuDelegate {
public:
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu&, const platform::Event&, platform::MenuItem**) override {
        return false;
    }

protected:
    using VLDAppMenuDelegate::VLDAppMenuDelegate;
};

// The interactive submenu: its check marks, and its key equivalents judged against the selection.
class VLDInteractiveMenuDelegate : public VLDAppMenuDelegate {
public:
    explicit VLDInteractiveMenuDelegate(VLDAppMenus& menus) : VLDAppMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;
};

// The cloak submenu and its two layer submenus.
class VLDCloakMenuDelegate : public VLDKeylessMenuDelegate {
public:
    explicit VLDCloakMenuDelegate(VLDAppMenus& menus) : VLDKeylessMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
};

// The outline submenu and its layers submenu.
class VLDOutlineMenuDelegate : public VLDKeylessMenuDelegate {
public:
    explicit VLDOutlineMenuDelegate(VLDAppMenus& menus) : VLDKeylessMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
};

// The spelling submenu: its check marks, and its key equivalents validated by the drawing view.
class VLDSpellCheckMenuDelegate : public VLDAppMenuDelegate {
public:
    explicit VLDSpellCheckMenuDelegate(VLDAppMenus& menus) : VLDAppMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;
};

// The Find submenu: a find changes the drawing's highlights without touching the selection, so the text
// flags its items read are taken once as it opens, and once before one of its keys is judged.
class VLDFindMenuDelegate : public VLDAppMenuDelegate {
public:
    explicit VLDFindMenuDelegate(VLDAppMenus& menus) : VLDAppMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
    bool answersKeyEquivalents() const override { return true; }
    bool menuHasKeyEquivalent(platform::Menu& menu, const platform::Event& event,
                              platform::MenuItem** item) override;

private:
    void prepareValidateText() const;
};

// The recent-fillets submenu, rebuilt each time it opens.
class VLDFilletMenuDelegate : public VLDAppMenuDelegate {
public:
    explicit VLDFilletMenuDelegate(VLDAppMenus& menus) : VLDAppMenuDelegate(menus) {}
    void menuNeedsUpdate(platform::Menu& menu) override;
};
