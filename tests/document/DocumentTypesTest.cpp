/*
 * Checks the lookups that turn type names, file extensions and leading file bytes into numeric
 * document type codes, and codes back into texts. The tests walk tables or lists of inputs and
 * call a lookup for each, so a changed mapping usually means a changed row. They share no state
 * and may run in any order. An absent input is written as std::nullopt and kept apart from empty
 * text, because some lookups answer the two differently.
 */
#include "document/DocumentFileKind.h"
#include "document/DocumentTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Text = std::optional<std::string_view>;

} // namespace

// The type name decides first and the extension only helps out. An absent name gives the unknown
// code at once, even beside "png", while an empty or unrecognised name lets the extension decide:
// "" with "vmdraw" is a graphic.
TEST(DocumentTypes, TypeNamesGiveCodes) {
    struct Case {
        Text typeName;
        Text extension;
        std::int32_t expected;
    };
    // A recognised name is not checked against the extension: "Public.Tiff" beside "whatever" is
    // still TIFF, and the compressed SVG name stays SVGZ beside "svg". The plain SVG name and the
    // DXF name are the ones here whose result changes with the extension.
    const Case cases[] = {
        {std::nullopt, "png", kDocumentTypeUnknown},
        {"com.tobrenn.velonmar.graphic", std::nullopt, kDocumentTypeGraphic},
        {"Velonmar Bundle Format", std::nullopt, kDocumentTypeBundle},
        // Letter case is ignored, in type names and extensions alike.
        {"PUBLIC.TIFF", std::nullopt, kDocumentTypeTIFF},
        {"Public.Tiff", "whatever", kDocumentTypeTIFF},
        {"Encapsulated Postscript document", std::nullopt, kDocumentTypeEPS},
        {"com.tobrenn.velonmar.libtext", std::nullopt, kDocumentTypeLibraryText},
        // The plain SVG type name stands for compressed files too; only the extension tells them apart.
        {"public.svg-image", std::nullopt, kDocumentTypeSVG},
        {"public.svg-image", "svg", kDocumentTypeSVG},
        {"public.svg-image", "SVGZ", kDocumentTypeSVGZ},
        {"public.svg-image+compressed", "svg", kDocumentTypeSVGZ},
        {"SVG Compressed Image", std::nullopt, kDocumentTypeSVGZ},
        // DWG shares the DXF type name and is refused.
        {"com.solidworks.dwgdxf", "dwg", kDocumentTypeUnknown},
        {"com.solidworks.dwgdxf", "DWG", kDocumentTypeUnknown},
        {"com.solidworks.dwgdxf", "dxf", kDocumentTypeDXF},
        {"com.solidworks.dwgdxf", std::nullopt, kDocumentTypeDXF},
        // A type name nobody knows falls back on the extension.
        {"org.example.unknown", "png", kDocumentTypePNG},
        {"org.example.unknown", std::nullopt, kDocumentTypeUnknown},
        {"", "vmdraw", kDocumentTypeGraphic},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails. The message prints
    // "(none)" for an absent text, so it cannot be mistaken for an empty one.
    for (const Case& c : cases)
        EXPECT_EQ(documentTypeFromTypeName(c.typeName, c.extension), c.expected)
            << c.typeName.value_or("(none)") << " / " << c.extension.value_or("(none)");
}

// The whole extension has to match apart from letter case: "pdf " with its trailing blank is
// unknown, so nothing is trimmed. The spellings refused here are accepted by
// documentTypeFromUsualExtension, which is tested further down, so the two lookups must stay
// separate.
TEST(DocumentTypes, OnlyTheTablesExtensionsAreKnown) {
    struct Case {
        Text extension;
        std::int32_t expected;
    };
    // "vmdrawlib" and "vmdrawlibb" differ only in the last letter yet give different codes, so
    // comparing by prefix would mix up the text and binary libraries.
    const Case cases[] = {
        {std::nullopt, kDocumentTypeUnknown},
        {"", kDocumentTypeUnknown},
        {"VMDRAW", kDocumentTypeGraphic},
        {"vmdrawlib", kDocumentTypeLibraryText},
        {"vmdrawlibb", kDocumentTypeLibraryBinary},
        {"svgz", kDocumentTypeSVGZ},
        {"Jpg", kDocumentTypeJPEG},
        {"tiff", kDocumentTypeTIFF},
        // The usual alternative spellings are not the program's extensions.
        {"tif", kDocumentTypeUnknown},
        {"jpeg", kDocumentTypeUnknown},
        {"pdf ", kDocumentTypeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documentTypeFromExtension(c.extension), c.expected) << c.extension.value_or("(none)");
}

TEST(DocumentTypes, EveryCodeRoundTripsThroughItsExtensionAndTypeName) {
    // The loop counts through the codes one by one, so it needs them to be consecutive from the
    // graphic to the text library. A gap in the numbering, or a new code without texts, fails in
    // the loop.
    for (std::int32_t code = kDocumentTypeGraphic; code <= kDocumentTypeLibraryText; ++code) {
        const std::optional<std::string> extension = extensionForDocumentType(code);
        const std::optional<std::string> typeName = typeNameForDocumentType(code);
        // Both optionals are dereferenced below, so the test has to stop here when either is
        // empty.
        ASSERT_TRUE(extension && typeName) << code;
        EXPECT_EQ(documentTypeFromExtension(*extension), code) << *extension;
        // The name goes in with its own extension because the name alone may not settle the code,
        // as with public.svg-image for SVG and SVGZ.
        EXPECT_EQ(documentTypeFromTypeName(*typeName, *extension), code) << *typeName;
    }
}

TEST(DocumentTypes, CodesOutsideTheTableHaveNoTexts) {
    // The unknown code is a special case that does have texts: a placeholder extension and the
    // graphic type name. An empty optional never equals a text, so these lines also prove that a
    // value is present.
    EXPECT_EQ(extensionForDocumentType(kDocumentTypeUnknown), "???");
    EXPECT_EQ(typeNameForDocumentType(kDocumentTypeUnknown), "com.tobrenn.velonmar.graphic");
    EXPECT_EQ(typeNameForDocumentType(kDocumentTypeBundle), "Velonmar Bundle Format");
    // The first two codes lie just past either end of the known range and catch a bound that is
    // off by one. Zero must have no texts either, so a code left at zero names no type.
    for (const std::int32_t code : {kDocumentTypeUnknown - 1, kDocumentTypeLibraryText + 1, 0, -78546}) {
        EXPECT_FALSE(extensionForDocumentType(code)) << code;
        EXPECT_FALSE(typeNameForDocumentType(code)) << code;
    }
}

TEST(DocumentTypes, DisplayNamesAreLookedUpWithoutAnExtension) {
    struct Case {
        Text typeName;
        const char* expected;
    };
    const Case cases[] = {
        // Never the compressed name: no extension is passed along.
        {"public.svg-image", "Scalable Vector Graphics (svg)"},
        {"public.svg-image+compressed", "SVG Compressed"},
        {"com.compuserve.gif", "Graphics Interchange  (gif)"},
        {"com.tobrenn.velonmar.binary", "Velonmar Binary Format"},
        {"com.solidworks.dwgdxf", "Drawing Interchange Format (dxf)"},
        {"org.example.unknown", "???"},
        {std::nullopt, "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayNameForTypeName(c.typeName), c.expected) << c.typeName.value_or("(none)");
}

// This lookup has its own list: it takes "tif" and "jpeg", which documentTypeFromExtension
// refuses, and has no answer for "jpg" or "svgz", which that one knows.
TEST(DocumentTypes, ImageTypeIdentifiersOfExtensions) {
    struct Case {
        const char* extension;
        Text expected;
    };
    const Case cases[] = {
        {"tif", "public.tiff"},
        {"TIFF", "public.tiff"},
        {"jpeg", "public.jpeg"},
        {"svg", "public.svg-image"},
        {"ico", "com.microsoft.ico"},
        {"pdf", "com.adobe.pdf"},
        // The placing of images handles "jpg" itself before asking.
        {"jpg", std::nullopt},
        {"svgz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageUTTypeForExtension(c.extension), c.expected) << c.extension;
}

TEST(DocumentTypes, FilesAreKnownByTheUsualSpellingsOfTheirExtensions) {
    struct Case {
        Text extension;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"jpeg", kDocumentTypeJPEG}, {"JPE", kDocumentTypeJPEG}, {"Tif", kDocumentTypeTIFF},
        {"SVGZ", kDocumentTypeSVGZ}, {"vmdraw", kDocumentTypeGraphic}, {"txt", kDocumentTypeUnknown},
        {std::nullopt, kDocumentTypeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documentTypeFromUsualExtension(c.extension), c.expected) << c.extension.value_or("(none)");
    // Comparing vectors checks order as well as content: the program's own extension comes first,
    // then the alternative spelling.
    EXPECT_EQ(usualExtensionsForDocumentType(kDocumentTypeTIFF), (std::vector<std::string>{"tiff", "tif"}));
    EXPECT_TRUE(usualExtensionsForDocumentType(kDocumentTypeUnknown).empty());
}

TEST(DocumentTypes, FilesWhoseNamesSayNothingAreKnownByTheirFirstBytes) {
    using namespace std::string_view_literals;
    struct Case {
        // A view with its own length is needed because some heads contain zero bytes. With the sv
        // suffix "II*\0" has four bytes; without it the view would end before the zero and hold
        // three.
        std::string_view head;
        std::int32_t expected;
    };
    // A byte order mark or leading blanks do not hide the XML, and the element after the
    // declaration and comments decides between graphic and SVG. A short signature is not enough by
    // itself: "BMW is a car" starts with BM and stays unknown, and a PostScript header counts as
    // EPS only when it also says EPSF.
    const Case cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE plist>\n<plist version=\"1.0\">", kDocumentTypeGraphic},
        {"bplist00", kDocumentTypeGraphic},
        {"VLAR\x00\x01"sv, kDocumentTypeBinary},
        {"  <?xml version='1.0'?><!-- a picture --><svg xmlns='http://www.w3.org/2000/svg'>", kDocumentTypeSVG},
        {"\x1F\x8B\x08"sv, kDocumentTypeSVGZ},
        {"%PDF-1.7\n", kDocumentTypePDF},
        {"%!PS-Adobe-3.0 EPSF-3.0\n", kDocumentTypeEPS},
        {"%!PS-Adobe-3.0\n", kDocumentTypeUnknown},
        {"\xC5\xD0\xD3\xC6"sv, kDocumentTypeEPS},
        {"\x89PNG\r\n\x1A\n"sv, kDocumentTypePNG},
        {"\xFF\xD8\xFF\xE0"sv, kDocumentTypeJPEG},
        {"II*\0"sv, kDocumentTypeTIFF},
        {"MM\0*"sv, kDocumentTypeTIFF},
        {"GIF89a", kDocumentTypeGIF},
        {"BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00"sv, kDocumentTypeBMP},
        {"BMW is a car", kDocumentTypeUnknown},
        {"  0\r\nSECTION\r\n  2\r\nHEADER", kDocumentTypeDXF},
        {"AutoCAD Binary DXF\r\n\x1A\0"sv, kDocumentTypeDXF},
        {"<html><body>", kDocumentTypeUnknown},
        {"", kDocumentTypeUnknown},
        {"plain words", kDocumentTypeUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documentTypeFromContents(c.head), c.expected) << c.head;
}
