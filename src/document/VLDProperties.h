#pragma once

#include "document/DocumentTypes.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The descriptive properties of a drawing (title, authors, keywords, description, comment, organisations,
// copyright, projects, version), which file browsers and search read from the saved file, and what
// preview the saved file carries. Each document owns one; the application keeps one more as the default
// for new documents. Main thread only.
class VLDProperties : public platform::Object, public VLDPersistence {
public:
    // Preview content codes.
    static constexpr std::int32_t kQuickLookNone = 0;
    static constexpr std::int32_t kQuickLookFirstPage = 1;
    static constexpr std::int32_t kQuickLookFullDrawing = 2;
    static constexpr std::int32_t kQuickLookFirstImage = 3;
    static constexpr std::int32_t kQuickLookSpecificPage = 4;

    using StringList = std::vector<std::string>;

    // The plain defaults (preview of the first page as PDF, the smaller of PDF and JPEG kept, no
    // descriptive values), then the application's default properties loaded over them.
    VLDProperties();
    // The plain defaults only: the application's own default properties start so.
    static platform::Ref<VLDProperties> withPlainDefaults();
    platform::Ref<VLDProperties> copy() const;

    const std::optional<std::string>& titleProperty() const { return title; }
    void setTitleProperty(std::optional<std::string> value) { title = std::move(value); }
    // The four lists keep the order they are given.
    const std::optional<StringList>& authorsProperty() const { return authors; }
    void setAuthorsProperty(std::optional<StringList> value) { authors = std::move(value); }
    const std::optional<StringList>& keywordsProperty() const { return keywords; }
    void setKeywordsProperty(std::optional<StringList> value) { keywords = std::move(value); }
    const std::optional<std::string>& descriptionProperty() const { return description; }
    void setDescriptionProperty(std::optional<std::string> value) { description = std::move(value); }
    const std::optional<std::string>& commentProperty() const { return comment; }
    void setCommentProperty(std::optional<std::string> value) { comment = std::move(value); }
    const std::optional<StringList>& organizationsProperty() const { return organizations; }
    void setOrganizationsProperty(std::optional<StringList> value) { organizations = std::move(value); }
    const std::optional<std::string>& copyrightProperty() const { return copyright; }
    void setCopyrightProperty(std::optional<std::string> value) { copyright = std::move(value); }
    const std::optional<StringList>& projectsProperty() const { return projects; }
    void setProjectsProperty(std::optional<StringList> value) { projects = std::move(value); }
    const std::optional<std::string>& versionProperty() const { return version; }
    void setVersionProperty(std::optional<std::string> value) { version = std::move(value); }

    std::int32_t quickLookContent() const { return content; }
    void setQuickLookContent(std::int32_t value) { content = value; }
    // The page (from 0) previewed with the specific-page content.
    std::uint64_t quickLookPageNumber() const { return pageNumber; }
    void setQuickLookPageNumber(std::uint64_t value) { pageNumber = value; }
    // Keep whichever of PDF and JPEG is smaller; the format is then ignored.
    bool quickLookUseSmallerOf_JPG_PDF() const { return useSmallerOfJpgPdf; }
    void setQuickLookUseSmallerOf_JPG_PDF(bool value) { useSmallerOfJpgPdf = value; }
    // A document type code: PNG, JPEG and TIFF give that bitmap, every other code PDF.
    std::int32_t quickLookFormat() const { return format; }
    void setQuickLookFormat(std::int32_t value) { format = value; }

    // Clears the nine descriptive values; the preview settings stay.
    void clearProperties();
    // Whether any descriptive value has text or entries, or the preview content or format differs from
    // the defaults. The page number and the smaller-of flag do not count.
    bool anyPropertiesPresent() const;

    // "None", "First Page", "Full Drawing", "First Image", "Specific Page", localised when asked (except
    // "Specific Page"); nothing for other codes.
    static std::optional<std::string> quickLookContentName(std::int32_t code, bool localize);
    // The first of the first-page, full-drawing, first-image, specific-page and none names that equals
    // text; the first page when none does.
    static std::int32_t quickLookContentFromString(std::string_view text, bool localize);
    // The localised names of none, first page, full drawing and first image, in that order.
    static const std::vector<std::string>& allQuickLookContentNames();

    // The descriptive values that are set, the preview content by its English name, the page as digits,
    // the format by its extension, and "YES" under the smaller-of key only when the flag is on.
    platform::PlistValue propertyListRepresentation() const override;
    // Descriptive keys that are missing leave their values (so defaults seeded from the application
    // survive); values of the wrong type are passed over. The preview settings read their fallbacks when
    // missing: first page, page 0, PDF, and the smaller-of flag off.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    struct PlainTag {};

public:
    explicit VLDProperties(PlainTag) {}

private:
    static std::span<const VLDStoredField<VLDProperties>> storedFields();

    std::optional<std::string> title;
    std::optional<StringList> authors;
    std::optional<StringList> keywords;
    std::optional<std::string> description;
    std::optional<std::string> comment;
    std::optional<StringList> organizations;
    std::optional<std::string> copyright;
    std::optional<StringList> projects;
    std::optional<std::string> version;
    std::int32_t content = kQuickLookFirstPage;
    std::uint64_t pageNumber = 0;
    bool useSmallerOfJpgPdf = true;
    std::int32_t format = kDocumentTypePDF;
};
