#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class MenuItem;
} // namespace platform
class VLDWindowToolbar;

// What an item's action is sent to. Actions aimed at the drawing view, the application and the tool
// palettes travel by name to whoever answers them; the toolbar and the delegate are reached directly.
enum class VLDToolbarTarget {
    none,
    view,
    controller,
    toolbar,
    app,
    tools,
    selection,
    zoom,
    tech,
    chart,
    stellate,
    delegate
};

// One item of a drawing window's toolbar: an identifier, the texts and image it shows, and the action it
// sends with its tag. An item whose action nobody answers is disabled. Main thread only.
class VLDToolbarItem : public platform::Object {
public:
    using Perform = std::function<void(VLDToolbarItem& sender)>;
    using Validator = std::function<bool(const VLDToolbarItem& item)>;

    explicit VLDToolbarItem(std::string identifier);
    ~VLDToolbarItem() override;

    const std::string& itemIdentifier() const { return ident; }
    virtual std::string label() const { return itemLabel; }
    void setLabel(std::string label) { itemLabel = std::move(label); }
    // Shown in the customisation dialog.
    const std::string& paletteLabel() const { return palette; }
    void setPaletteLabel(std::string label) { palette = std::move(label); }
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string toolTip) { tip = std::move(toolTip); }
    // The image is looked up by name among the toolbar artwork; null when none is named or found.
    const std::string& imageName() const { return artName; }
    void setImageName(std::string name) { artName = std::move(name); }
    platform::Ref<platform::Image> image() const;

    const std::string& actionName() const { return action; }
    void setActionName(std::string name) { action = std::move(name); }
    VLDToolbarTarget target() const { return aim; }
    void setTarget(VLDToolbarTarget target) { aim = target; }
    std::int64_t tag() const { return itemTag; }
    void setTag(std::int64_t tag) { itemTag = tag; }
    // The toolbar a toolbar-target item acts on; not owned.
    VLDWindowToolbar* targetToolbar() const { return toolbarTarget; }
    void setTargetToolbar(VLDWindowToolbar* toolbar) { toolbarTarget = toolbar; }
    // An action of its own, performed in place of sending the action name.
    void setPerform(Perform perform) { performer = std::move(perform); }
    // Decides the enabling in place of the router's validation of the action name.
    void setValidator(Validator validator) { enabling = std::move(validator); }

    // The toolbar the item stands in; null in the customisation dialog. Set by the toolbar.
    VLDWindowToolbar* toolbar() const { return owner; }
    void setToolbar(VLDWindowToolbar* toolbar) { owner = toolbar; }

    virtual bool isEnabled() const;
    virtual bool allowsDuplicatesInToolbar() const { return false; }
    // The strings naming the item's current choice; none for items that remember no choice.
    virtual std::optional<std::vector<std::string>> vldSelectedItemTags() const { return std::nullopt; }
    // Sends the action: the item's own, else the name through the menu action router.
    void performAction();
    // A menu item carrying the action name, tag, label and image: what the router validates and sends.
    platform::Ref<platform::MenuItem> actionMenuItem() const;

private:
    std::string ident;
    std::string itemLabel;
    std::string palette;
    std::string tip;
    std::string artName;
    std::string action;
    VLDToolbarTarget aim = VLDToolbarTarget::none;
    std::int64_t itemTag = 0;
    VLDWindowToolbar* toolbarTarget = nullptr;
    VLDWindowToolbar* owner = nullptr;
    Perform performer;
    Validator enabling;
};

// The toolbar's spacer: it may stand several times in one toolbar and never reacts to clicks.
class VLDSpaceToolbarItem : public VLDToolbarItem {
public:
    using VLDToolbarItem::VLDToolbarItem;
    bool allowsDuplicatesInToolbar() const override { return true; }
    bool isEnabled() const override { return false; }
};

// The folder the toolbar artwork is read from ("<name>.png"); the application sets it at start-up.
void setToolbarImageFolder(std::string folder);
const std::string& toolbarImageFolder();
// The named artwork, read once and kept; null when the file is missing or unreadable.
platform::Ref<platform::Image> toolbarImageNamed(std::string_view name);
