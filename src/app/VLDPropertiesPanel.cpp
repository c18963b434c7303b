/*
 * Runs the sheet that edits a document's properties: five texts, four lists and the Quick Look
 * choices. What the sheet shows sits in state; syncPropertiesPanel fills it from the document's
 * properties and unloadProperties writes it back. List and pop-up actions change the document
 * while the sheet is still open, so runPropertiesPanel first takes a snapshot, which cancel loads
 * again and OK hands to undo as the earlier value. A sync overwrites state, so text still being
 * typed has to be read from the view and unloaded before it, and setComboIndices has to save the
 * selections.
 */
#include "app/VLDPropertiesPanel.h"

#include "app/VLDAppDelegate.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDProperties.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

using platform::PlistValue;
using platform::Ref;
using StringList = std::vector<std::string>;

namespace {

// These serve both as the pop-up's titles, in this order, and as the titles loadQuickLookFormat
// recognises.
constexpr std::string_view kFormatExtensions[] = {"pdf", "png", "tiff", "jpg"};

// Empty text counts as blank, as all_of holds for an empty range. The cast to unsigned char
// matters because isspace is undefined for negative values, which bytes above 127 can give.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Folds one byte at a time, so a letter stored as several UTF-8 bytes is not folded as a letter.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Entries that differ only in case compare as equal, so the stable sort that uses this keeps them
// in their existing order.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return lowered(a) < lowered(b);
}

std::string smallestTitle() {
    return localizedAppString("Smallest");
}

std::string notAvailableTitle() {
    return localizedAppString("NA");
}

using ListGetter = const std::optional<StringList>& (VLDProperties::*)() const;
using ListSetter = void (VLDProperties::*)(std::optional<StringList>);

// Pairs the getter and setter of one list property as member pointers, so that the same code can
// serve all four lists.
struct ListAccess {
    ListGetter get;
    ListSetter set;
};

// Keywords leaves the switch and is answered by the last return, which also gives the function a
// result on every path.
ListAccess access(VLDPropertiesPanel::List list) {
    switch (list) {
    case VLDPropertiesPanel::List::projects:
        return {&VLDProperties::projectsProperty, &VLDProperties::setProjectsProperty};
    case VLDPropertiesPanel::List::authors:
        return {&VLDProperties::authorsProperty, &VLDProperties::setAuthorsProperty};
    case VLDPropertiesPanel::List::organizations:
        return {&VLDProperties::organizationsProperty, &VLDProperties::setOrganizationsProperty};
    case VLDPropertiesPanel::List::keywords:
        break;
    }
    return {&VLDProperties::keywordsProperty, &VLDProperties::setKeywordsProperty};
}

constexpr VLDPropertiesPanel::List kLists[] = {
    VLDPropertiesPanel::List::authors, VLDPropertiesPanel::List::organizations,
    VLDPropertiesPanel::List::keywords, VLDPropertiesPanel::List::projects};

} // namespace

VLDPropertiesPanel::VLDPropertiesPanel(VLDDocument& document) : document(document) {
    buildQuickLookContentPopup();
    buildQuickLookFormatPopup();
    syncPropertiesPanel();
}

VLDPropertiesPanel::~VLDPropertiesPanel() = default;

VLDPropertiesPanel::Combo& VLDPropertiesPanel::combo(List list) {
    switch (list) {
    case List::projects:
        return state.projects;
    case List::authors:
        return state.authors;
    case List::organizations:
        return state.organizations;
    case List::keywords:
        break;
    }
    return state.keywords;
}

std::uint64_t& VLDPropertiesPanel::index(List list) {
    switch (list) {
    case List::projects:
        return projectsIndex;
    case List::authors:
        return authorsIndex;
    case List::organizations:
        return organizationsIndex;
    case List::keywords:
        break;
    }
    return keywordsIndex;
}

// The const_cast is needed because index() hands out a writable reference; here the value is
// merely read, so the panel does not change.
std::uint64_t VLDPropertiesPanel::rememberedIndex(List list) const {
    return const_cast<VLDPropertiesPanel*>(this)->index(list);
}

// A drawing 3 pages across and 2 down has 6 pages; a document without a pages spec counts as one.
std::int64_t VLDPropertiesPanel::pageCount() const {
    const Ref<VLDPagesSpec>& pages = document.pagesSpec();
    return pages ? pages->pagesAcross() * pages->pagesDown() : 1;
}

void VLDPropertiesPanel::readFields() {
    if (view)
        view->readFields();
}

// The snapshot must come before any edit, since cancel and undo both return to it. It is taken
// after missing properties are created, so cancelling then leaves an empty properties object
// rather than none. The content pop-up is rebuilt because the page count may have changed since
// the last run.
void VLDPropertiesPanel::runPropertiesPanel() {
    if (!document.docProperties())
        document.setDocProperties(platform::make<VLDProperties>());
    restorePropertiesDict = document.docProperties()->propertyListRepresentation();
    buildQuickLookContentPopup();
    syncPropertiesPanel();
    if (view)
        view->showSheet();
}

// The page number must stay last, after a space: loadQuickLookContent reads it back from there.
std::string VLDPropertiesPanel::quickLookContentPageMenuTitle(std::int64_t page) {
    return fmt::format("{} {}", localizedAppString("Page:"), page);
}

// Page entries appear from two pages up: with 3 pages, a separator and three page titles follow
// the fixed names; with 1 page, neither is added.
void VLDPropertiesPanel::buildQuickLookContentPopup() {
    state.content.items.clear();
    for (const std::string& name : VLDProperties::allQuickLookContentNames())
        state.content.items.push_back({name});
    if (const std::int64_t pages = pageCount(); pages >= 2) {
        state.content.items.push_back({{}, false, true});
        for (std::int64_t page = 1; page <= pages; ++page)
            state.content.items.push_back({quickLookContentPageMenuTitle(page)});
    }
}

// Building from scratch also drops the marks and the disabled state that an earlier sync may have
// left.
void VLDPropertiesPanel::buildQuickLookFormatPopup() {
    state.format.items.clear();
    for (std::string_view extension : kFormatExtensions)
        state.format.items.push_back({std::string(extension)});
    state.format.items.push_back({{}, false, true});
    state.format.items.push_back({smallestTitle()});
    state.format.enabled = true;
}

// Replaces what state holds with the document's values, so anything typed but not yet stored is
// lost. Without properties it returns at once and leaves state and view as they were.
void VLDPropertiesPanel::syncPropertiesPanel() {
    const Ref<VLDProperties>& properties = document.docProperties();
    if (!properties)
        return;
    const std::int32_t content = properties->quickLookContent();
    // The page number is stored from zero and shown from one: a stored 2 selects the title for
    // page 3.
    if (content == VLDProperties::kQuickLookSpecificPage)
        state.content.selectedTitle =
            quickLookContentPageMenuTitle(static_cast<std::int64_t>(properties->quickLookPageNumber()) + 1);
    else
        state.content.selectedTitle = VLDProperties::quickLookContentName(content, true).value_or("");
    // The format matters only when there is some Quick Look content; otherwise the pop-up shrinks
    // to a single disabled item, and the rebuild here brings the full list back later.
    if (content != VLDProperties::kQuickLookNone) {
        buildQuickLookFormatPopup();
        // With the smaller-of option on, pdf and jpg get the mixed mark as the two candidates, and
        // the stored format is not shown.
        if (properties->quickLookUseSmallerOf_JPG_PDF()) {
            for (PopupItem& item : state.format.items) {
                if (item.title == "pdf" || item.title == "jpg")
                    item.mark = Mark::mixed;
                if (item.title == smallestTitle())
                    item.mark = Mark::on;
            }
            state.format.selectedTitle = smallestTitle();
        } else {
            state.format.selectedTitle = extensionForDocumentType(properties->quickLookFormat()).value_or("");
        }
    } else {
        state.format.items = {{notAvailableTitle()}};
        state.format.selectedTitle = notAvailableTitle();
        state.format.enabled = false;
    }
    state.title = properties->titleProperty().value_or("");
    state.version = properties->versionProperty().value_or("");
    state.copyright = properties->copyrightProperty().value_or("");
    state.description = properties->descriptionProperty().value_or("");
    state.comment = properties->commentProperty().value_or("");
    for (List list : kLists) {
        Combo& box = combo(list);
        const std::optional<StringList>& entries = ((*properties).*access(list).get)();
        box.entries = entries.value_or(StringList{});
        // The remembered index can be stale once a list has shrunk: index 3 with two entries falls
        // back to 0, and an empty list gives -1, meaning no selection and empty text.
        const std::uint64_t remembered = index(list);
        if (remembered < box.entries.size())
            box.selected = static_cast<std::int64_t>(remembered);
        else
            box.selected = box.entries.empty() ? -1 : 0;
        box.text = box.selected >= 0 ? box.entries[static_cast<std::size_t>(box.selected)] : std::string();
    }
    if (view)
        view->sheetChanged();
}

// One entry that is not blank is enough; an empty list is nothing.
bool VLDPropertiesPanel::isThisAnything(const StringList& list) {
    return std::any_of(list.begin(), list.end(), [](const std::string& entry) { return !isBlank(entry); });
}

// A missing list and an empty one count as the same. Otherwise order and case both matter.
bool VLDPropertiesPanel::areTheseTheSame(const std::optional<StringList>& one,
                                         const std::optional<StringList>& other) {
    const StringList a = one.value_or(StringList{});
    const StringList b = other.value_or(StringList{});
    return a == b;
}

// Writes state into the given properties, which may be the document's own or a fresh object. Lists
// come from the combo entries, not from the text in the combo box. Blank values are stored as
// absent, and lists and texts that have not changed are not set again.
void VLDPropertiesPanel::unloadProperties(VLDProperties& properties) {
    for (List list : kLists) {
        const StringList& entries = combo(list).entries;
        const ListAccess field = access(list);
        // A list is kept or dropped as a whole: one holding a blank and "A" is stored with its
        // blank, while one holding only blanks becomes absent.
        if (isThisAnything(entries)) {
            if (!areTheseTheSame(entries, (properties.*field.get)()))
                (properties.*field.set)(entries);
        } else {
            (properties.*field.set)(std::nullopt);
        }
    }
    // An absent current value differs from any text, so a first entry is stored too.
    const auto text = [](const std::string& value, const std::optional<std::string>& current, auto setter) {
        if (isBlank(value))
            setter(std::nullopt);
        else if (current != value)
            setter(value);
    };
    text(state.title, properties.titleProperty(), [&](auto v) { properties.setTitleProperty(std::move(v)); });
    text(state.version, properties.versionProperty(),
         [&](auto v) { properties.setVersionProperty(std::move(v)); });
    text(state.copyright, properties.copyrightProperty(),
         [&](auto v) { properties.setCopyrightProperty(std::move(v)); });
    text(state.description, properties.descriptionProperty(),
         [&](auto v) { properties.setDescriptionProperty(std::move(v)); });
    text(state.comment, properties.commentProperty(),
         [&](auto v) { properties.setCommentProperty(std::move(v)); });
    // An empty title means that nothing is selected, and the stored choice then stays. The same
    // holds for the content below.
    if (!state.format.selectedTitle.empty())
        loadQuickLookFormat(properties, state.format.selectedTitle);
    if (!state.content.selectedTitle.empty())
        loadQuickLookContent(properties, state.content.selectedTitle);
}

// Saves the selections before a sync, which reads them back. The indices are unsigned, so "no
// selection" (-1) becomes 0, and the sync turns that into -1 again for an empty list.
void VLDPropertiesPanel::setComboIndices() {
    for (List list : kLists) {
        const std::int64_t selected = combo(list).selected;
        index(list) = selected >= 0 ? static_cast<std::uint64_t>(selected) : 0;
    }
}

// Tries the fixed names first, then reads the title as a page title. The loop relies on the
// content codes being consecutive from the first constant to the last.
void VLDPropertiesPanel::loadQuickLookContent(VLDProperties& properties, std::string_view title) const {
    for (std::int32_t code = VLDProperties::kQuickLookNone; code <= VLDProperties::kQuickLookFirstImage;
         ++code)
        if (VLDProperties::quickLookContentName(code, true) == title) {
            properties.setQuickLookContent(code);
            return;
        }
    // Takes the digits after the last space, so "Page: 12" gives 12. Reading stops at the first
    // other character, and the limit on k keeps long numbers from overflowing.
    const std::size_t space = title.rfind(' ');
    const std::string_view digits = space == std::string_view::npos ? title : title.substr(space + 1);
    std::int64_t k = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || k > 1'000'000'000)
            break;
        k = k * 10 + (c - '0');
    }
    // Page 1, and a title without a number, is stored as the first-page content instead of a
    // specific page, so the next sync shows that name.
    if (k <= 1) {
        properties.setQuickLookContent(VLDProperties::kQuickLookFirstPage);
        properties.setQuickLookPageNumber(0);
        return;
    }
    // A page beyond the drawing leaves the stored choice alone: with 4 pages, 4 is stored as index
    // 3 and 5 is ignored.
    if (k - 1 >= pageCount())
        return;
    properties.setQuickLookContent(VLDProperties::kQuickLookSpecificPage);
    properties.setQuickLookPageNumber(static_cast<std::uint64_t>(k - 1));
}

void VLDPropertiesPanel::loadQuickLookFormat(VLDProperties& properties, std::string_view title) {
    // "Smallest" and the not-available item name no format: the stored one stays.
    for (std::string_view extension : kFormatExtensions)
        if (extension == title) {
            properties.setQuickLookFormat(documentTypeFromExtension(extension));
            return;
        }
}

// Handles text entered in a list's combo box: a known entry is selected, a new one is added, and
// blank text removes the remembered entry. Changes go straight into the document's properties, and
// cancel takes them back through the snapshot.
void VLDPropertiesPanel::listPropertiesAction(List list, const std::optional<std::string>& text) {
    if (!text)
        return;
    const Ref<VLDProperties>& properties = document.docProperties();
    if (!properties)
        return;
    const ListAccess field = access(list);
    const std::optional<StringList>& current = ((*properties).*field.get)();
    if (!current || current->empty()) {
        ((*properties).*field.set)(StringList{*text});
        index(list) = 0;
        syncPropertiesPanel();
        return;
    }
    // Works on a copy, since current refers to the stored list that the setter replaces.
    StringList entries = *current;
    if (!isBlank(*text)) {
        const std::string wanted = lowered(*text);
        // A match that ignores case selects the existing entry and stores nothing: "BOB" selects
        // "Bob" instead of adding a second spelling.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (lowered(entries[i]) == wanted) {
                index(list) = i;
                combo(list).selected = static_cast<std::int64_t>(i);
                return;
            }
        entries.push_back(*text);
        std::stable_sort(entries.begin(), entries.end(), lessIgnoringCase);
        ((*properties).*field.set)(entries);
        // Sorting may have moved the new entry, so its place is looked up: adding "Al" to "Bob"
        // and "Carl" puts it at 0. An exact search finds the right one, as the loop above has
        // ruled out an equal entry.
        const auto found = std::find(entries.begin(), entries.end(), *text);
        index(list) = static_cast<std::uint64_t>(found - entries.begin());
        syncPropertiesPanel();
        return;
    }
    // The remembered index tells which entry to remove, as the blank text cannot. With "A" and "B"
    // and index 1, "B" goes and the selection returns to 0; an index past the end removes nothing.
    if (const std::uint64_t at = index(list); at < entries.size()) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        ((*properties).*field.set)(entries);
        index(list) = 0;
        syncPropertiesPanel();
    }
}

void VLDPropertiesPanel::clearListPropertiesAction(List list) {
    if (const Ref<VLDProperties>& properties = document.docProperties())
        ((*properties).*access(list).set)(std::nullopt);
    // The index and text are reset here as well because the sync does nothing when the document
    // has no properties.
    index(list) = 0;
    combo(list).text = std::string();
    syncPropertiesPanel();
}

// Empties the document's properties at once; the snapshot from the sheet's opening is untouched,
// so cancel can still bring them back.
void VLDPropertiesPanel::clearPropertiesAction() {
    if (const Ref<VLDProperties>& properties = document.docProperties())
        properties->clearProperties();
    for (List list : kLists) {
        combo(list).text = std::string();
        index(list) = 0;
    }
    syncPropertiesPanel();
}

// The view is read before the new title is set, so that nothing it writes into state can replace
// the choice. Unloading then stores the other fields too, which the closing sync would otherwise
// overwrite.
void VLDPropertiesPanel::quickLookContentAction(std::string_view title) {
    readFields();
    state.content.selectedTitle = title;
    if (const Ref<VLDProperties>& properties = document.docProperties())
        unloadProperties(*properties);
    setComboIndices();
    syncPropertiesPanel();
}

void VLDPropertiesPanel::formatQuickLookAction(std::string_view title) {
    const Ref<VLDProperties>& properties = document.docProperties();
    if (!properties)
        return;
    readFields();
    if (title == smallestTitle()) {
        properties->setQuickLookUseSmallerOf_JPG_PDF(true);
    } else {
        // The flag must be off before the sync, which looks at it first and would otherwise select
        // the "Smallest" item again. The chosen format itself reaches the properties through
        // state, by way of unloadProperties.
        properties->setQuickLookUseSmallerOf_JPG_PDF(false);
        state.format.selectedTitle = title;
        unloadProperties(*properties);
        setComboIndices();
    }
    syncPropertiesPanel();
}

// Changes the existing properties object in place and creates one if needed. A value that is not a
// dictionary is loaded as an empty one. Clearing first keeps earlier values from depending on
// whether the list mentions them.
void VLDPropertiesPanel::makeEqualTo(VLDDocument& document, const PlistValue& list) {
    if (!document.docProperties())
        document.setDocProperties(platform::make<VLDProperties>());
    VLDProperties& properties = *document.docProperties();
    properties.clearProperties();
    properties.loadPropertyListRepresentation(list.isDictionary() ? list : PlistValue::dictionary());
}

// Applies first and registers the same call with the lists exchanged, so undo and redo can
// alternate: undoing a change from A to B applies A and registers a call that applies B. The
// action holds the document and not the panel, so it does not need the sheet.
void VLDPropertiesPanel::swapProperties(VLDDocument& document, const PlistValue& first,
                                        const PlistValue& second) {
    if (platform::UndoManager* undo = document.undoManager()) {
        VLDDocument* owner = &document;
        undo->registerUndo(owner, [owner, first, second] { swapProperties(*owner, second, first); });
    }
    makeEqualTo(document, first);
}

void VLDPropertiesPanel::okPropertiesAction() {
    readFields();
    const Ref<VLDProperties>& properties = document.docProperties();
    if (!properties)
        return;
    unloadProperties(*properties);
    setComboIndices();
    // The document may already have been changed by earlier actions in the sheet, so undo goes
    // from this final state back to the snapshot and covers them all in one step.
    const PlistValue after = properties->propertyListRepresentation();
    if (platform::UndoManager* undo = document.undoManager()) {
        undo->beginUndoGrouping();
        VLDDocument* owner = &document;
        // The action keeps its own copy, as the member is emptied below.
        const PlistValue before = restorePropertiesDict;
        undo->registerUndo(owner, [owner, before, after] { swapProperties(*owner, before, after); });
        undo->setActionName(localizedAppString("Change Drawing Properties"));
        undo->endUndoGrouping();
    }
    restorePropertiesDict = {};
    if (view)
        view->closeSheet();
}

// Loads the snapshot over whatever the sheet's actions have stored so far. No undo is registered
// here.
void VLDPropertiesPanel::cancelPropertiesAction() {
    makeEqualTo(document, restorePropertiesDict);
    restorePropertiesDict = {};
    if (view)
        view->closeSheet();
}

// Unloads into a fresh object, so the sheet's current values can become the defaults without being
// written to the document's own properties. The sheet stays open.
void VLDPropertiesPanel::setAsDefaultAction() {
    readFields();
    const Ref<VLDProperties> made = platform::make<VLDProperties>();
    unloadProperties(*made);
    VLDAppDelegate::loadMasterProperties(*made);
}

void VLDPropertiesPanel::helpPropertiesAction() {
    openHelpAnchor("docPropertiesVelonmarA");
}
