#include "document/VLDProperties.h"

#include "document/DocumentTypes.h"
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

constexpr std::string_view kYes = "YES";

VLDProperties::MasterPropertiesSource& masterSource() {
    static VLDProperties::MasterPropertiesSource source;
    return source;
}

struct ContentName {
    std::int32_t code;
    std::string_view name;
    // "Specific Page" reads the same in every language.
    bool localized;
};

// In the order names are matched when read.
constexpr ContentName kContentNames[] = {
    {VLDProperties::kQuickLookFirstPage, "First Page", true},
    {VLDProperties::kQuickLookFullDrawing, "Full Drawing", true},
    {VLDProperties::kQuickLookFirstImage, "First Image", true},
    {VLDProperties::kQuickLookSpecificPage, "Specific Page", false},
    {VLDProperties::kQuickLookNone, "None", true},
};

void setString(PlistValue& list, std::string_view key, const std::optional<std::string>& value) {
    if (value)
        list.set(std::string(key), PlistValue::string(*value));
}

void setList(PlistValue& list, std::string_view key, const std::optional<VLDProperties::StringList>& value) {
    if (!value)
        return;
    PlistValue items = PlistValue::array();
    for (const std::string& item : *value)
        items.append(PlistValue::string(item));
    list.set(std::string(key), std::move(items));
}

void readString(const PlistValue& list, std::string_view key, std::optional<std::string>* value) {
    if (const PlistValue stored = list[key]; stored.isString())
        *value = std::string(stored.stringValue());
}

// Entries that are not texts are left out.
void readList(const PlistValue& list, std::string_view key, std::optional<VLDProperties::StringList>* value) {
    const platform::PlistArray* stored = list[key].asArray();
    if (!stored)
        return;
    VLDProperties::StringList items;
    for (const PlistValue& item : *stored)
        if (item.isString())
            items.emplace_back(item.stringValue());
    *value = std::move(items);
}

bool hasText(const std::optional<std::string>& value) {
    return value && !value->empty();
}

bool hasEntries(const std::optional<VLDProperties::StringList>& value) {
    return value && !value->empty();
}

} // namespace

VLDProperties::VLDProperties() {
    if (const MasterPropertiesSource& source = masterSource())
        source(*this);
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

void VLDProperties::setMasterPropertiesSource(MasterPropertiesSource source) {
    masterSource() = std::move(source);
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
    return hasText(title) || hasText(description) || hasText(comment) || hasText(copyright) ||
           hasText(version) || hasEntries(authors) || hasEntries(keywords) || hasEntries(organizations) ||
           hasEntries(projects) || format != kDocumentTypePDF || content != kQuickLookFirstPage;
}

std::optional<std::string> VLDProperties::quickLookContentName(std::int32_t code, bool localize) {
    for (const ContentName& entry : kContentNames) {
        if (entry.code != code)
            continue;
        if (!localize || !entry.localized)
            return std::string(entry.name);
        return code == kQuickLookNone ? localizedNoneString() : localizedAppString(entry.name);
    }
    return std::nullopt;
}

std::int32_t VLDProperties::quickLookContentFromString(std::string_view text, bool localize) {
    for (const ContentName& entry : kContentNames)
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
    setString(list, kTitleKey, title);
    setList(list, kAuthorsKey, authors);
    setList(list, kKeywordsKey, keywords);
    setString(list, kDescriptionKey, description);
    setString(list, kCommentKey, comment);
    setList(list, kOrganizationsKey, organizations);
    setString(list, kCopyrightKey, copyright);
    setList(list, kProjectsKey, projects);
    setString(list, kVersionKey, version);
    setString(list, kContentKey, quickLookContentName(content, false));
    list.set(std::string(kPageKey), PlistValue::string(std::to_string(pageNumber)));
    setString(list, kFormatKey, extensionForDocumentType(format));
    if (useSmallerOfJpgPdf)
        list.set(std::string(kSmallerOfKey), PlistValue::string(kYes));
    return list;
}

void VLDProperties::loadPropertyListRepresentation(const PlistValue& list) {
    useSmallerOfJpgPdf = list[kSmallerOfKey].stringValue() == kYes;
    readString(list, kTitleKey, &title);
    readList(list, kAuthorsKey, &authors);
    readList(list, kKeywordsKey, &keywords);
    readString(list, kDescriptionKey, &description);
    readString(list, kCommentKey, &comment);
    readList(list, kOrganizationsKey, &organizations);
    readString(list, kCopyrightKey, &copyright);
    readList(list, kProjectsKey, &projects);
    readString(list, kVersionKey, &version);
    const PlistValue storedContent = list[kContentKey];
    content = storedContent.isNull() ? kQuickLookFirstPage
                                     : quickLookContentFromString(storedContent.stringValue(), false);
    // A page number that is negative is no page; the first is previewed.
    const std::int64_t storedPage = list[kPageKey].integerValue();
    pageNumber = storedPage > 0 ? static_cast<std::uint64_t>(storedPage) : 0;
    const PlistValue storedFormat = list[kFormatKey];
    format = storedFormat.isNull() ? kDocumentTypePDF : documentTypeFromExtension(storedFormat.stringValue());
}
