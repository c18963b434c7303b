/*
 * Checks base64 encoding, decoding and data URIs for images, and the bytes and file extension
 * chosen for a linked image. The early tests pin the text format: padding, a line feed after each
 * full 76 characters, and what the decoder skips or refuses. The later ones build small bitmaps in
 * memory, encode them as PNG or JPEG and pass the result through the URI and linked-file
 * functions, so no picture files are needed. Each test makes its own data and can run alone.
 */
#include "exchange/svg/VLDSVGImageData.h"

#include "images/VLDJPGImage.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <memory>

TEST(VLDSVGImageData, Base64PadsTheLastGroup) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        const std::string in = c.bytes;
        EXPECT_EQ(base64EncodeBytes(std::vector<std::uint8_t>(in.begin(), in.end())), c.text) << c.bytes;
    }
    // In six-bit groups these bytes are 62, 63, 62, 63, which covers the last two characters of
    // the alphabet, absent from the cases above.
    EXPECT_EQ(base64EncodeBytes({0xFB, 0xFF, 0xBF}), "+/+/");
    // Empty input encodes to an empty string but yields no URI at all, hence the optional result.
    EXPECT_FALSE(base64ImageDataURI({}, "png"));
    EXPECT_EQ(base64ImageDataURI({'f', 'o'}, "png"),
              std::optional<std::string>("data:image/png;base64,Zm8="));
}

TEST(VLDSVGImageData, Base64LinesAndLengths) {
    struct Case {
        std::size_t bytes;
        std::size_t characters;
        const char* ending;
    };
    // Three bytes become four characters, so 57 bytes fill a 76-character line. With 58, the extra
    // byte adds two characters and "==" on a second line. The character counts leave out padding
    // and line feeds.
    const Case cases[] = {
        {57, 76, "\n"},                                    // exactly one line: its line feed too
        {1, 2, "=="},     {2, 3, "="}, {58, 76 + 2, "=="}, // a second line begins
        {114, 152, "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.bytes);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t(i * 37 + 11);
        const std::string text = base64EncodeBytes(bytes);
        std::string characters = text;
        std::erase(characters, '\n');
        std::erase(characters, '=');
        EXPECT_EQ(characters.size(), c.characters) << c.bytes;
        EXPECT_TRUE(text.ends_with(c.ending)) << c.bytes << ": " << text;
        // The step is 77 because each line feed takes a place itself: 114 bytes give line feeds at
        // 76 and 153.
        for (std::size_t line = 76; line < text.size(); line += 77)
            EXPECT_EQ(text[line], '\n') << c.bytes << " at " << line;
        EXPECT_EQ(base64DecodeText(text), bytes) << c.bytes << ": decodes back";
    }
}

TEST(VLDSVGImageData, Base64DecodingRefusesWhatIsNotBase64) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // White space is skipped anywhere and reading stops at the padding, so "trailing" is ignored.
    // A lone last character, as in "Z===" or "Zm9vY", carries six bits, too few for a byte, and
    // the whole text is refused. Empty text is valid and gives zero bytes, which differs from
    // nullopt.
    const Case cases[] = {
        {"Zm9v\r\nYmE=", std::string("fooba")},
        {" Zm 8= ", std::string("fo")},
        {"Zg==trailing", std::string("f")},
        {"Zm9#", std::nullopt},
        {"Z===", std::nullopt},
        {"Zm9vY", std::nullopt},
        {"", std::string()},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<std::uint8_t>> bytes = base64DecodeText(c.text);
        // This has to be an ASSERT: going on after a mismatch could dereference an empty optional
        // below.
        ASSERT_EQ(bytes.has_value(), c.bytes.has_value()) << c.text;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.bytes) << c.text;
        }
    }
}

TEST(VLDSVGImageData, ImagesFromDataURIs) {
    const platform::Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(5, 3, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const std::string uri =
        *base64ImageDataURI(bitmap->representationUsingType(platform::BitmapFileType::png), "png");
    ASSERT_NE(uri.find('\n'), std::string::npos) << "long enough to span lines";
    std::string hashed = uri;
    // The text spans lines, so its middle lies well past the 22-character prefix and the '#' lands
    // in the base64 part.
    hashed[uri.size() / 2] = '#';
    struct Case {
        const char* name;
        std::string uri;
        bool image;
    };
    // The last case decodes properly, to "foobar", so there it is the picture decoding that must
    // fail.
    const Case cases[] = {
        {"written by us", uri, true},
        {"a # in the base64 text", hashed, false},
        {"another scheme", "data:text/plain;base64," + uri.substr(uri.find(',') + 1), false},
        {"not base64", "data:image/png;utf8,<svg/>xxxxxxxxxx", false},
        {"too short", "data:image/png;", false},
        {"bytes that are no picture", "data:image/png;base64,Zm9vYmFy", false},
    };
    // One buffer serves every call, so whatever an earlier case leaves in it must not turn a later
    // refusal into an image.
    std::vector<std::uint8_t> buffer;
    for (const Case& c : cases) {
        const platform::Ref<platform::Image> image = imageFromBase64DataURI(c.uri, buffer);
        EXPECT_EQ(bool(image), c.image) << c.name;
        if (image && c.image) {
            EXPECT_EQ(image->size().width, 5) << c.name;
        }
    }
}

TEST(VLDSVGImageData, AJpegTravelsAsItsOwnFileAndABitmapAsPNG) {
    const platform::Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(8, 6, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const std::vector<std::uint8_t> jpeg = bitmap->representationUsingType(platform::BitmapFileType::jpeg);
    const platform::Ref<VLDJPGImage> photo =
        VLDJPGImage::imageWithData(std::make_shared<const std::vector<std::uint8_t>>(jpeg));
    EXPECT_EQ(svgImageLinkedFileExtension(*photo), "jpg");
    // Byte equality matters here, since encoding a JPEG again would normally change its bytes.
    EXPECT_EQ(svgImageLinkedData(*photo), jpeg);

    const platform::Ref<VLDImage> placed = platform::make<VLDImage>();
    EXPECT_TRUE(svgImageLinkedData(*placed).empty()) << "no picture, nothing to write";
    placed->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
    EXPECT_EQ(svgImageLinkedFileExtension(*placed), "png");
    const std::vector<std::uint8_t> png = svgImageLinkedData(*placed);
    // A PNG file opens with an eight-byte signature whose second byte is 'P'; the size check also
    // keeps that index in range.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}
