#include "document/DocumentTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Text = std::optional<std::string_view>;

} // namespace

TEST(DocumentTypes, TypeNamesGiveCodes) {
    struct Case {
        Text typeName;
        Text extension;
        std::int32_t expected;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(documentTypeFromTypeName(c.typeName, c.extension), c.expected)
            << c.typeName.value_or("(none)") << " / " << c.extension.value_or("(none)");
}

TEST(DocumentTypes, OnlyTheTablesExtensionsAreKnown) {
    struct Case {
        Text extension;
        std::int32_t expected;
    };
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
    for (std::int32_t code = kDocumentTypeGraphic; code <= kDocumentTypeLibraryText; ++code) {
        const std::optional<std::string> extension = extensionForDocumentType(code);
        const std::optional<std::string> typeName = typeNameForDocumentType(code);
        ASSERT_TRUE(extension && typeName) << code;
        EXPECT_EQ(documentTypeFromExtension(*extension), code) << *extension;
        EXPECT_EQ(documentTypeFromTypeName(*typeName, *extension), code) << *typeName;
    }
}

TEST(DocumentTypes, CodesOutsideTheTableHaveNoTexts) {
    EXPECT_EQ(extensionForDocumentType(kDocumentTypeUnknown), "???");
    EXPECT_EQ(typeNameForDocumentType(kDocumentTypeUnknown), "com.tobrenn.velonmar.graphic");
    EXPECT_EQ(typeNameForDocumentType(kDocumentTypeBundle), "Velonmar Bundle Format");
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
