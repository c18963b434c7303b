// Drawings that hold text: a text area with a soft shadow and a tab leader is saved in each native
// format, opened again and drawn from the opened drawing. With VELONMAR_TEXT_PNG_DIR set the drawn
// bitmaps are written there for a look.

#include "document/DocumentOpeningFixtures.h"

#include "text/VLDTextArea.h"

#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "foundation/VLDColorModification.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"

#include <array>
#include <cstdlib>

using platform::Color;
using platform::Ref;

namespace {

// The box below spans x 20 to 320 and y 30 to 90, so this size leaves 70 rows beneath it for the
// shadow.
constexpr int kWide = 360;
constexpr int kHigh = 160;

// "Tea<tab>4" with a dotted leader to a stop at 240, in a box with a soft blue shadow.
Ref<VLDTextArea> priceList() {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    const Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    // The box starts at x = 20, so the stop lies near x = 260 in the bitmap, beyond the range in
    // which leader dots are counted.
    stop->setPositionTabStop(240);
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    leader->setOnLeader(true);
    leader->setTypeLeader(kTabLeaderDots);
    stop->setLeaderTabStop(leader);
    tabs->setStopsTab({stop});
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    // Layout reads tab stops from the paragraph style, so the stops have to be loaded before the
    // style goes into the attributes.
    tabs->loadToParagraphStyle(*style);

    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(28));
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContents(platform::make<platform::AttributedString>(std::string_view("Tea\t4"), attributes));
    area->setHiddenBounds(platform::makeRect(20, 30, 300, 60));
    // The text has five characters, "Tea", the tab and "4", so the range 0 to 5 covers it
    // completely.
    tabs->setRangeTab(platform::makeRange(0, 5));
    area->setTabs({tabs});

    // Works on a mutable shadow made from the shared default, so the default itself keeps its
    // values for other users.
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    // Blue exceeds red by 0.8, or 204 of 255. Over white, the limit of 40 used below is passed
    // from about a fifth of the shadow's full strength, before any colour conversion.
    shadow->setShadowColor(Color::calibratedRGB(0.1, 0.3, 0.9));
    shadow->setShadowDrop(20);
    area->setGraphicShadow(VLDShadow::withShadow(*shadow));
    return area;
}

class DocumentTextTest : public DocumentOpeningTest {};

TEST_F(DocumentTextTest, ADrawingWithTextOpensAndDrawsItsText) {
    // Registered before anything is opened, because reading a drawing has to create the text area
    // from its class name.
    registerTextGraphicClasses();
    const std::pair<std::int32_t, const char*> formats[] = {{kDocumentTypeGraphic, "text.vmdraw"},
                                                            {kDocumentTypeBinary, "text.vmddata"},
                                                            {kDocumentTypeBundle, "text.vmdbundle"}};
    for (const auto& [type, name] : formats) {
        SCOPED_TRACE(name);
        const Ref<VLDDocument> written =
            documentWithLayers({namedLayer("Base", VLDLayer::kLayerStateActive)});
        written->layers()[0]->addGraphic(priceList());
        const std::filesystem::path path = scratch / name;
        ASSERT_TRUE(written->saveToURL(path, typeName(type), nullptr));

        const Ref<VLDDocument> opened = open(path, type);
        ASSERT_TRUE(opened);
        // The graphics are examined only after loading has been completed.
        loadFully(*opened);
        ASSERT_EQ(opened->layers()[0]->layerGraphics().size(), 1u);
        const Ref<VLDGraphic> graphic = opened->layers()[0]->layerGraphics()[0];
        // Guards the cast below, which is unchecked and would be undefined for a graphic of
        // another class.
        ASSERT_EQ(graphic->className(), "VLDTextArea");
        auto& area = static_cast<VLDTextArea&>(*graphic);
        EXPECT_EQ(area.vldContents()->utf8String(), "Tea\t4");
        EXPECT_TRUE(area.anyTabLeaders());
        EXPECT_TRUE(area.shadowIsOn());

        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(kWide, kHigh, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
        // Without the white ground, untouched pixels could read as zero in each channel and be
        // counted as dark text.
        context->fillRect(platform::makeRect(0, 0, kWide, kHigh), *Color::white());
        graphic->drawWithRect(*context, platform::makeRect(0, 0, kWide, kHigh),
                              VLDColorModification::noColorMod(), true);
        // Drawing has to reach the bitmap before it is encoded or its pixels are read.
        context->flushGraphics();
        if (const char* folder = std::getenv("VELONMAR_TEXT_PNG_DIR")) {
            const std::vector<unsigned char> png =
                bitmap->representationUsingType(platform::BitmapFileType::png);
            // The length is passed explicitly because PNG data contains zero bytes, at which a
            // plain C string would end.
            writeFile(std::filesystem::path(folder) / (std::string(name) + ".png"),
                      std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        }
        // Dark text at the left, dark leader dots in the gap, blue shadow below the text.
        int text = 0;
        int dots = 0;
        int shade = 0;
        for (int y = 30; y < 130; ++y) {
            for (int x = 20; x < 320; ++x) {
                std::array<unsigned, 4> s{};
                bitmap->getPixel(x, y, s.data());
                // Each of the three channels must be low, so the blue shadow with its high third
                // channel is not taken for text.
                const bool dark = s[0] < 90 && s[1] < 90 && s[2] < 90;
                if (dark && y < 90 && x < 80)
                    ++text;
                if (dark && y < 90 && x > 110 && x < 240)
                    ++dots;
                if (!dark && s[2] > s[0] + 40 && y > 60)
                    ++shade;
            }
        }
        // The limits are low on purpose: glyph shapes and smoothing vary, and the test asks
        // whether text, dots and shadow are there, not for exact pixels.
        EXPECT_GT(text, 50);
        EXPECT_GT(dots, 10);
        EXPECT_GT(shade, 50);
    }
}

} // namespace
