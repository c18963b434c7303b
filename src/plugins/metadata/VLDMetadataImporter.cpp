/*
 * Turns a saved drawing or library into search attributes by decoding it to a property list and
 * walking that list. Bytes enter through getMetadataForFileData, which picks a reader by content
 * type, while a folder drawing enters by path; both kinds of drawing then meet in
 * readDrawingDictionary, and libraries go through readLibrary. Text, fonts and the graphic count
 * are gathered in one recursive pass that appends to accumulators owned by the caller. The
 * drawing's archive store has to be loaded before that pass, because listed texts are resolved
 * against it. Parts that are absent leave their attribute unset rather than failing the read.
 */
#include "plugins/metadata/VLDMetadataImporter.h"

#include "document/DocumentTypes.h"
#include "document/VLDDocumentDictionary.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDAttrStrArchive.h"
#include "plugins/common/PluginFileReading.h"

#include "platform/AttributedString.h"
#include "platform/TextAttributes.h"

#include <algorithm>

using platform::PlistArray;
using platform::PlistValue;

namespace {

// Texts shorter than this say nothing a search could find.
constexpr std::size_t kMinIndexedTextLength = 3;
// Fonts of a text this short are not worth listing.
constexpr std::size_t kMinFontTextLength = 4;
// A scaling factor this small or smaller is no scaling at all.
constexpr double kMinScalingFactor = 0.00001;
constexpr std::int64_t kLandscapeOrientation = 1;
// Stands between two texts, so the last word of one and the first word of the next stay separate
// words.
constexpr std::u16string_view kTextSeparator = u"\n ";
constexpr std::string_view kPaperLayerName = "Paper";

// Printers whose page is the paper itself, margins ignored.
constexpr std::string_view kWholePaperPrinters[] = {"Web Publish", "Buttons & Icons", "Presentation"};

// One row of the copy table: the key in the drawing's properties, the attribute it becomes, and
// whether an empty value is left out. With the flag false an empty string is still copied, so an
// empty title gives an empty title attribute.
struct PropertyAttribute {
    std::string_view property;
    std::string_view attribute;
    bool onlyWhenNotEmpty;
};
constexpr PropertyAttribute kPropertyAttributes[] = {
    {"TitleProperty", "title", false},         {"AuthorsProperty", "authors", true},
    {"KeywordsProperty", "keywords", true},    {"DescriptionProperty", "description", false},
    {"CommentProperty", "comment", false},     {"OrganizationsProperty", "organizations", true},
    {"CopyrightProperty", "copyright", false}, {"ProjectsProperty", "projects", true},
    {"VersionProperty", "version", false},
};

// The MIME types the desktop gives the same files, beside the content types themselves.
struct ContentTypeName {
    std::string_view mimeType;
    std::string_view contentType;
};
// Used in both directions: to turn a MIME type into its content type, and to recognise the folder
// form. No MIME type here equals a content type, so a name that was translated once does not match
// a second row.
constexpr ContentTypeName kMimeTypes[] = {
    {"application/x-velonmar-drawing", kGraphicContentType},
    {"application/x-velonmar-drawing-binary", kBinaryContentType},
    {"application/x-velonmar-library", kLibraryTextContentType},
    {"application/x-velonmar-library-binary", kLibraryBinaryContentType},
    {"application/x-velonmar-drawing-bundle", kBundleContentType},
};

// The minimum is measured in UTF-16 units, on the piece and not on the total. As shorter pieces
// are dropped, a text that starts empty is afterwards either empty or at least 3 units long, which
// is what the separator test relies on. "ab", "Door" and "Wall" in turn give "Door", the separator
// and "Wall", 10 units in all.
void appendText(std::u16string* text, std::u16string_view piece) {
    if (piece.size() < kMinIndexedTextLength)
        return;
    if (text->size() >= kMinIndexedTextLength)
        text->append(kTextSeparator);
    text->append(piece);
}

// The plain text of an archived, keyed or listed text; its fonts are collected when it decodes.
void appendStoredText(const PlistValue& archived, const PlistValue& keyed, const PlistValue& listed,
                      std::u16string* text, PlistArray* fonts, VLDArchiveStore* store) {
    // The forms are tried in a fixed order of preference: archived, then keyed, then listed. The
    // choice depends on which form is present, not on which one decodes, so an archived text that
    // fails to decode does not fall through to the keyed one.
    platform::Ref<const platform::AttributedString> decoded;
    if (!archived.isNull())
        decoded = attributedStringFromArchivedData(archived);
    else if (!keyed.isNull())
        decoded = attributedStringFromKeyedData(keyed);
    // The listed form names its attributes in the drawing's store: with the store its fonts are known too.
    else if (store && listed.isDictionary() &&
             (!listed["TextAttribute"].isNull() || !listed["TextAttributes"].isNull()))
        decoded = attributedStringFromList(listed, store);
    if (decoded) {
        appendText(text, decoded->string());
        addFontsWithTextStor(*decoded, fonts);
        return;
    }
    // Reached when nothing was decoded. Without a store, or without attributes in the list, the
    // listed form still yields its bare string, but no fonts. If an archived or keyed form was
    // present, nothing is appended here.
    if (archived.isNull() && keyed.isNull() && listed.isDictionary())
        if (const std::string* plain = listed["String"].asString())
            appendText(text, platform::utf16FromUtf8(*plain));
}

// Tells whether the key holds something that can be read as a number. A string counts too,
// whatever it contains; the conversion is left to the caller's integerValue or doubleValue.
bool hasNumber(const PlistValue& list, std::string_view key) {
    const PlistValue& value = list[key];
    return value.isNumber() || value.isString();
}

// Strings are judged by their length and other values by their element count, so this suits the
// text and list values of the document properties.
bool isEmptyValue(const PlistValue& value) {
    return value.isString() ? value.asString()->empty() : value.count() == 0;
}

// A missing name, or one that is not a string, also counts as whole paper. Such a drawing reports
// its bare paper size, with no margins, scaling or orientation applied.
bool isWholePaperPrinter(const PlistValue& printInfo) {
    const std::string* name = printInfo["PrinterName"].asString();
    return name == nullptr || std::find(std::begin(kWholePaperPrinters), std::end(kWholePaperPrinters),
                                        *name) != std::end(kWholePaperPrinters);
}

// Shared last step of the byte and folder forms. countKind is only a label stored beside the
// count. The count is capped at the largest signed 64-bit value before the cast, so it cannot turn
// negative, and neither key is set when the dictionary reader refuses.
bool readDrawingDictionary(PlistValue* attributes, const PlistValue& dictionary, std::string_view countKind) {
    std::uint64_t counter = 0;
    if (!getMetadataForVelonmarDocumentDictionary(attributes, dictionary, &counter))
        return false;
    // Kept whole: a count cut to 32 bits would wrap for the largest drawings.
    attributes->set(kMetadataCountOfGraphicsKey, PlistValue::integer(static_cast<std::int64_t>(
                                                     std::min<std::uint64_t>(counter, INT64_MAX))));
    attributes->set(kMetadataCountKindKey, PlistValue::string(countKind));
    return true;
}

// The decoder's message is dropped, so a caller learns just that the read failed. The && keeps a
// dictionary that did not decode from being read, and attributes stays as it was in that case.
bool readDrawing(PlistValue* attributes, std::span<const std::uint8_t> data, std::int32_t type,
                 std::string_view countKind) {
    PlistValue dictionary;
    std::string message;
    return drawingDictionaryFromData(data, type, &dictionary, &message) &&
           readDrawingDictionary(attributes, dictionary, countKind);
}

bool readLibrary(PlistValue* attributes, std::span<const std::uint8_t> data, bool binary,
                 std::string_view countKind) {
    PlistValue dictionary;
    std::string message;
    if (!libraryDictionaryFromData(data, binary, &dictionary, &message) ||
        !getMetadataForLibraryDictionary(attributes, dictionary))
        return false;
    // A library reports a count of 0. The graphics counted while its text is gathered stay in a
    // local of getMetadataForLibraryDictionary and do not reach the attributes.
    attributes->set(kMetadataCountOfGraphicsKey, PlistValue::integer(0));
    attributes->set(kMetadataCountKindKey, PlistValue::string(countKind));
    return true;
}

} // namespace

bool getMetadataForFileData(PlistValue* attributes, std::string_view contentType,
                            std::span<const std::uint8_t> data) {
    // The size limit is inclusive: 50 bytes are refused here, 51 go on to a decoder.
    if (attributes == nullptr || data.size() < kMinMetadataFileBytes)
        return false;
    // MIME types are rewritten to content types first, so the comparisons below need to know one
    // name for each format.
    for (const ContentTypeName& name : kMimeTypes)
        if (contentType == name.mimeType)
            contentType = name.contentType;
    if (contentType == kGraphicContentType)
        return getMetadataForGraphicFile(attributes, data);
    if (contentType == kBinaryContentType)
        return getMetadataForBinaryFile(attributes, data);
    if (contentType == kLibraryTextContentType)
        return getMetadataForLibraryTextFile(attributes, data);
    if (contentType == kLibraryBinaryContentType)
        return getMetadataForLibraryBinaryFile(attributes, data);
    // The folder type ends here as well, although the table translates its MIME type: it has no
    // single run of bytes to read and goes through getMetadataForBundleAtPath.
    return false;
}

std::string metadataContentTypeForPath(const std::string& path) {
    // The type is checked against the five readable kinds before its name is looked up, so other
    // document types known by extension give an empty string, as does a type without a name.
    const std::int32_t type = documentTypeFromExtension(pathExtension(path));
    if (type != kDocumentTypeGraphic && type != kDocumentTypeBinary && type != kDocumentTypeLibraryText &&
        type != kDocumentTypeLibraryBinary && type != kDocumentTypeBundle)
        return {};
    return typeNameForDocumentType(type).value_or(std::string());
}

// Accepts either spelling. The MIME type is looked up in the shared table instead of being
// repeated here, so a changed row is picked up in both places.
bool isBundleContentType(std::string_view contentType) {
    return std::any_of(std::begin(kMimeTypes), std::end(kMimeTypes),
                       [contentType](const ContentTypeName& name) {
                           return name.contentType == kBundleContentType && name.mimeType == contentType;
                       }) ||
           contentType == kBundleContentType;
}

bool getMetadataForBundleAtPath(PlistValue* attributes, const std::string& path) {
    PlistValue dictionary;
    std::string message;
    // The layer files are binary property lists, so the count is the binary forms'.
    return attributes != nullptr && bundleDictionaryFromPath(path, &dictionary, &message) &&
           readDrawingDictionary(attributes, dictionary, "binary");
}

bool getMetadataForGraphicFile(PlistValue* attributes, std::span<const std::uint8_t> data) {
    return readDrawing(attributes, data, kDocumentTypeGraphic, "graphic");
}

bool getMetadataForBinaryFile(PlistValue* attributes, std::span<const std::uint8_t> data) {
    return readDrawing(attributes, data, kDocumentTypeBinary, "binary");
}

bool getMetadataForLibraryTextFile(PlistValue* attributes, std::span<const std::uint8_t> data) {
    return readLibrary(attributes, data, false, "graphic");
}

bool getMetadataForLibraryBinaryFile(PlistValue* attributes, std::span<const std::uint8_t> data) {
    return readLibrary(attributes, data, true, "binary");
}

// attributes must already be a dictionary; otherwise the call returns false and leaves counter
// untouched. Past that check it returns true even when the drawing has no layers, pages or
// properties.
bool getMetadataForVelonmarDocumentDictionary(PlistValue* attributes, const PlistValue& dictionary,
                                              std::uint64_t* counter) {
    if (attributes == nullptr || !attributes->isDictionary())
        return false;
    const PlistValue& layers = dictionary["VLDLayersList"];
    std::optional<PlistArray> names = getLayerNamesForVelonmarDocumentDictionary(layers);
    PlistArray fonts;
    // One store serves all the layers and is filled before any text is read. A drawing without a
    // stored one gets an empty store, so listed texts with attributes still take the decoding
    // path.
    const platform::Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue& stored = dictionary[kDocDictArchiveMatchStoreKey]; !stored.isNull())
        store->loadPropertyListRepresentation(stored);
    const std::optional<std::u16string> text =
        getFileTextForVelonmarDocumentDictionary(layers, &fonts, counter, store.get());
    if (names)
        attributes->set(kMetadataLayerNamesKey, PlistValue::array(std::move(*names)));
    // Fonts are published only together with text, since they describe that text.
    if (text) {
        attributes->set(kMetadataTextContentKey, PlistValue::string(platform::utf8FromUtf16(*text)));
        if (!fonts.empty())
            attributes->set(kMetadataFontsKey, PlistValue::array(std::move(fonts)));
    }
    const PlistValue& pagesSpec = dictionary["VLDPagesSpec"];
    const PlistValue& printInfo = dictionary["VLDPrintInfo"];
    if (pagesSpec.isDictionary() && printInfo.isDictionary())
        loadAttributesForPagesSpec(attributes, pagesSpec, printInfo);
    if (const PlistValue& properties = dictionary["VLDProperties"]; properties.isDictionary())
        loadDocProperties(attributes, properties);
    return true;
}

// Unlike a drawing, a library with no elements counts as unreadable and returns false. A library
// whose elements carry neither names nor text still returns true, without a text attribute.
bool getMetadataForLibraryDictionary(PlistValue* attributes, const PlistValue& dictionary) {
    if (attributes == nullptr || !attributes->isDictionary())
        return false;
    const PlistArray* elements = dictionary["LibCollection"]["LibElements"].asArray();
    if (elements == nullptr || elements->empty())
        return false;
    std::u16string text;
    PlistArray fonts;
    // Graphics are set aside in one array while the names are appended, because both go into the
    // same text and the names are to lead it.
    PlistValue graphics = PlistValue::array();
    for (const PlistValue& element : *elements) {
        if (const PlistValue& graphic = element["GraphicElement"]; !graphic.isNull())
            graphics.append(graphic);
        if (const std::string* name = element["NameElement"].asString())
            appendText(&text, platform::utf16FromUtf8(*name));
    }
    // Required by the call below and then dropped. No archive store is passed there, so texts in
    // the listed form contribute their plain string but no fonts.
    std::uint64_t counter = 0;
    // The names come first, then the texts of the elements' graphics.
    if (graphics.count() > 0)
        getFileTextForGraphics(graphics, &text, &fonts, &counter);
    if (text.size() >= kMinIndexedTextLength) {
        attributes->set(kMetadataTextContentKey, PlistValue::string(platform::utf8FromUtf16(text)));
        if (!fonts.empty())
            attributes->set(kMetadataFontsKey, PlistValue::array(std::move(fonts)));
    }
    return true;
}

// The "Paper" layer counts toward the minimum of two but is not listed: "Paper" and "Walls" give
// just "Walls", while "Walls" alone gives nothing. Two layers without usable names give an empty
// list, which the caller still stores. Equal names are kept as often as they occur.
std::optional<PlistArray> getLayerNamesForVelonmarDocumentDictionary(const PlistValue& layers) {
    const PlistArray* list = layers.asArray();
    if (list == nullptr || list->size() < 2)
        return std::nullopt;
    PlistArray names;
    for (const PlistValue& layer : *list)
        if (const std::string* name = layer["LayerName"].asString(); name && *name != kPaperLayerName)
            names.push_back(PlistValue::string(*name));
    return names;
}

std::optional<std::u16string> getFileTextForVelonmarDocumentDictionary(const PlistValue& layers,
                                                                       PlistArray* fonts,
                                                                       std::uint64_t* counter,
                                                                       VLDArchiveStore* store) {
    *counter = 0;
    std::u16string text;
    if (const PlistArray* list = layers.asArray())
        for (const PlistValue& layer : *list)
            if (const PlistValue& graphics = layer["GraphicsList"]; !graphics.isNull())
                getFileTextForGraphics(graphics, &text, fonts, counter, store);
    // appendText admits no shorter piece, so this holds when no layer gave any text.
    if (text.size() < kMinIndexedTextLength)
        return std::nullopt;
    return text;
}

// Both text and counter are added to, not reset, which lets one pair run through all layers and
// nested groups. The caller must therefore initialise counter. For each graphic the order is its
// own text, its annotation's text, then its members' texts.
void getFileTextForGraphics(const PlistValue& graphics, std::u16string* text, PlistArray* fonts,
                            std::uint64_t* counter, VLDArchiveStore* store) {
    const PlistArray* list = graphics.asArray();
    if (list == nullptr)
        return;
    for (const PlistValue& graphic : *list) {
        // Entries of another kind are neither read nor counted.
        if (!graphic.isDictionary())
            continue;
        appendStoredText(graphic["Text"], graphic["KeyedText"], graphic["AttributedText"], text, fonts, store);
        if (const PlistValue& annotation = graphic["VlBezAnnotate"]; annotation.isDictionary())
            appendStoredText(annotation["AnnotateTextContents"], annotation["KeyedAnnotateTextContents"],
                             annotation["Text"], text, fonts, store);
        // The reader bounds the nesting of what it builds, so this recursion is bounded too.
        if (const PlistValue& members = graphic["GroupGraphics"]; !members.isNull())
            getFileTextForGraphics(members, text, fonts, counter, store);
        // A group counts as well as its members: a group holding two lines adds 3.
        ++*counter;
    }
}

// The limit is one higher than that for indexing, so a text of 3 characters can be searched for
// but lists no fonts.
void addFontsWithTextStor(const platform::AttributedString& text, PlistArray* fonts) {
    if (text.length() < kMinFontTextLength)
        return;
    std::size_t index = 0;
    // Steps from one attribute run to the next instead of from character to character. With runs
    // of 5 and 7 characters, index goes 0, 5, 12 and the loop ends.
    while (index < text.length()) {
        platform::Range run;
        const platform::TextAttributes& attributes = text.attributesAtIndex(index, &run);
        if (const platform::Ref<const platform::Font> font = attributes.font();
            font && !font->familyName().empty()) {
            const PlistValue family = PlistValue::string(font->familyName());
            // fonts is shared by all the texts of a file, so this search keeps a family to one
            // entry across the whole file, in order of first appearance.
            if (std::find(fonts->begin(), fonts->end(), family) == fonts->end())
                fonts->push_back(family);
        }
        // A run that does not move on would loop forever.
        index = std::max(index + 1, run.location + run.length);
    }
}

// Writes the page count and the page size in turn. Missing page counts end the call before the
// size is looked at, while a missing paper size leaves a page count already set in place.
void loadAttributesForPagesSpec(PlistValue* attributes, const PlistValue& pagesSpec,
                                const PlistValue& printInfo) {
    if (!hasNumber(pagesSpec, "PagesAcross") || !hasNumber(pagesSpec, "PagesDown"))
        return;
    // 32-bit arithmetic, as the page counts are stored; the product is taken without overflow.
    const auto across = static_cast<std::int32_t>(pagesSpec["PagesAcross"].integerValue());
    const auto down = static_cast<std::int32_t>(pagesSpec["PagesDown"].integerValue());
    // Widening one factor first makes the multiplication 64-bit. 3 across and 2 down give 6; a
    // zero or negative product sets no attribute.
    if (const std::int64_t pages = std::int64_t(across) * down; pages > 0)
        attributes->set(kMetadataNumberOfPagesKey, PlistValue::integer(pages));
    if (!hasNumber(printInfo, "PaperSizeWidth") || !hasNumber(printInfo, "PaperSizeHeight"))
        return;
    // Sizes and margins are rounded to single precision as they are read, while the arithmetic on
    // them runs in double.
    const double paperWidth = static_cast<float>(printInfo["PaperSizeWidth"].doubleValue());
    const double paperHeight = static_cast<float>(printInfo["PaperSizeHeight"].doubleValue());
    double width = paperWidth;
    double height = paperHeight;
    // For paper 595 by 842 with margins of 18 on each side and a factor of 0.5, the width is (595
    // - 36) / 0.5 = 1118 and the height (842 - 36) / 0.5 = 1612. Landscape orientation then
    // reports 1612 by 1118.
    if (!isWholePaperPrinter(printInfo)) {
        const double stored = printInfo["PrintScalingFactor"].doubleValue();
        // Zero, negative and tiny factors fall back to 1, which keeps the divisions below from
        // failing or giving enormous pages.
        const double scaling = stored > kMinScalingFactor ? stored : 1;
        auto margin = [&](std::string_view key) {
            return double(static_cast<float>(printInfo[key].doubleValue()));
        };
        width = (paperWidth - margin("LeftMargin") - margin("RightMargin")) / scaling;
        height = (paperHeight - margin("TopMargin") - margin("BottomMargin")) / scaling;
        // Swapped last, because the margins are taken from the sides of the paper as stored.
        if (printInfo["Orientation"].integerValue() == kLandscapeOrientation)
            std::swap(width, height);
    }
    attributes->set(kMetadataPageWidthKey, PlistValue::real(static_cast<float>(width)));
    attributes->set(kMetadataPageHeightKey, PlistValue::real(static_cast<float>(height)));
}

// Values are passed on with the type they have in the drawing. A null property is skipped for each
// row; an empty one is skipped only where the row asks for it, so an empty keywords list sets
// nothing.
void loadDocProperties(PlistValue* attributes, const PlistValue& properties) {
    for (const PropertyAttribute& each : kPropertyAttributes) {
        const PlistValue& value = properties[each.property];
        if (value.isNull() || (each.onlyWhenNotEmpty && isEmptyValue(value)))
            continue;
        attributes->set(each.attribute, value);
    }
}
