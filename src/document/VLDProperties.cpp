#include "document/VLDProperties.h"

#include "attributes/VLDAttributePlists.h"
#include "document/DocumentTypes.h"
#include "document/MasterPropertiesHooks.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"

#include <string>
#include <utility>

using platform::PlistValue;
using platform::Ref;

namespace {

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

constexpr std::string_view kQuickLookYes = "YES";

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

void setPropertyTexts(PlistValue& list, std::string_view key,
                      const std::optional<VLDProperties::StringList>& value) {
    if (!value)
        return;
    PlistValue items = PlistValue::array();
    for (const std::string& item : *value)
        items.append(PlistValue::string(item));
    list.set(std::string(key), std::move(items));
}

// Entries that are not texts are left out.
void readPropertyTexts(const PlistValue& list, std::string_view key,
                       std::optional<VLDProperties::StringList>* value) {
    const platform::PlistArray* stored = list[key].asArray();
    if (!stored)
        return;
    VLDProperties::StringList items;
    for (const PlistValue& item : *stored)
        if (item.isString())
            items.emplace_back(item.stringValue());
    *value = std::move(items);
}

bool hasPropertyText(const std::optional<std::string>& value) {
    return value && !value->empty();
}

bool hasPropertyEntries(const std::optional<VLDProperties::StringList>& value) {
    return value && !value->empty();
}

} // namespace

VLDProperties::VLDProperties() {
    if (const MasterPropertiesHooks* hooks = masterPropertiesHooksSlot.installed())
        hooks->provideMasterProperties(*this);
}

Ref<VLDProperties> VLDProperties::withPlainDefaults() {
    return platform::make<VLDProperties>(PlainTag{});
}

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

void installMasterPropertiesHooks(MasterPropertiesHooks* hooks) {
    masterPropertiesHooksSlot.install(hooks);
}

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

std::optional<std::string> VLDProperties::quickLookContentName(std::int32_t code, bool localize) {
    for (const QuickLookContentEntry& entry : kQuickLookContentNames) {
        if (entry.code != code)
            continue;
        if (!localize || !entry.localized)
            return std::string(entry.name);
        return code == kQuickLookNone ? localizedNoneString() : localizedAppString(entry.name);
    }
    return std::nullopt;
}

std::int32_t VLDProperties::quickLookContentFromString(std::string_view text, bool localize) {
    for (const QuickLookContentEntry& entry : kQuickLookContentNames)
        if (quickLookContentName(entry.code, localize) == text)
            return entry.code;
    return kQuickLookFirstPage;
}

const std::vector<std::string>& VLDProperties::allQuickLookContentNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> shown;
        for (const std::int32_t code :
             {kQuickLookNone, kQuickLookFirstPage, kQuickLookFullDrawing, kQuickLookFirstImage})
            shown.push_back(*quickLookContentName(code, true));
        return shown;
    }();
    return names;
}

PlistValue VLDProperties::propertyListRepresentation() const {
    PlistValue list = PlistValue::dictionary();
    setOptionalText(list, kTitleKey, title);
    setPropertyTexts(list, kAuthorsKey, authors);
    setPropertyTexts(list, kKeywordsKey, keywords);
    setOptionalText(list, kDescriptionKey, description);
    setOptionalText(list, kCommentKey, comment);
    setPropertyTexts(list, kOrganizationsKey, organizations);
    setOptionalText(list, kCopyrightKey, copyright);
    setPropertyTexts(list, kProjectsKey, projects);
    setOptionalText(list, kVersionKey, version);
    setOptionalText(list, kContentKey, quickLookContentName(content, false));
    list.set(platform::PlistKey::constant(kPageKey), PlistValue::string(std::to_string(pageNumber)));
    setOptionalText(list, kFormatKey, extensionForDocumentType(format));
    if (useSmallerOfJpgPdf)
        list.set(platform::PlistKey::constant(kSmallerOfKey), PlistValue::string(kQuickLookYes));
    return list;
}

void VLDProperties::loadPropertyListRepresentation(const PlistValue& list) {
    useSmallerOfJpgPdf = list[kSmallerOfKey].stringValue() == kQuickLookYes;
    readTextInto(list, kTitleKey, &title);
    readPropertyTexts(list, kAuthorsKey, &authors);
    readPropertyTexts(list, kKeywordsKey, &keywords);
    readTextInto(list, kDescriptionKey, &description);
    readTextInto(list, kCommentKey, &comment);
    readPropertyTexts(list, kOrganizationsKey, &organizations);
    readTextInto(list, kCopyrightKey, &copyright);
    readPropertyTexts(list, kProjectsKey, &projects);
    readTextInto(list, kVersionKey, &version);
    const PlistValue storedContent = list[kContentKey];
    content = storedContent.isNull() ? kQuickLookFirstPage
                                     : quickLookContentFromString(storedContent.stringValue(), false);
    // A page number that is negative is no page; the first is previewed.
    const std::int64_t storedPage = list[kPageKey].integerValue();
    pageNumber = storedPage > 0 ? static_cast<std::uint64_t>(storedPage) : 0;
    const PlistValue storedFormat = list[kFormatKey];
    format = storedFormat.isNull() ? kDocumentTypePDF : documentTypeFromExtension(storedFormat.stringValue());
}
