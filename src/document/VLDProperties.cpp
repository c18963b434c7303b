/*
 * Holds a drawing's descriptive values and preview settings, and moves them to and from property
 * lists. One table, built in storedFields(), pairs each key with its member or with a writer and
 * reader, and both saving and loading walk that table. Default construction starts from the member
 * initialisers and then lets an installed hook fill in application defaults; the plain variant
 * bypasses the hook. Unset and empty are distinct states for the descriptive values, and the code
 * below relies on that when it saves, merges and tests for presence.
 */
#include "document/VLDProperties.h"

#include "attributes/VLDAttributePlists.h"
#include "document/DocumentTypes.h"
#include "document/MasterPropertiesHooks.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"

#include <string>
#include <utility>

using platform::PlistValue;
using platform::Ref;

namespace {

// These keys are the stored format: values saved under one spelling are found again only under the
// same spelling, so a renamed key reads as missing.
constexpr std::string_view kTitleKey = "TitleProperty";
constexpr std::string_view kAuthorsKey = "AuthorsProperty";
constexpr std::string_view kKeywordsKey = "KeywordsProperty";
constexpr std::string_view kDescriptionKey = "DescriptionProperty";
constexpr std::string_view kCommentKey = "CommentProperty";
constexpr std::string_view kOrganizationsKey = "OrganizationsProperty";
constexpr std::string_view kCopyrightKey = "CopyrightProperty";
constexpr std::string_view kProjectsKey = "ProjectsProperty";
constexpr std::string_view kVersionKey = "VersionProperty";
constexpr std::string_view kContentKey = "QuickLookContent";
constexpr std::string_view kPageKey = "QuickLookPage";
constexpr std::string_view kFormatKey = "QuickLookFormat";
constexpr std::string_view kSmallerOfKey = "QuickLookUseSmallerOf_JPG_PDF";

// Written and compared as this exact text, so "yes" or "1" reads as off.
constexpr std::string_view kQuickLookYes = "YES";

// Shared by every instance in the process. The default constructor consults it each time and falls
// back to the plain defaults when nothing is installed.
HookSlot<MasterPropertiesHooks> masterPropertiesHooksSlot;

struct QuickLookContentEntry {
    std::int32_t code;
    std::string_view name;
    // "Specific Page" reads the same in every language.
    bool localized;
};

// In the order names are matched when read.
constexpr QuickLookContentEntry kQuickLookContentNames[] = {
    {VLDProperties::kQuickLookFirstPage, "First Page", true},
    {VLDProperties::kQuickLookFullDrawing, "Full Drawing", true},
    {VLDProperties::kQuickLookFirstImage, "First Image", true},
    {VLDProperties::kQuickLookSpecificPage, "Specific Page", false},
    {VLDProperties::kQuickLookNone, "None", true},
};

// Entries that are not texts are left out.
void readPropertyTexts(const PlistValue& list, std::string_view key,
                       std::optional<VLDProperties::StringList>* value) {
    // A missing key or a value that is not an array returns early, leaving the member with what it
    // held before, such as a default seeded by the hook.
    const platform::PlistArray* stored = list[key].asArray();
    if (!stored)
        return;
    // The result is collected aside and then replaces the old list whole; nothing is merged. An
    // array of "A", 5, "B" gives "A", "B", and an array without any text gives a list that is set
    // but empty.
    VLDProperties::StringList items;
    for (const PlistValue& item : *stored)
        if (item.isString())
            items.emplace_back(item.stringValue());
    *value = std::move(items);
}

// Set but empty text counts as absent here, although it is not the same as an unset value
// elsewhere.
bool hasPropertyText(const std::optional<std::string>& value) {
    return value && !value->empty();
}

bool hasPropertyEntries(const std::optional<VLDProperties::StringList>& value) {
    return value && !value->empty();
}

} // namespace

// The member initialisers have already run when the hook receives the object, so a hook that sets
// only some values leaves the plain defaults in the others.
VLDProperties::VLDProperties() {
    if (const MasterPropertiesHooks* hooks = masterPropertiesHooksSlot.installed())
        hooks->provideMasterProperties(*this);
}

// The tag selects the constructor with the empty body, so the hook is not consulted. A hook can
// therefore build its own defaults this way without calling itself again.
Ref<VLDProperties> VLDProperties::withPlainDefaults() {
    return platform::make<VLDProperties>(PlainTag{});
}

// The new object first passes through the default constructor and may pick up application
// defaults. Every member is then assigned, unset ones included, so that none of those defaults
// shows through in the copy. A member added to the class must be added here too.
Ref<VLDProperties> VLDProperties::copy() const {
    Ref<VLDProperties> copied = platform::make<VLDProperties>();
    copied->title = title;
    copied->authors = authors;
    copied->keywords = keywords;
    copied->description = description;
    copied->comment = comment;
    copied->organizations = organizations;
    copied->copyright = copyright;
    copied->projects = projects;
    copied->version = version;
    copied->content = content;
    copied->pageNumber = pageNumber;
    copied->useSmallerOfJpgPdf = useSmallerOfJpgPdf;
    copied->format = format;
    return copied;
}

// Affects only objects constructed afterwards; existing ones are not revisited.
void installMasterPropertiesHooks(MasterPropertiesHooks* hooks) {
    masterPropertiesHooksSlot.install(hooks);
}

// Resetting, rather than storing empty values, returns the members to unset, so the four lists
// write no key on the next save.
void VLDProperties::clearProperties() {
    title.reset();
    authors.reset();
    keywords.reset();
    description.reset();
    comment.reset();
    organizations.reset();
    copyright.reset();
    projects.reset();
    version.reset();
}

bool VLDProperties::anyPropertiesPresent() const {
    return hasPropertyText(title) || hasPropertyText(description) || hasPropertyText(comment) ||
           hasPropertyText(copyright) || hasPropertyText(version) || hasPropertyEntries(authors) ||
           hasPropertyEntries(keywords) || hasPropertyEntries(organizations) ||
           hasPropertyEntries(projects) || format != kDocumentTypePDF || content != kQuickLookFirstPage;
}

// Names come from the table, so a code outside it, such as 5, gives nothing.
std::optional<std::string> VLDProperties::quickLookContentName(std::int32_t code, bool localize) {
    for (const QuickLookContentEntry& entry : kQuickLookContentNames) {
        if (entry.code != code)
            continue;
        if (!localize || !entry.localized)
            return std::string(entry.name);
        // "None" has a localisation lookup of its own; the other localised names are looked up by
        // their English text.
        return code == kQuickLookNone ? localizedNoneString() : localizedAppString(entry.name);
    }
    return std::nullopt;
}

// Compares against the names quickLookContentName() gives for the same localize flag, so text must
// be read with the flag it was produced with. Unknown text, including an empty string, falls
// through to the first page.
std::int32_t VLDProperties::quickLookContentFromString(std::string_view text, bool localize) {
    for (const QuickLookContentEntry& entry : kQuickLookContentNames)
        if (quickLookContentName(entry.code, localize) == text)
            return entry.code;
    return kQuickLookFirstPage;
}

const std::vector<std::string>& VLDProperties::allQuickLookContentNames() {
    // Built on the first call and kept, so the localised texts stay as they were at that moment.
    // Each code listed has a table entry, which is what allows the optional to be dereferenced
    // without a test.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> shown;
        for (const std::int32_t code :
             {kQuickLookNone, kQuickLookFirstPage, kQuickLookFullDrawing, kQuickLookFirstImage})
            shown.push_back(*quickLookContentName(code, true));
        return shown;
    }();
    return names;
}

namespace {

using PropertiesField = VLDStoredField<VLDProperties>;

// The member is a template argument, so neither lambda has to capture it and one body serves all
// four lists.
template <auto Member> constexpr PropertiesField textsField(std::string_view key) {
    return PropertiesField::custom(
        key,
        [](const VLDProperties& properties, platform::PlistDictionary& list, std::string_view name) {
            // Only an unset list is skipped. A set but empty one is written as an empty array and
            // reads back as set and empty.
            if (!(properties.*Member))
                return;
            PlistValue items = PlistValue::array();
            for (const std::string& item : *(properties.*Member))
                items.append(PlistValue::string(item));
            list.set(std::string(name), std::move(items));
        },
        [](VLDProperties& properties, const PlistValue& list, std::string_view name) {
            readPropertyTexts(list, name, &(properties.*Member));
        });
}

} // namespace

// The quick-look keys are the whole of the preview's settings: a missing one reads as its default rather
// than leaving the member as it is, so their hooks run whether or not the key is there.
std::span<const VLDStoredField<VLDProperties>> VLDProperties::storedFields() {
    using V = VLDProperties;
    using Field = PropertiesField;
    // Static storage keeps the returned span valid after the call. An entry added here takes part
    // in both saving and loading, but copy() and clearProperties() name their members separately.
    static constexpr Field fields[] = {
        Field::optionalText<&V::title>(kTitleKey),
        textsField<&V::authors>(kAuthorsKey),
        textsField<&V::keywords>(kKeywordsKey),
        Field::optionalText<&V::description>(kDescriptionKey),
        Field::optionalText<&V::comment>(kCommentKey),
        textsField<&V::organizations>(kOrganizationsKey),
        Field::optionalText<&V::copyright>(kCopyrightKey),
        textsField<&V::projects>(kProjectsKey),
        Field::optionalText<&V::version>(kVersionKey),
        Field::custom(
            kContentKey,
            [](const V& properties, platform::PlistDictionary& list, std::string_view name) {
                // The English name is stored whatever the user's language, so a file saved under
                // one language reads the same under another.
                vld_stored::writeText(list, name, quickLookContentName(properties.content, false));
            },
            [](V& properties, const PlistValue& list, std::string_view name) {
                const PlistValue stored = list[name];
                properties.content = stored.isNull()
                                         ? kQuickLookFirstPage
                                         : quickLookContentFromString(stored.stringValue(), false);
            }),
        // A page number that is negative is no page; the first is previewed.
        Field::custom(
            kPageKey,
            [](const V& properties, platform::PlistDictionary& list, std::string_view name) {
                // Stored as text, so page 3 becomes "3".
                list.set(std::string(name), PlistValue::string(std::to_string(properties.pageNumber)));
            },
            [](V& properties, const PlistValue& list, std::string_view name) {
                const std::int64_t stored = list[name].integerValue();
                properties.pageNumber = stored > 0 ? static_cast<std::uint64_t>(stored) : 0;
            }),
        Field::custom(
            kFormatKey,
            [](const V& properties, platform::PlistDictionary& list, std::string_view name) {
                vld_stored::writeText(list, name, extensionForDocumentType(properties.format));
            },
            [](V& properties, const PlistValue& list, std::string_view name) {
                const PlistValue stored = list[name];
                properties.format =
                    stored.isNull() ? kDocumentTypePDF : documentTypeFromExtension(stored.stringValue());
            }),
        // Written only when on; a missing key is off.
        Field::custom(
            kSmallerOfKey,
            [](const V& properties, platform::PlistDictionary& list, std::string_view name) {
                if (properties.useSmallerOfJpgPdf)
                    list.set(std::string(name), PlistValue::string(kQuickLookYes));
            },
            [](V& properties, const PlistValue& list, std::string_view name) {
                // The member starts as true, yet loading a list without the key turns it off. That
                // is what lets an off setting, which writes no key, survive a save and load.
                properties.useSmallerOfJpgPdf = list[name].stringValue() == kQuickLookYes;
            }),
    };
    return fields;
}

PlistValue VLDProperties::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

// Loads over the present state. To take the descriptive values from the list alone, call
// clearProperties() first; otherwise values whose keys are missing remain.
void VLDProperties::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
