// The tags of the main menu's items: the tag says which menu an item lies in and how it is validated, so
// every item must carry the one its command is known by.

#include "MenuFixture.h"

#include "preferences/VLDMenuTags.h"

#include <map>
#include <set>

using platform::Menu;
using platform::MenuItem;

namespace {

class VLDMainMenuTagsTest : public MenuFixture {};

// A flat copy of one menu item, with the path of titles leading to it for the failure messages.
struct BuiltItem {
    std::int64_t tag;
    std::string action;
    std::string path;
    int topMenu; // 1 the application menu … 9 Help
};

// Walks the menu depth first and appends each item before those of its submenu. An item that opens
// a submenu is recorded too, since it carries a tag of its own. The top menu's number is passed
// down unchanged, so a deeply nested item is still checked against the menu it hangs from.
void collect(const Menu& menu, const std::string& path, int topMenu, std::vector<BuiltItem>* items) {
    for (const platform::Ref<MenuItem>& item : menu.items()) {
        if (item->isSeparatorItem())
            continue;
        const std::string here = path + " > " + item->title();
        items->push_back({item->tag(), item->actionName(), here, topMenu});
        if (item->submenu())
            collect(*item->submenu(), here, topMenu, items);
    }
}

// Lists the items of the numbered top menus. A title tagged 300000 passes the filter and gives
// menu 3. The result is empty when there is no main menu, which the test reports instead of
// passing with nothing checked.
std::vector<BuiltItem> builtItems() {
    std::vector<BuiltItem> items;
    const Menu* bar = Menu::mainMenu().get();
    if (!bar)
        return items;
    // The menus whose title tags name a menu digit (100000 … 900000); My Menu's items are numbered by its
    // own sections.
    for (const platform::Ref<MenuItem>& title : bar->items())
        if (title->submenu() && title->tag() >= 100000 && title->tag() <= 900000 &&
            title->tag() % 100000 == 0)
            collect(*title->submenu(), title->title(), static_cast<int>(title->tag() / 100000), &items);
    return items;
}

} // namespace

// Checks the menu in two passes: first the listed commands against their exact tags, then the
// items as a whole for the right menu digit and for uniqueness.
TEST_F(VLDMainMenuTagsTest, EveryItemCarriesTheTagItsCommandIsKnownBy) {
    const std::vector<BuiltItem> items = builtItems();
    ASSERT_FALSE(items.empty());

    // Commands whose tags other parts of the program (validation, toolbar items) rely on.
    struct Case {
        const char* action;
        std::int64_t tag;
    };
    const Case cases[] = {
        {"undo:", 301000},
        {"redo:", 302000},
        {"cut:", 7304000},
        {"copy:", 7305000},
        {"paste:", 306000},
        {"pasteSpecialInplace:", 311001},
        {"delete:", 7307000},
        {"selectAll:", 318000},
        {"groupGraphicsAction:", 509001},
        {"unGroupGraphicsAction:", 509002},
        {"joinGraphics:", 509003},
        {"weldGraphics:", 509005},
        {"bindGraphicsAction:", 509006},
        {"alignRightEdges:", 506001},
        {"alignLeftEdges:", 506002},
        {"alignCenters:", 506007},
        {"makeSameWidth:", 506008},
        {"makeNaturalSize:", 506010},
        {"distributeRightEdges:", 506012},
        {"distributeBottoms:", 506017},
        {"spaceEdges:", 506020},
        {"makeParallel:", 507001},
        {"makeVerticalDown:", 507008},
        {"makeRelative30:", 507010},
        {"makeAbsolute330:", 507034},
        {"distributeAlongCenters:", 521001},
        {"distributeAlongGridReference:", 521010},
        {"flipHorizontalMenuAction:", 611002},
        {"flipMirrorMenuAction:", 611006},
        {"doubleVerticesMenuAction:", 611007},
        {"halveVerticesMenuAction:", 611008},
        {"reversePathMenuAction:", 611009},
        {"separateEffects:", 612007},
        {"convertToUnjoined:", 612031},
        {"convertToFilledShape:", 612032},
        {"combineUnion:", 621001},
        {"combineDifference:", 621002},
        {"combineIntersection:", 621003},
        {"combineFillet:", 621004},
        {"combineChamfer:", 621005},
        {"convertToBezierPath:", 612005},
        {"convertToBezierWall:", 612091},
        {"convertToBezierWeld:", 612008},
        {"convertToBezierJoin:", 612078},
        {"extendStart:", 621010},
        {"extendEnd:", 621011},
        {"trimStart:", 621012},
        {"trimEnd:", 621013},
        {"exportPDF:", 201001},
        {"exportEPS:", 201002},
        {"exportTIF:", 201003},
        {"exportJPG:", 201004},
        {"exportPNG:", 201005},
        {"exportGIF:", 201006},
        {"exportBMP:", 201007},
        {"exportICO:", 201008},
        {"exportSVG:", 201009},
        {"exportDXF:", 201010},
        {"exportCSV:", 201011},
    };
    // Holds pointers into items, which is const and so never reallocates while they are in use.
    // Items without an action are left out, because they could not be looked up by command.
    std::map<std::string, std::vector<const BuiltItem*>> byAction;
    for (const BuiltItem& item : items)
        if (!item.action.empty())
            byAction[item.action].push_back(&item);
    for (const Case& c : cases) {
        const auto found = byAction.find(c.action);
        // A missing command ends the test here, since the loop below needs the entry. A wrong tag
        // is only noted, and the loop goes on.
        ASSERT_NE(found, byAction.end()) << c.action << " is not in the menu";
        // Every item with the action must carry the tag. Together with the uniqueness check below,
        // this means that a listed command passes only if it appears once in these menus.
        for (const BuiltItem* item : found->second)
            EXPECT_EQ(item->tag, c.tag) << c.action << " at " << item->path;
    }

    // Every item lies in the menu its tag names, and no two items share a tag.
    std::map<std::int64_t, std::string> seen;
    for (const BuiltItem& item : items) {
        // Tag 0 and tags of eight digits or more do not follow the menu numbering, so they are
        // left out of both checks.
        if (item.tag == 0 || item.tag >= 10000000)
            continue;
        // The hundred-thousands digit names the menu, and whatever stands above it is dropped:
        // 7304000 % 1000000 is 304000, and dividing by 100000 gives 3.
        const std::int64_t menuDigit = item.tag % 1000000 / 100000;
        EXPECT_EQ(menuDigit, item.topMenu) << item.path << " carries " << item.tag;
        // When the tag is already there, emplace changes nothing and returns the earlier entry, so
        // the message can name both items.
        const auto [at, added] = seen.emplace(item.tag, item.path);
        EXPECT_TRUE(added) << item.path << " and " << at->second << " share " << item.tag;
    }
}
