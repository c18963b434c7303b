/*
 * Keeps a snap-position menu in step with the document. documentSnapsToGrid supplies the answer
 * that italicizeSnapMenuItems takes as gridSnaps, while checkSnapMenuItems works by title alone,
 * whatever the look. No state is kept here: the caller holds one italic flag for each menu.
 */
#include "panels/VLDAttributeSnapMenu.h"

#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"

namespace {

// The positions' look while no grid snaps.
constexpr double kSnapItalicObliqueness = 0.3;
constexpr double kSnapItalicFontSize = 10;
constexpr std::size_t kFirstPositionItem = 2;

} // namespace

bool documentSnapsToGrid(const VLDDocument* document) {
    // A missing document, or a grid pair of another type, leaves grids null and counts as not
    // snapping.
    const auto* grids = document ? dynamic_cast<const VLDGridPair*>(document->gridPair()) : nullptr;
    return grids && ((grids->majorGrid() && grids->majorGrid()->snapsToGrid()) ||
                     (grids->minorGrid() && grids->minorGrid()->snapsToGrid()));
}

void italicizeSnapMenuItems(platform::Menu& menu, bool gridSnaps, bool* italic) {
    // Nothing happens while the flag already agrees with gridSnaps, so the flag must match the
    // menu: a menu rebuilt with plain items needs it back at false. A null attributed title
    // returns an item to its plain one.
    if (gridSnaps && *italic) {
        for (std::size_t i = kFirstPositionItem; i < menu.numberOfItems(); ++i)
            menu.itemAtIndex(i)->setAttributedTitle(nullptr);
        *italic = false;
    } else if (!gridSnaps && !*italic) {
        // The positions read as not in force while nothing snaps.
        platform::TextAttributes attributes;
        attributes.set(platform::kObliquenessAttributeName, kSnapItalicObliqueness);
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kSnapItalicFontSize));
        for (std::size_t i = kFirstPositionItem; i < menu.numberOfItems(); ++i) {
            platform::MenuItem& item = *menu.itemAtIndex(i);
            item.setAttributedTitle(
                platform::make<platform::AttributedString>(std::string_view(item.title()), attributes));
        }
        *italic = true;
    }
}

void checkSnapMenuItems(platform::Menu& menu, const std::optional<std::string>& name) {
    // Items that do not match are switched off in the same pass, so the previous check mark goes
    // without being looked up.
    for (const platform::Ref<platform::MenuItem>& item : menu.items())
        item->setState(name && item->title() == *name ? platform::ControlState::on
                                                      : platform::ControlState::off);
}
