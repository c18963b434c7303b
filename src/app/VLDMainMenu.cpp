/*
 * Builds the whole menu bar in one call. buildMainMenu makes the bar, adds one titled submenu
 * after another and has each filled, My Menu by its own object and the others by the build
 * functions here. MenuBuilder makes the items in two ways: command ties an item to a closure that
 * runs code reached through VLDAppMenus, and named gives it an action name only. Items carry a
 * numeric tag that identifies them whatever their localized title. Closures and validators keep
 * hold of the VLDAppMenus and the objects it returns, so these must outlive the bar.
 */
#include "app/VLDMainMenu.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDDrawerCommands.h"
#include "app/VLDMenuModes.h"
#include "app/VLDMyMenu.h"
#include "app/VLDRepeatCommand.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/PathEndCommandTitles.h"
#include "canvas/TextLineMenuCommands.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"

#include <functional>
#include <span>
#include <string>

using platform::kCommandKeyFlag;
using platform::kOptionKeyFlag;
using platform::kShiftKeyFlag;
using platform::Menu;
using platform::MenuItem;
using platform::ModifierFlags;
using platform::Ref;

namespace {

// Adds items to one menu: the delegate's commands, validated by its tag rules, and named actions for
// the responder chain.
class MenuBuilder {
public:
    // A builder is just two references, so a copy passed by value adds to the same menu as the
    // first one. It owns nothing: the menu has to stay alive for as long as a builder is used on
    // it.
    MenuBuilder(Menu& menu, VLDAppMenus& menus) : menu(menu), menus(menus) {}

    // The key defaults to none and the mask to Command, so a caller gives a mask only where Option
    // or Shift joins in. The item comes back by reference, already in the menu.
    MenuItem& command(const char* title, std::int64_t tag, std::function<void()> run, const char* key = "",
                      ModifierFlags mask = kCommandKeyFlag) {
        Ref<MenuItem> item = make(title, tag, key, mask);
        // The item takes over run and can call it long after this method has returned. The wrapper
        // drops the MenuItem it is handed, because run takes no argument.
        item->setAction([run = std::move(run)](MenuItem&) { run(); });
        // The validator captures a copy of this pointer instead of the builder. Builders are
        // temporaries or locals that are gone once the bar is built, while validation happens
        // later, so capturing the builder would leave the closure with a dead object.
        VLDAppMenus* shell = &menus;
        item->setValidator([shell](const MenuItem& chosen) { return shell->validateMenuItem(chosen); });
        return add(std::move(item));
    }
    // Sets neither closure nor validator, so this builder does not decide who performs the action
    // or when the item is enabled. A caller that wants the application's tag rules for a named
    // item sets a validator on the returned reference, as buildTextMenu does for the text
    // services.
    MenuItem& named(const char* title, std::int64_t tag, const char* action, const char* key = "",
                    ModifierFlags mask = kCommandKeyFlag) {
        Ref<MenuItem> item = make(title, tag, key, mask);
        item->setActionName(action);
        return add(std::move(item));
    }
    // A submenu item; the builder of its menu is returned.
    MenuBuilder submenu(const char* title, std::int64_t tag) {
        Ref<MenuItem> item = make(title, tag, "", kCommandKeyFlag);
        // The title was localized in make, so the menu takes it from the item; using the parameter
        // here would give the menu the untranslated text.
        Ref<Menu> sub = platform::make<Menu>(item->title());
        // The reference is taken before the two moves below: the item takes over the Ref to the
        // menu, then the parent menu takes the Ref to the item. The returned builder therefore
        // works on a menu that already hangs in its place, and items added later need no further
        // step to appear there.
        Menu& held = *sub;
        item->setSubmenu(std::move(sub));
        add(std::move(item));
        return MenuBuilder(held, menus);
    }
    void separator() { menu.addItem(MenuItem::separatorItem()); }
    // Gives out the menu itself, for a setting the builder has no method for and for code that
    // fills a plain Menu.
    Menu& built() { return menu; }

private:
    // The title passed in is the text looked up by localizedAppString, so rewording it in a build
    // function also changes which translation is looked up. The item starts with an empty Action,
    // and command or named then sets what it does.
    static Ref<MenuItem> make(const char* title, std::int64_t tag, const char* key, ModifierFlags mask) {
        Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString(title), MenuItem::Action(), key);
        item->setTag(tag);
        item->setKeyEquivalentModifierMask(mask);
        return item;
    }
    MenuItem& add(Ref<MenuItem> item) {
        // Taken before the Ref is moved away; afterwards item may no longer be used. The reference
        // holds for as long as the menu keeps the item.
        MenuItem& added = *item;
        menu.addItem(std::move(item));
        return added;
    }

    Menu& menu;
    VLDAppMenus& menus;
};

// The items go by action name alone, so this function needs no VLDAppMenus. As in the other build
// functions, the order of the calls is the order on screen.
void buildApplicationMenu(MenuBuilder m) {
    m.named("About Velonmar", kAboutItemTag, "showVLDAboutAction:");
    m.separator();
    m.named("Preferences…", 102000, "showPreferencesAction:", ",");
    m.named("Menu Keys…", 103000, "showMenuKeysAction:");
    m.separator();
    // The action is the program's own vmdrawTerminate:, so Command-Q works only while an object on
    // the responder chain answers to that name.
    m.named("Quit Velonmar", 110000, "vmdrawTerminate:", "q");
}

// File works by action names too. A submenu takes its position in the menu at the submenu call and
// not when its items are added, so Export stands between the separator and Document Properties
// however many formats follow.
void buildFileMenu(MenuBuilder m) {
    m.named("New", 202000, "newDocument:", "n");
    m.named("New Library", 203000, "newVMLibAction:");
    // The key is the same "n" as New has; the Option flag alone keeps the two apart.
    m.named("New from Clipboard", kNewFromClipboardItemTag, "vldNewFromClipboard:", "n",
            kCommandKeyFlag | kOptionKeyFlag);
    m.named("Open…", 204000, "openDocument:", "o");
    // The returned builder is dropped, so the submenu enters the menu empty. Its tag is what
    // identifies it to whatever fills it.
    m.submenu("Open Recent", kOpenRecentSubmenuTag);
    m.separator();
    m.named("Close", 205000, "performClose:", "w");
    m.named("Save", 206000, "saveDocument:", "s");
    m.named("Save As…", 207000, "saveDocumentAs:");
    // Until the File menu is prepared Duplicate holds Shift-Command-S; then Save As takes it.
    m.named("Duplicate", 208000, "duplicateDocument:", "s", kCommandKeyFlag | kShiftKeyFlag);
    m.named("Revert to Saved", 209000, "revertDocumentToSaved:");
    m.separator();
    MenuBuilder exports = m.submenu("Export", kExportSubmenuTag);
    exports.named("PDF…", kExportPDFItemTag, "exportPDF:");
    exports.named("EPS…", kExportEPSItemTag, "exportEPS:");
    exports.named("TIFF…", kExportTIFFItemTag, "exportTIF:");
    exports.named("JPEG…", kExportJPEGItemTag, "exportJPG:");
    exports.named("PNG…", kExportPNGItemTag, "exportPNG:");
    exports.named("GIF…", kExportGIFItemTag, "exportGIF:");
    exports.named("BMP…", kExportBMPItemTag, "exportBMP:");
    exports.named("ICO…", kExportICOItemTag, "exportICO:");
    // SVG keeps the keys the single Export… command had.
    exports.named("SVG…", kExportSVGItemTag, "exportSVG:", "e", kCommandKeyFlag | kOptionKeyFlag);
    exports.named("DXF…", kExportDXFItemTag, "exportDXF:");
    exports.named("CSV…", kExportCSVItemTag, "exportCSV:");
    m.named("Document Properties…", kFileNeedsDrawingItemTag, "showDocumentPropertiesAction:");
    m.named("Page Layout", kPageLayoutItemTag, "showVLDPagesAction:");
    // Shift separates this from Print, which has the same letter with Command alone.
    m.named("Page Setup…", kPageSetupItemTag, "showVLDPInfoAction:", "p", kCommandKeyFlag | kShiftKeyFlag);
    m.named("Print…", kPrintItemTag, "printDocument:", "p");
    m.named("Print Preview", kFileDisabledItemTag, "printPreviewAction:");
}

// Most items go by action name; Repeat and Opaque Copy call into VLDAppMenus. Their closures hold
// menus by reference and ask for repeat() or modes() only when the item is chosen, so this
// function touches neither object while it builds.
void buildEditMenu(MenuBuilder m, VLDAppMenus& menus) {
    m.named("Undo", kUndoItemTag, "undo:", "z");
    // Shift is given in the mask and the key stays a lower-case "z", which is how this code writes
    // its shifted letter keys.
    m.named("Redo", kRedoItemTag, "redo:", "z", kCommandKeyFlag | kShiftKeyFlag);
    m.command(
        "Repeat", kRepeatItemTag, [&menus] { menus.repeat().repeatAction(); }, "y");
    m.named("Undo Palette", kUndoPaletteItemTag, "vldUndoManager:");
    m.separator();
    m.named("Cut", kCutItemTag, "cut:", "x");
    m.named("Copy", kCopyItemTag, "copy:", "c");
    m.named("Paste", kPasteItemTag, "paste:", "v");
    MenuBuilder pasteSpecial = m.submenu("Paste Special", kPasteSpecialSubmenuTag);
    pasteSpecial.named("Paste in Place", kPasteInPlaceItemTag, "pasteSpecialInplace:", "v",
                       kCommandKeyFlag | kShiftKeyFlag);
    pasteSpecial.separator();
    // The tags from here on do not follow the order on screen: Gradient has 311007, Hatch 311015
    // and Arrows 311005. An item's position therefore cannot be worked out from its tag, and
    // moving a line must not renumber it.
    pasteSpecial.named("Color & Style", 311004, "pasteSpecialStyle:");
    pasteSpecial.named("Gradient", 311007, "pasteSpecialShade:");
    pasteSpecial.named("Pattern", 311008, "pasteSpecialPattern:");
    pasteSpecial.named("Hatch", 311015, "pasteSpecialHatch:");
    pasteSpecial.named("Arrows", 311005, "pasteSpecialArrows:");
    pasteSpecial.named("Brush", 311016, "pasteSpecialBrush:");
    pasteSpecial.named("Dashes", 311006, "pasteSpecialDashes:");
    pasteSpecial.named("Crossover", 311012, "pasteSpecialCrossOver:");
    pasteSpecial.named("Shadow", 311009, "pasteSpecialShadow:");
    pasteSpecial.named("Annotation", 311003, "pasteSpecialAnnotation:");
    pasteSpecial.named("Dimension", 311010, "pasteSpecialDimension:");
    pasteSpecial.named("Transform", 311011, "pasteSpecialTransform:");
    m.named("Delete", kDeleteItemTag, "delete:");
    m.named("Select All", kSelectAllItemTag, "selectAll:", "a");
    m.command("Opaque Copy", kOpaqueCopyItemTag, [&menus] { menus.modes().opaqueCopyAction(); });
    // The group shown first has the higher tags, 310011 to 310014, and the one after the separator
    // has 310008 to 310010. Sorting these lines by tag would swap the two groups.
    MenuBuilder copySpecial = m.submenu("Copy Special", 310000);
    copySpecial.named("Copy as Text", 310011, "copeeSpecialPathAsText:");
    copySpecial.named("Copy as Table", 310012, "copeeSpecialPathAsTable:");
    copySpecial.named("Copy as SVG", 310013, "copeeSpecialPathAsSVG:");
    copySpecial.named("Copy as Interpolate", 310014, "copeeSpecialInterpolate:");
    copySpecial.separator();
    copySpecial.named("Space", 310008, "copeeSpecialSpace:");
    copySpecial.named("Tab", 310009, "copeeSpecialTab:");
    copySpecial.named("Comma", 310010, "copeeSpecialComma:");
    // The item tags are not the submenu's tag plus an index: the submenu has 313000 and its first
    // item 7313001. Code that looks for these items has to use the seven-digit numbers.
    MenuBuilder duplicate = m.submenu("Duplicate", 313000);
    duplicate.named("Duplicate", 7313001, "duplicateWithOffset:", "d");
    duplicate.named("Duplicate in Place", 7313002, "duplicateInPlace:", "d", kCommandKeyFlag | kShiftKeyFlag);
    duplicate.named("Duplicate Array…", 7313003, "duplicateArray:");
    // Held disabled by the tag rules.
    m.named("Numerate", kEditDisabledItemTag, "numerateAction:");
}

// Serves both the underline and the strikethrough table. Separators are placed by the distance of
// a tag from the first command's tag, so the same two offsets work whatever number a table starts
// at. If kLastTextLineKindTagOffset were 3, a table starting at tag 500 would be split after the
// item tagged 503.
void addTextLineItems(MenuBuilder m, std::span<const TextLineMenuCommand> commands) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        m.named(commands[i].title, commands[i].tag, commands[i].action);
        // front() is reached only inside the loop, so an empty table adds nothing and reads no
        // first element. The offsets count from the first entry, so that entry has to keep the tag
        // they are measured from; putting another command before it would move the separators.
        const std::int64_t offset = commands[i].tag - commands.front().tag;
        if (offset == kLastTextLineKindTagOffset || offset == kLastTextLinePatternTagOffset)
            m.separator();
    }
}

// Every item here goes by action name. The menus parameter is needed only at the end, for the
// validators of the Text Services items.
void buildTextMenu(MenuBuilder m, VLDAppMenus& menus) {
    // Fonts in the Panels submenu performs the same action under another tag. Only this item
    // carries the key, so Command-T belongs to a single item.
    m.named("Font Panel", 401000, "toggleFontPanel:", "t");
    MenuBuilder panels = m.submenu("Panels", kSystemPanelsSubmenuTag);
    panels.named("Fonts", kFontPanelItemTag, "toggleFontPanel:");
    panels.named("Font Maps", kFontMapSystemPanelItemTag, "showVLDFontMapPaletteAction:");
    // Three commands share the letter C: Copy with Command, this one with Shift added, and Copy
    // Font with Option added.
    panels.named("Colors", kColorPanelItemTag, "orderFrontColorPanel:", "c", kCommandKeyFlag | kShiftKeyFlag);
    MenuBuilder paragraph = m.submenu("Paragraph", kParagraphSubmenuTag);
    paragraph.named("Form", kParagraphPanelItemTag, "showVLDParagraphAction:");
    paragraph.named("Tab", kTabPanelItemTag, "showVLDTabsAction:");
    paragraph.named("Paste Paragraph Form", kPasteParagraphFormItemTag, "pasteParagraphForm:");
    paragraph.named("Paste Tabs", kPasteTabsItemTag, "pasteTabs:");
    m.named("Annotation", kAnnotationPanelItemTag, "showVLDAnnotationAction:");
    m.named("Insert Text", kInsertTextItemTag, "insertTextMenuAction:");
    m.named("Insert Centered Text", kInsertCenteredTextItemTag, "insertCenteredTextMenuAction:");
    m.named("Disconnect Text", kDisconnectTextItemTag, "disconnectTextFromGraphicMenuAction:");
    // Titled "Text Links" while nothing is selected; the view's menu state keeps the title and mark.
    m.named("Allow Link", kAllowTextLinkItemTag, "allowTextlinkMenuAction:");
    // Text the program fills in, placed in the visible part of the drawing.
    MenuBuilder stamps = m.submenu("Insert Stamp", kStampsSubmenuTag);
    stamps.named("File Path", kFilePathStampItemTag, "filePathTextStampMenuAction:");
    stamps.named("Page Number", kPageNumberStampItemTag, "pageNumberMenuAction:");
    stamps.named("Page of Pages", kPageNofNStampItemTag, "pageNofNumberMenuAction:");
    stamps.separator();
    stamps.named("Create Time Stamp", kCreateTimeStampItemTag, "timeStampCreate:");
    stamps.named("Change Time Stamp", kChangeTimeStampItemTag, "timeStampLastChange:");
    stamps.named("Save Time Stamp", kSaveTimeStampItemTag, "timeStampLastSave:");
    stamps.named("User Time Stamp", kNowTimeStampItemTag, "timeStampNow:");
    stamps.separator();
    stamps.named("Time Format…", kTimeFormatItemTag, "timeFormatAction:");
    m.named("Bold", kBoldItemTag, "boldAction:", "b");
    MenuBuilder style = m.submenu("Style", kTextStyleSubmenuTag);
    style.named("Italic", kItalicItemTag, "italicAction:", "i");
    // Command-I moves here while the text has no italic face (the view's menu state).
    style.named("Oblique", kObliqueItemTag, "obliqueText:");
    // The attribute bar's underline and strikethrough popups copy these two submenus.
    addTextLineItems(style.submenu("Underline", kUnderlineSubmenuTag), kUnderlineMenuCommands);
    // The submenu call yields a temporary builder, which is copied into the parameter. The submenu
    // itself stays in Style after both builders are gone.
    addTextLineItems(style.submenu("Strikethrough", kStrikeSubmenuTag), kStrikeMenuCommands);
    style.named("Overline", kOverlineItemTag, "styleOverline:");
    MenuBuilder baseline = style.submenu("Baseline", kBaselineSubmenuTag);
    baseline.named("Use Default", kUnscriptItemTag, "unscriptText:");
    baseline.named("Superscript", kSuperscriptItemTag, "superscriptText:");
    baseline.named("Subscript", kSubscriptItemTag, "subscriptText:");
    MenuBuilder kern = m.submenu("Kern", kKernSubmenuTag);
    kern.named("Use Standard", kUseStandardKerningItemTag, "useStandardKerning:");
    kern.named("Turn Off", kTurnOffKerningItemTag, "turnOffKerning:");
    kern.named("Tighten", kTightenKerningItemTag, "tightenKerning:");
    kern.named("Loosen", kLoosenKerningItemTag, "loosenKerning:");
    MenuBuilder stylize = m.submenu("Stylize", kStylizeSubmenuTag);
    stylize.named("Normal", kNormalStylizeItemTag, "normalStylizeText:");
    stylize.named("Outline", kOutlineStylizeItemTag, "outlineStylizeText:");
    stylize.named("Stroke", kStrokeStylizeItemTag, "strokeStylizeText:");
    stylize.separator();
    stylize.named("Reverse Text", kReverseTextItemTag, "reverseText:");
    stylize.named("Punch Text", kPunchTextItemTag, "punchText:");
    MenuBuilder stretch = m.submenu("Clear Stretch", kClearStretchSubmenuTag);
    stretch.named("Clear Stretch", kClearStretchItemTag, "clearStretchText:");
    stretch.named("Clear Across Stretch", kClearAcrossStretchItemTag, "acrossClearStretchText:");
    stretch.named("Clear Down Stretch", kClearDownStretchItemTag, "downClearStretchText:");
    // Option is added because Command-C and Command-V belong to Copy and Paste in the Edit menu;
    // Paste in Place already uses the Shift form of V.
    m.named("Copy Font", kCopyFontItemTag, "copyFont:", "c", kCommandKeyFlag | kOptionKeyFlag);
    m.named("Paste Font", kPasteFontItemTag, "pasteFont:", "v", kCommandKeyFlag | kOptionKeyFlag);
    // Performed by the front drawing window's find sheet; enabled when both it and the drawing view agree.
    MenuBuilder find = m.submenu("Find", kFindSubmenuTag);
    find.named("Find…", kFindPanelItemTag, "findSheet:", "f");
    find.named("Find Next", kFindNextItemTag, "findNext:", "g");
    // The letter of Find Next with Shift added, the same pairing as Undo and Redo.
    find.named("Find Previous", kFindPreviousItemTag, "findPrevious:", "g", kCommandKeyFlag | kShiftKeyFlag);
    find.separator();
    find.named("Replace", kReplaceItemTag, "replace:");
    find.named("Replace & Find Next", kReplaceAndFindNextItemTag, "replaceAndNext:");
    find.named("Replace & Find Previous", kReplaceAndFindPreviousItemTag, "replaceAndPrevious:");
    find.named("Replace All", kReplaceAllItemTag, "replaceAll:");
    find.separator();
    find.named("Clear Find Highlights", kClearFindHighlightsItemTag, "findClearHighlights:");
    MenuBuilder spelling = m.submenu("Spelling and Grammar", kSpellingSubmenuTag);
    spelling.named("Show Spelling and Grammar", 420001, "showSpellingPanel:", ":");
    spelling.named("Check Document Now", 420002, "checkSpelling:", ";");
    spelling.named("Check Spelling While Typing", kCheckSpellingWhileTypingItemTag,
                   "toggleContinuousSpellChecking:");
    spelling.named("Check Grammar With Spelling", kCheckGrammarItemTag, "toggleGrammarCheckingAction:");
    spelling.named("Spelling Panel", kShowSpellingPanelItemTag, "toggleSpellingPanel:");
    // The fixed text items: performed along the responder chain, enabled by the application's table.
    MenuBuilder fixed = m.submenu("Text Services", 418000);
    // The last tag is included, so the loop makes last minus first plus one items. The number
    // shown is the distance from the first tag plus one: the first tag gives "Text Service 1" and
    // the tag four above it "Text Service 5".
    for (std::int64_t tag = kFirstFixedTextItemTag; tag <= kLastFixedTextItemTag; ++tag) {
        const std::string title = "Text Service " + std::to_string(tag - kFirstFixedTextItemTag + 1);
        // The text looked up for translation is the complete title with its number, so each
        // service has an entry of its own to look up.
        MenuItem& item = fixed.named(title.c_str(), tag, "textServiceAction:");
        VLDAppMenus* shell = &menus;
        // named sets no validator, so each item gets here the one that command would have given
        // it. Without it validateMenuItem would not be asked about these items, although they are
        // performed by action name like the rest of this menu.
        item.setValidator([shell](const MenuItem& chosen) { return shell->validateMenuItem(chosen); });
    }
}

// The two references below are fetched once, while the menu is built, and the closures go on using
// the objects behind them after this function has returned. VLDAppMenus must therefore keep the
// same drawers and modes objects for as long as the menu lives. In the Edit menu they are asked
// for anew at each choice.
void buildFormatMenu(MenuBuilder m, VLDAppMenus& menus) {
    VLDDrawerCommands& drawers = menus.drawers();
    VLDMenuModes& modes = menus.modes();
    m.command(
        "Layers Drawer", kLayersDrawerItemTag, [&drawers] { drawers.openLayers(); }, "l",
        kCommandKeyFlag | kOptionKeyFlag);
    m.named("Graphic Inspector", kGInspectorPanelItemTag, "showVLDGInspectorPanelAction:");
    m.named("Scale", kScalePanelItemTag, "showVLDScalePanelAction:");
    m.named("Fine Scale", kFineScalePaletteItemTag, "showVLDFineScaleAction:");
    m.named("Tablet", kTabletPanelItemTag, "showVLDTabletAction:");
    m.named("Transfer", kTransferPanelItemTag, "showTransferAction:");
    m.named("Blends", kBlendsPanelItemTag, "showBlendAction:");
    // The same action as Font Maps in the Text menu's Panels submenu, under a tag of its own, so
    // the two items can be told apart although they do the same.
    m.named("Font Maps", kFontMapPanelItemTag, "showVLDFontMapPaletteAction:");
    MenuBuilder grid = m.submenu("Grid", kGridSubmenuTag);
    grid.named("Grids Panel", kGridPanelItemTag, "showGridPanelAction:");
    grid.named("Snap to Grid", kSnapToGridItemTag, "snapToGridAction:");
    grid.named("Snap to Major Grid", kSnapMajorGridItemTag, "snapsToMajorGridMenuAction:");
    grid.named("Show Major Grid", kShowMajorGridItemTag, "showsMajorGridMenuAction:");
    grid.named("Snap to Minor Grid", kSnapMinorGridItemTag, "snapsToMinorGridMenuAction:");
    grid.named("Show Minor Grid", kShowMinorGridItemTag, "showsMinorGridMenuAction:");
    grid.separator();
    grid.named("Snap Selection to Major Grid", kSnapSelectionMajorGridItemTag,
               "majorGridSelectedGraphicAction:");
    grid.named("Snap Selection to Minor Grid", kSnapSelectionMinorGridItemTag,
               "minorGridSelectedGraphicAction:");
    grid.separator();
    grid.named("Snap to Drawing", kSnapDrawingItemTag, "vldSnapDrawingAction:");
    grid.named("Snap to Guidelines", kSnapGuidelinesItemTag, "snapGuidelinesAction:");
    grid.named("Snap to Ends", kSnapEndsItemTag, "snapEndsAction:");
    grid.named("Soft Snap", kSoftSnapItemTag, "softSnapAction:");
    grid.separator();
    grid.named("Mark Center", kMarkCenterItemTag, "markCenterGraphicAction:");
    // The Tools menu has a submenu with this same title. Only the tags, kArrangeSubmenuTag here
    // and kStackingSubmenuTag there, tell them apart, so a search by title could find the wrong
    // one.
    MenuBuilder arrange = m.submenu("Arrange", kArrangeSubmenuTag);
    arrange.named("Arrange Palette", kArrangePaletteItemTag, "showArrangeToolsAction:");
    arrange.separator();
    // Titles, tags and actions come from a table, and the menu follows its length and order. A
    // command added to the table appears here without a change to this loop.
    for (const ArrangeViewCommand& command : kAlignMenuCommands)
        arrange.named(command.title, command.tag, command.action);
    arrange.separator();
    for (const ArrangeViewCommand& command : kSizeMenuCommands)
        arrange.named(command.title, command.tag, command.action);
    arrange.separator();
    // The Distribute submenu is placed now and filled by the next loop. The edge-spacing loop
    // after it goes back to arrange, so those items stand below the Distribute item and not inside
    // it.
    MenuBuilder distribute = arrange.submenu("Distribute", kDistributeSubmenuTag);
    for (const ArrangeViewCommand& command : kDistributeMenuCommands)
        distribute.named(command.title, command.tag, command.action);
    for (const ArrangeViewCommand& command : kEdgeSpacingMenuCommands)
        arrange.named(command.title, command.tag, command.action);
    arrange.separator();
    arrange.named("Align Shadow Angles", kAlignShadowAnglesItemTag, "alignShadowAngles:");
    // Two kinds of item meet in this submenu. Those from the table go by action name; the nine
    // after them call modes directly and are validated by the application's tag rules.
    MenuBuilder along = arrange.submenu("Distribute Along", kDistributeAlongSubmenuTag);
    for (const DistributeAlongMenuCommand& command : kDistributeAlongMenuCommands)
        along.named(command.title, command.tag, command.action);
    along.separator();
    // These four choose the orientation and the five after the next separator the order. Each
    // closure calls one method of modes, so the tag and the method on a line have to be kept
    // matched by hand.
    along.command("Parallel", kOrientParallelItemTag, [&modes] { modes.parallelDistributeAlongAction(); });
    along.command("Anti-Parallel", kOrientAntiParallelItemTag,
                  [&modes] { modes.antiParallelDistributeAlongAction(); });
    along.command("Perpendicular CCW", kOrientPerpendicularCCWItemTag,
                  [&modes] { modes.perpendicularCCWDistributeAlongAction(); });
    along.command("Perpendicular CW", kOrientPerpendicularCWItemTag,
                  [&modes] { modes.perpendicularCWDistributeAlongAction(); });
    along.separator();
    along.command("Nearest", kOrderNearestItemTag, [&modes] { modes.nearestDistributeAlongAction(); });
    along.command("Up Down", kOrderUpDownItemTag, [&modes] { modes.upDownDistributeAlongAction(); });
    along.command("Down Up", kOrderDownUpItemTag, [&modes] { modes.downUpDistributeAlongAction(); });
    along.command("Left Right", kOrderLeftRightItemTag, [&modes] { modes.leftRightDistributeAlongAction(); });
    along.command("Right Left", kOrderRightLeftItemTag, [&modes] { modes.rightLeftDistributeAlongAction(); });
    MenuBuilder orient = m.submenu("Orient", kOrientSubmenuTag);
    // The angle items go into two submenus after the eight plain ones.
    const auto addOrientItems = [](MenuBuilder& into, std::int64_t first, std::int64_t last) {
        // Goes through the whole table at each call and takes the tags from first to last, both
        // ends included, in table order. A command whose tag lies in none of the three ranges used
        // below would appear nowhere.
        for (const OrientMenuCommand& command : kOrientMenuCommands)
            if (command.tag >= first && command.tag <= last)
                into.named(command.title, command.tag, command.action);
    };
    // The range stops one below the Relative submenu's own tag, as the submenu tags lie in the
    // same run of numbers as the items. The next call stops below the Absolute submenu's tag in
    // the same way.
    addOrientItems(orient, kOrientFirstItemTag, kOrientRelativeSubmenuTag - 1);
    MenuBuilder relative = orient.submenu("Relative", kOrientRelativeSubmenuTag);
    addOrientItems(relative, kOrientFirstRelativeItemTag, kOrientAbsoluteSubmenuTag - 1);
    MenuBuilder absolute = orient.submenu("Absolute", kOrientAbsoluteSubmenuTag);
    // This range is bounded by a count instead of a following submenu tag: first to first + 11,
    // both included, covers twelve tags. A thirteenth absolute angle needs a higher end here.
    addOrientItems(absolute, kOrientFirstAbsoluteItemTag, kOrientFirstAbsoluteItemTag + 11);
    MenuBuilder grouping = m.submenu("Group", kGroupSubmenuTag);
    grouping.named("Group", kGroupItemTag, "groupGraphicsAction:");
    grouping.named("Ungroup", kUngroupItemTag, "unGroupGraphicsAction:");
    grouping.named("Join", kJoinItemTag, "joinGraphics:");
    grouping.named("Weld", kWeldItemTag, "weldGraphics:");
    grouping.named("Bind", kBindItemTag, "bindGraphicsAction:");
    grouping.named("Unweld", kUnweldItemTag, "unweldGraphics:");
    m.named("Blend", kBlendItemTag, "blendGraphicsAction:");
    m.named("Unblend", kUnblendItemTag, "unblendGraphicsAction:");
    // Unlike the Group submenu above, these items call modes through closures and so get the
    // validator that asks the tag rules.
    MenuBuilder groupEdit = m.submenu("Group Edit", kGroupEditSubmenuTag);
    groupEdit.command("Free", kGroupEditFreeItemTag, [&modes] { modes.freeGroupAction(); });
    groupEdit.command("Rigid", kGroupEditRigidItemTag, [&modes] { modes.rigidGroupAction(); });
    groupEdit.command("Fixed", kGroupEditFixedItemTag, [&modes] { modes.fixedGroupAction(); });
    groupEdit.command("Solid", kGroupEditSolidItemTag, [&modes] { modes.solidGroupAction(); });
    MenuBuilder interactive = m.submenu("Interactive", kInteractiveSubmenuTag);
    // In the order of their tags: the item of the first selected graphic's kind carries the check mark.
    constexpr const char* kInteractiveActions[] = {
        "interactiveEditGraphicAction:",   "interactiveScaleAndEditGraphicAction:",
        "interactiveScaleGraphicAction:",  "interactiveUniformScaleGraphicAction:",
        "interactiveFreezeGraphicAction:", "interactiveFreeTransformAction:",
        "interactivePivotction:",          "applyFreeTransformAction:"};
    // Read in step with kInteractiveActions: entry i of both arrays belongs to the tag
    // kFirstInteractiveItemTag + i. A new entry must go to the same place in both, and the loop's
    // bound of 8 must grow with it.
    constexpr const char* kInteractiveTitles[] = {
        "Edit",   "Scale & Edit",   "Scale", "Uniform Scale",
        "Freeze", "Free Transform", "Pivot", "Apply Free Transform"};
    // At i = 4, for example, this adds "Freeze" with interactiveFreezeGraphicAction: and a tag
    // four above the first. Inserting an entry in the middle shifts the tags of all entries after
    // it.
    for (std::int64_t i = 0; i < 8; ++i)
        interactive.named(kInteractiveTitles[i], kFirstInteractiveItemTag + i, kInteractiveActions[i]);
    MenuBuilder lock = m.submenu("Lock", kLockSubmenuTag);
    lock.named("Lock Move", kLockMoveItemTag, "lockMoveGraphicAction:");
    lock.named("Lock Delete", kLockDeleteItemTag, "lockDeleteGraphicAction:");
    m.named("Unlock", kUnlockItemTag, "unlockGraphicAction:");
    MenuBuilder pins = m.submenu("Pin", kPinSubmenuTag);
    pins.named("Pin Length", kLockLengthItemTag, "lockLengthGraphicAction:");
    pins.named("Pin Center", kLockCenterItemTag, "lockCenterGraphicAction:");
    pins.named("Pin Angle", kLockAngleItemTag, "lockAngleGraphicAction:");
    MenuBuilder cloak = m.submenu("Cloak", kCloakSubmenuTag);
    cloak.named("Cloak Vertices", kCloakFirstItemTag, "cloakVerticesAction:");
    cloak.named("Cloak Guidelines", kCloakGuidelinesItemTag, "cloakGuidelinesAction:");
    // Both layer submenus are added empty, and their tags tell them apart.
    cloak.submenu("Layer Vertices", kCloakLayerVerticesSubmenuTag);
    cloak.submenu("Layer Guidelines", kCloakLayerGuidelinesSubmenuTag);
    MenuBuilder images = m.submenu("Images", kImagesSubmenuTag);
    images.named("Crop", kCropItemTag, "cropGraphics:");
    images.named("Frame", kFrameItemTag, "frameGraphics:");
    images.named("Clear Color", kClearColorItemTag, "instantAlphaMenuAction:");
    images.named("Remove ---", kRemoveImageEffectItemTag, "removeCropFrameClearColorMenuAction:");
    // The one item of Images that calls modes; the others go by action name.
    images.command("Combine Captured Text", kAutoCombineTextItemTag,
                   [&modes] { modes.autoCombineTextAction(); });
    MenuBuilder outline = m.submenu("Outline", kOutlineSubmenuTag);
    // The outline delegate enables these items itself.
    outline.built().setAutoenablesItems(false);
    outline.named("Outline Drawing", kOutlineDrawingItemTag, "outlineDrawingAction:");
    // Added empty, like the layer submenus of Cloak; the items after it go into the Outline menu
    // itself.
    outline.submenu("Outline Layers", kOutlineLayersSubmenuTag);
    outline.named("Thicker Outlines", kOutlineThickerItemTag, "outlineThickerAction:");
    outline.named("Thinner Outlines", kOutlineThinnerItemTag, "outlineThinnerAction:");
}

// Only the details drawer and the rulers run closures, both through drawers, so modes is not
// fetched here. The palettes and the drawing commands go by action name.
void buildToolsMenu(MenuBuilder m, VLDAppMenus& menus) {
    VLDDrawerCommands& drawers = menus.drawers();
    // Option keeps this apart from the Duplicate submenu, which uses D with Command alone and with
    // Shift added.
    m.command(
        "Graphic Details Drawer", kGraphicDetailsDrawerItemTag, [&drawers] { drawers.openGDetails(); }, "d",
        kCommandKeyFlag | kOptionKeyFlag);
    m.command(
        "Rulers", kRulersItemTag, [&drawers] { drawers.toggleRuler(); }, "r");
    m.named("Color & Style", kStylePanelItemTag, "showVLDStyleAction:");
    m.named("Patterns", kPatternsPanelItemTag, "showVLDPatternAction:");
    m.named("Dashes", kDashesPanelItemTag, "showVLDDashesAction:");
    m.named("Arrows", kArrowsPanelItemTag, "showVLDArrowsAction:");
    m.named("Connectors", kConnectorsPanelItemTag, "showVLDConnectorsAction:");
    m.named("Gradient Fill", kGradientFillPanelItemTag, "showGradientFillAction:");
    m.named("Shadow", kShadowPanelItemTag, "showShadowAction:");
    m.named("Hatch", kHatchPanelItemTag, "showVLDHatchAction:");
    m.named("Dimension", kDimensionPanelItemTag, "showVLDDimensionAction:");
    m.named("Ruler Style", kRulerStylePanelItemTag, "showRulerPanelAction:");
    m.named("Align to Grid", kAlignToGridPanelItemTag, "showGridRefAction:");
    m.named("Walls", kWallsPanelItemTag, "showWallsAction:");
    m.named("Cross Over", kCrossOverPanelItemTag, "showVLDCrossOverAction:");
    m.named("Brushes", kBrushesPanelItemTag, "showVLDBrushesAction:");
    MenuBuilder transform = m.submenu("Transform", kTransformSubmenuTag);
    transform.named("Transform/Morph", kTransMorphPanelItemTag, "transformMenuAction:");
    transform.separator();
    // The five flips have consecutive tags from kFirstFlipItemTag up to that tag plus 4. "Flip 90
    // CW" is plus 2 and names flipPlus90MenuAction:, "Flip 90 CCW" is plus 3 and names
    // flipMinus90MenuAction:. Title, offset and action on a line belong together, so reorder whole
    // lines only.
    transform.named("Flip Horizontal", kFirstFlipItemTag, "flipHorizontalMenuAction:");
    transform.named("Flip Vertical", kFirstFlipItemTag + 1, "flipVerticalMenuAction:");
    transform.named("Flip 90 CW", kFirstFlipItemTag + 2, "flipPlus90MenuAction:");
    transform.named("Flip 90 CCW", kFirstFlipItemTag + 3, "flipMinus90MenuAction:");
    transform.named("Flip Mirror", kFirstFlipItemTag + 4, "flipMirrorMenuAction:");
    transform.separator();
    transform.named("Double Vertices", kDoubleVerticesItemTag, "doubleVerticesMenuAction:");
    transform.named("Halve Vertices", kHalveVerticesItemTag, "halveVerticesMenuAction:");
    transform.named("Reverse Path", kReversePathItemTag, "reversePathMenuAction:");
    transform.named("Smooth Path", kSmoothPathItemTag, "smoothPathMenuAction:");
    transform.named("Round Path", kRoundPathItemTag, "roundPathMenuAction:");
    transform.named("Shape Path", kShapePathItemTag, "shapePathMenuAction:");
    MenuBuilder convert = m.submenu("Convert", kConvertSubmenuTag);
    // data() passes on a bare pointer without a length, so the titles and action names in the
    // table must end in a null character, as string literals do. A view cut from a longer text
    // would bring the rest of that text along.
    for (const ConvertMenuCommand& command : kConvertMenuCommands)
        convert.named(command.title.data(), command.tag, command.action.data());
    convert.separator();
    convert.named("Vector Graphic", kVectorGraphicItemTag, "convertToVectorGraphic:");
    convert.named("Annotation to Bezier", kAnnotationToBezierItemTag, "convertAnnotationToBezier:");
    convert.named("Text to Annotation", kTextToAnnotationItemTag, "convertTextToAnnotation:");
    convert.named("Annotation to Text", kAnnotationToTextItemTag, "convertAnnotationToText:");
    convert.named("Welded Bezier", kWeldedBezierItemTag, "convertToBezierWeld:");
    convert.named("Joined Bezier", kJoinedBezierItemTag, "convertToBezierJoin:");
    convert.separator();
    convert.named("Separate Effects", kSeparateEffectsItemTag, "separateEffects:");
    convert.named("Unjoin", kUnjoinItemTag, "convertToUnjoined:");
    convert.named("Convert to Filled Shape", kFilledShapeItemTag, "convertToFilledShape:");
    convert.named("Convert to Hybrid Path", kHybridPathItemTag, "convertToHybridPath:");
    // The second submenu titled "Arrange": this one changes the stacking order, while the one in
    // Format aligns, sizes and distributes.
    MenuBuilder stacking = m.submenu("Arrange", kStackingSubmenuTag);
    stacking.named("Send To Front", kSendToFrontItemTag, "sendToFront:");
    stacking.named("Send To Back", kSendToBackItemTag, "sendToBack:");
    // Option is needed with F and B because Command-F is Find and Command-B is Bold, both in the
    // Text menu.
    stacking.named("Send Forward", kSendForwardItemTag, "sendForward:", "f",
                   kCommandKeyFlag | kOptionKeyFlag);
    stacking.named("Send Backward", kSendBackwardItemTag, "sendBackward:", "b",
                   kCommandKeyFlag | kOptionKeyFlag);
    stacking.named("Reverse Order", kReverseOrderItemTag, "sendReverseOrder:");
    stacking.separator();
    stacking.named("Send Selection Front", kSendSelectionFrontItemTag, "sendSelectionFront:");
    stacking.named("Send Selection Back", kSendSelectionBackItemTag, "sendSelectionBack:");
    stacking.named("Send Selection Forward", kSendSelectionForwardItemTag, "sendSelectionForward:");
    stacking.named("Send Selection Backward", kSendSelectionBackwardItemTag, "sendSelectionBackward:");
    MenuBuilder freeTransform = m.submenu("Free Transform", kFreeTransformSubmenuTag);
    freeTransform.named("Free Transform Panel", kFreeTransformPanelItemTag, "showVLDFreeTransformAction:");
    freeTransform.named("On", kFreeTransformOnOffItemTag, "interactiveFreeTransformOnOffAction:");
    MenuBuilder fillets = m.submenu("Fillet", kFilletSubmenuTag);
    fillets.named("Union", kUnionItemTag, "combineUnion:");
    fillets.named("Difference", kDifferenceItemTag, "combineDifference:");
    fillets.named("Intersection", kIntersectionItemTag, "combineIntersection:");
    fillets.named("Fillet…", kFilletItemTag, "combineFillet:");
    fillets.named("Chamfer…", kChamferItemTag, "combineChamfer:");
    // Added empty with its tag; the lines after it go on in the Fillet submenu.
    fillets.submenu("Recent Fillets", kRecentFilletsSubmenuTag);
    fillets.named("Abstract (Bucket) Fill", kAbstractFillItemTag, "abstractFill:");
    // Extend and Trim each get a start and an end item with the same pair of titles, so the four
    // items differ only in tag and action. The titles are passed through data() and, as in the
    // Convert table, must end in a null character.
    MenuBuilder extend = fillets.submenu(kExtendMenuTitle.data(), kExtendSubmenuTag);
    extend.named(kPathEndStartMenuTitle.data(), kExtendStartItemTag, "extendStart:");
    extend.named(kPathEndLastMenuTitle.data(), kExtendEndItemTag, "extendEnd:");
    MenuBuilder trim = fillets.submenu(kTrimMenuTitle.data(), kTrimSubmenuTag);
    trim.named(kPathEndStartMenuTitle.data(), kTrimStartItemTag, "trimStart:");
    trim.named(kPathEndLastMenuTitle.data(), kTrimEndItemTag, "trimEnd:");
}

// Palette and layout items go by action name, drawers and bars through drawers, and selection and
// zoom through modes. As in the Format menu, both references are taken at build time and used by
// the closures for as long as the menu lives.
void buildViewMenu(MenuBuilder m, VLDAppMenus& menus) {
    VLDDrawerCommands& drawers = menus.drawers();
    VLDMenuModes& modes = menus.modes();
    m.named("Tools", kToolPaletteItemTag, "showVLDCreationToolsAction:");
    m.named("Charting", kChartingItemTag, "showVLDChartingAction:");
    m.named("Technical", kTechnicalItemTag, "showVLDTechnicalAction:");
    m.named("Stellate", kStellateItemTag, "showVLDStellateAction:");
    m.named("Mathematical", kMathematicalItemTag, "showVLDMathematicalAction:");
    m.named("Selection Tools", kSelectionToolsItemTag, "showVLDSelectionToolsAction:");
    m.named("Zoom Tools", kZoomToolsItemTag, "showVLDZoomAction:");
    // Filled with the user's tool sets as it opens.
    m.submenu("User Tools", kUserToolsSubmenuTag);
    m.named("Quick Keys…", kQuickKeysItemTag, "quickKeysAction:");
    m.separator();
    m.named("Hide Palettes", kHidePalettesItemTag, "hidePalettesAction:");
    // The two cycle commands share the backquote key, and Shift reverses the direction.
    m.named("Cycle Palettes", kOverlapItemTag, "cyclePalettesAction:", "`");
    m.named("Reverse Cycle Palettes", kOverlapOtherItemTag, "reverseCyclePalettesAction:", "`",
            kCommandKeyFlag | kShiftKeyFlag);
    MenuBuilder shades = m.submenu("Window Shades", kWindowShadeSubmenuTag);
    // One row of the table below. A row with a null title stands for a separator and has no action
    // either.
    struct Shade {
        const char* title;
        const char* action;
    };
    // 714005 and 714008 are separators.
    constexpr Shade kShades[] = {{"Furl All", "windowShadeFurlAllAction:"},
                                 {"Roll Up All", "windowShadeRollUpAllAction:"},
                                 {"Shorten All", "windowShadeShortenAllAction:"},
                                 {"Unfurl All", "windowShadeUnfurlAllAction:"},
                                 {nullptr, nullptr},
                                 {"Furl Others", "windowShadeFurlOthersAction:"},
                                 {"Unfurl Others", "windowShadeUnfurlOthersAction:"},
                                 {nullptr, nullptr},
                                 {"Furl Front", "windowShadeFurlFrontAction:"},
                                 {"Roll Up Front", "windowShadeRollUpFrontAction:"},
                                 {"Shorten Front", "windowShadeShortenFrontAction:"},
                                 {"Unfurl Front", "windowShadeUnfurlFrontAction:"}};
    // The tag is 714001 + i for every row, and separator rows use up a number without carrying it.
    // "Furl Others" at i = 5 gets 714006 and "Furl Front" at i = 8 gets 714009. Removing a null
    // row would shift the tags of all rows after it, and adding a row means raising the bound of
    // 12.
    for (std::int64_t i = 0; i < 12; ++i) {
        if (!kShades[i].title)
            shades.separator();
        else
            shades.named(kShades[i].title, 714001 + i, kShades[i].action);
    }
    m.named("Save Palette Layout…", kSavePaletteLayoutItemTag, "savePalettesLayout:");
    m.named("Load Palette Layout…", kLoadPaletteLayoutItemTag, "loadPalettesLayout:");
    // Filled with the recent layout files by the palette-layout commands.
    m.submenu("Recent Palette Layouts", kRecentPaletteLayoutsSubmenuTag);
    MenuBuilder drawerEdges = m.submenu("Drawers", kDrawersSubmenuTag);
    // Each drawer has three choices. The tags skip 9720004, the place of the separator, so the
    // details drawer starts at 9720005.
    drawerEdges.command("Layers on the Left", 9720001, [&drawers] { drawers.drawersLeftLayers(); });
    drawerEdges.command("Layers on the Right", 9720002, [&drawers] { drawers.drawersRightLayers(); });
    drawerEdges.command("Layers Automatic", 9720003, [&drawers] { drawers.drawersAutoLayers(); });
    drawerEdges.separator();
    drawerEdges.command("Details on the Left", 9720005, [&drawers] { drawers.drawersLeftGDetails(); });
    drawerEdges.command("Details on the Right", 9720006, [&drawers] { drawers.drawersRightGDetails(); });
    drawerEdges.command("Details Automatic", 9720007, [&drawers] { drawers.drawersAutoGDetails(); });
    // Option is added because Command-T is already the Font Panel's in the Text menu.
    m.command(
        "Hide Toolbar", kToggleToolbarItemTag, [&drawers] { drawers.toggleDocToolbar(); }, "t",
        kCommandKeyFlag | kOptionKeyFlag);
    m.command("Customize Toolbar…", 9722000, [&drawers] { drawers.customizeToolbar(); });
    m.named("Save Toolbar Layout…", kSaveToolbarLayoutItemTag, "saveToolbarLayout:");
    m.named("Load Toolbar Layout…", kLoadToolbarLayoutItemTag, "loadToolbarLayout:");
    // Filled with the recent toolbar-layout files by the toolbar-layout commands.
    m.submenu("Recent Toolbars", kRecentToolbarsSubmenuTag);
    m.command("Hide Attributes", kToggleAttributesItemTag, [&drawers] { drawers.toggleDocAttributeBar(); });
    MenuBuilder select = m.submenu("Select", kSelectSubmenuTag);
    // Every item of this submenu runs a closure on modes, so the tag rules are asked about each of
    // them. The closures differ in one method name only, which makes a mismatch between title, tag
    // and method easy to overlook when lines are copied.
    select.command("Touch", kSelectTouchItemTag, [&modes] { modes.selectTouchAction(); });
    select.command("Enclose", kSelectEncloseItemTag, [&modes] { modes.selectEncloseAction(); });
    select.command("Free Touch", kSelectFreeTouchItemTag, [&modes] { modes.selectFreeTouchAction(); });
    select.command("Free Enclose", kSelectFreeEncloseItemTag, [&modes] { modes.selectFreeEncloseAction(); });
    select.command("Back", kSelectBackItemTag, [&modes] { modes.selectBackAction(); });
    select.command("Front", kSelectFrontItemTag, [&modes] { modes.selectFrontAction(); });
    select.separator();
    select.command("Select", kSelectSelectItemTag, [&modes] { modes.selectSelectAction(); });
    select.command("Deselect", kSelectDeselectItemTag, [&modes] { modes.selectDeselectAction(); });
    select.command("Add", kSelectAddItemTag, [&modes] { modes.selectAddAction(); });
    select.separator();
    select.command("Touch Drag Select", kTouchDragSelectItemTag, [&modes] { modes.touchDragSelectAction(); });
    select.command("Enclose Drag Select", kEncloseDragSelectItemTag,
                   [&modes] { modes.encloseDragSelectAction(); });
    MenuBuilder zoom = m.submenu("Zoom", 9730000);
    // The key is "=" and the mask has no Shift, so this is Command-= and not Command-+. Zoom Out
    // and Zoom to Drawing likewise take Command alone, with "-" and "0".
    zoom.command(
        "Zoom In", 9730001, [&modes] { modes.zoomInAction(); }, "=");
    zoom.command(
        "Zoom Out", 9730002, [&modes] { modes.zoomOutAction(); }, "-");
    zoom.command("Zoom Drag", 9730003, [&modes] { modes.zoomDragAction(); });
    zoom.command("Zoom Interactive", 9730004, [&modes] { modes.zoomInteractiveAction(); });
    zoom.command("Zoom to Selection", 9730005, [&modes] { modes.zoomGraphicAction(); });
    zoom.command(
        "Zoom to Drawing", 9730006, [&modes] { modes.zoomDrawingAction(); }, "0");
}

// Minimize goes by action name, and Palette to Front is added empty under its tag, so no
// VLDAppMenus is needed.
void buildWindowMenu(MenuBuilder m) {
    m.named("Minimize", 802000, "performMiniaturize:", "m");
    m.submenu("Palette to Front", kPaletteToFrontSubmenuTag);
}

// The Help items go by action name, and the key of the first is the character "?" with Command.
void buildHelpMenu(MenuBuilder m) {
    m.named("Velonmar Help", 901000, "showHelp:", "?");
    m.named("User Manual", 902000, "openManualAction:");
    // The maker's web pages, opened in the web browser; disabled when the build names no web site.
    m.separator();
    m.named("Online Resources", 903000, "onlineResourcesAction:");
    m.named("Check for Updates…", 904000, "checkForUpdatesAction:");
}

} // namespace

// Each submenu call puts its title in the bar before the function that receives the builder runs,
// so the bar reads in the order of these lines. The builders end with this call while the items
// keep their closures and validators, so menus must outlive the returned bar.
Ref<Menu> buildMainMenu(VLDAppMenus& menus) {
    Ref<Menu> bar = platform::make<Menu>("Main Menu");
    MenuBuilder top(*bar, menus);
    buildApplicationMenu(top.submenu("Velonmar", kVelonmarMenuTag));
    buildFileMenu(top.submenu("File", kFileMenuTag));
    buildEditMenu(top.submenu("Edit", kEditMenuTag), menus);
    buildTextMenu(top.submenu("Text", kTextMenuTag), menus);
    buildFormatMenu(top.submenu("Format", kFormatMenuTag), menus);
    buildToolsMenu(top.submenu("Tools", kToolsMenuTag), menus);
    buildViewMenu(top.submenu("View", kViewMenuTag), menus);
    buildWindowMenu(top.submenu("Window", kWindowMenuTag));
    // VLDMyMenu fills a plain Menu, so it gets the menu through built() instead of the builder,
    // and it supplies the tag as well. This runs during the build, so the application delegate and
    // its myMenu() must be ready before buildMainMenu is called.
    menus.appDelegate().myMenu().buildMyMenuItems(top.submenu("My Menu", VLDMyMenu::kMyMenuTag).built());
    buildHelpMenu(top.submenu("Help", kHelpMenuTag));
    return bar;
}
