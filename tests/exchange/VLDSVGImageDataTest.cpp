#include "exchange/VLDSVGImageData.h"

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
    EXPECT_EQ(base64EncodeBytes({0xFB, 0xFF, 0xBF}), "+/+/");
    EXPECT_FALSE(base64ImageDataURI({}, "png"));
    EXPECT_EQ(base64ImageDataURI({'f', 'o'}, "png"),
              std::optional<std::string>("data:image/png;base64,Zm8="));
}

TEST(VLDSVGImageData, AJpegTravelsAsItsOwnFileAndABitmapAsPNG) {
    const platform::Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(8, 6, 8, 3, false, false, platform::kCalibratedRGBColorSpace);
    const std::vector<std::uint8_t> jpeg = bitmap->representationUsingType(platform::BitmapFileType::jpeg);
    const platform::Ref<VLDJPGImage> photo =
        VLDJPGImage::imageWithData(std::make_shared<const std::vector<std::uint8_t>>(jpeg));
    EXPECT_EQ(svgImageLinkedFileExtension(*photo), "jpg");
    EXPECT_EQ(svgImageLinkedData(*photo), jpeg);

    const platform::Ref<VLDImage> placed = platform::make<VLDImage>();
    EXPECT_TRUE(svgImageLinkedData(*placed).empty()) << "no picture, nothing to write";
    placed->setImage(platform::Image::imageWithBitmapImageRep(bitmap));
    EXPECT_EQ(svgImageLinkedFileExtension(*placed), "png");
    const std::vector<std::uint8_t> png = svgImageLinkedData(*placed);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}
