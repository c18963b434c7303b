/*
 * Resolves pattern lists by name, checks the names of new lists against their files, and picks the
 * folder where file sheets open. The remembered names are function-local statics reached through
 * references, so every caller reads and writes the same two values. The colour-list folder is kept
 * by the application hooks instead, and without hooks it is neither read nor recorded.
 */
#include "panels/VLDPatternListFiles.h"

#include "attributes/VLDColorListExt.h"
#include "attributes/VLDPattern.h"
#include "document/VLDDocument.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDWindowController.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/FileLocations.h"
#include "platform/Image.h"
#include "platform/Menu.h"

using platform::ColorList;
using platform::Ref;

std::optional<std::string>& VLDPatternListFiles::rememberedListName() {
    static std::optional<std::string> name;
    return name;
}

std::optional<std::string>& VLDPatternListFiles::rememberedPatternName() {
    static std::optional<std::string> name;
    return name;
}

void VLDPatternListFiles::forgetRememberedNames() {
    rememberedListName().reset();
    rememberedPatternName().reset();
}

// The user's own list wins over an available pattern list of the same name; the second search runs
// only when the first finds nothing.
Ref<ColorList> VLDPatternListFiles::patternListNamed(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (Ref<ColorList> list = userColorListNamed(name))
        return list;
    for (Ref<ColorList>& list : VLDColorListExt::availablePatternColorLists())
        if (list->name() == name)
            return list;
    return nullptr;
}

std::optional<std::string> VLDPatternListFiles::newListName(std::string_view typed, std::string_view keep) {
    const std::size_t first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    // Keeps the text from the first to the last non-blank: for "  Bricks " first is 2 and the last
    // is 7, so 7 - 2 + 1 = 6 characters remain. Blanks inside the name stay.
    typed = typed.substr(first, typed.find_last_not_of(" \t\r\n") - first + 1);
    const std::optional<std::filesystem::path> file = userColorListFilePath(typed);
    if (!file)
        return std::nullopt;
    const std::optional<std::filesystem::path> kept = userColorListFilePath(keep);
    // Compares files rather than names, since two different names can lead to the same file. A
    // match with the file of keep is allowed, so a list can be saved again under its own name.
    for (const Ref<ColorList>& list : availableColorListsWithUserFiles())
        if (userColorListFilePath(list->name()) == file && file != kept)
            return std::nullopt;
    // Also catches a file on disk that no available list stands for. The error code overload
    // reports a failed check as false instead of throwing.
    std::error_code code;
    if (std::filesystem::exists(*file, code) && file != kept)
        return std::nullopt;
    return file->stem().string();
}

Ref<const platform::Color> VLDPatternListFiles::patternColorOfPattern(const VLDPattern& pattern) {
    const Ref<platform::Image>& image = pattern.imagePattern();
    if (!image || !image->isValid())
        return nullptr;
    return platform::Color::patternWithImage(image);
}

std::optional<std::filesystem::path> VLDPatternListFiles::colorListFolder() {
    // An empty recorded path counts as none, so listFileStartFolder moves on to the drawing's
    // folder.
    if (const VLDAppHooks* hooks = appHooks())
        if (const std::optional<std::string> path = hooks->colorListPath(); path && !path->empty())
            return std::filesystem::path(*path);
    return std::nullopt;
}

void VLDPatternListFiles::recordColorListFolder(const std::filesystem::path& folder) {
    if (VLDAppHooks* hooks = appHooks())
        hooks->setColorListPath(folder.string());
}

std::optional<std::filesystem::path>
VLDPatternListFiles::inspectedDocumentFolder(const VLDWindowController& panel) {
    const VLDDocument* document = panel.inspectingDocument();
    if (!document || document->fileURL().empty())
        return std::nullopt;
    return std::filesystem::path(document->fileURL()).parent_path();
}

std::filesystem::path VLDPatternListFiles::listFileStartFolder(const VLDWindowController& panel) {
    if (std::optional<std::filesystem::path> folder = colorListFolder())
        return *folder;
    if (std::optional<std::filesystem::path> folder = inspectedDocumentFolder(panel))
        return *folder;
    return platform::FileLocations::homeFolder();
}

std::size_t VLDPatternListFiles::indexOfTitle(const platform::Menu& menu, std::string_view title) {
    // Separators and command items are passed over but still counted, so the result is a real menu
    // position.
    for (std::size_t i = 0; i < menu.numberOfItems(); ++i)
        if (const platform::MenuItem* item = menu.itemAtIndex(i);
            !item->isSeparatorItem() && item->tag() != kCommandTag && item->title() == title)
            return i;
    return menu.numberOfItems();
}

void VLDPatternListFiles::performItem(const platform::Menu& menu, std::size_t index) {
    platform::MenuItem* item = menu.itemAtIndex(index);
    if (!item || item->isSeparatorItem() || !item->isEnabled())
        return;
    const Ref<platform::MenuItem> kept = Ref<platform::MenuItem>::retaining(item);
    kept->performAction();
}
