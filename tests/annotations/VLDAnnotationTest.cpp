// The annotation's runs: when the annotation is in use, its runs' vector shadows drawn beneath their text
// with everything given back, and the bounds of turned runs with their shadow.
// Set VELONMAR_TEST_PICTURES to a folder to keep the drawn picture for a look.
#include "annotations/VLDAnnotation.h"

#include "annotations/VLDAnnoContainer.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "platform/DrawingTestSupport.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using platform::Rect;
using platform::Ref;

namespace {

Ref<const platform::AttributedString> runText(const std::string& utf8, double size) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", size));
    attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
    return platform::make<platform::AttributedString>(std::string_view(utf8), attributes);
}

// A red vector shadow dropped 10 along angle degrees.
Ref<const VLDShadow> redShadow(double angle, const std::function<void(VLDMutableShadow&)>& edit = nullptr) {
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowDrop(10);
    shadow->setShadowAngleDegrees(angle);
    shadow->setShadowColor(platform::Color::calibratedRGB(1, 0, 0));
    if (edit)
        edit(*shadow);
    return VLDShadow::withShadow(*shadow);
}

Ref<VLDAnnotation> annotation(const std::string& text, Ref<const VLDShadow> shadow, std::int32_t show) {
    const Ref<VLDAnnotation> made = platform::make<VLDAnnotation>();
    made->setAnnotateText(runText(text, 28));
    made->setAnnotationShadow(std::move(shadow));
    made->setAnnotationShow(show);
    made->layOutOneBox(platform::makeRect(20, 20, 140, 40), 0);
    return made;
}

// The box around the pixels whose test passes; empty when none does.
template <typename Test> Rect inkBounds(const TestCanvas& canvas, Test test) {
    int left = canvas.wide, top = canvas.high, right = -1, bottom = -1;
    for (int y = 0; y < canvas.high; ++y)
        for (int x = 0; x < canvas.wide; ++x)
            if (canvas.alpha(x, y) > 128 && test(canvas, x, y))
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    return right < 0 ? Rect{} : platform::makeRect(left, top, right - left, bottom - top);
}

bool isRed(const TestCanvas& c, int x, int y) {
    return c.red(x, y) > 200 && c.green(x, y) < 60;
}
bool isDark(const TestCanvas& c, int x, int y) {
    return c.red(x, y) < 60 && c.green(x, y) < 60;
}

TEST(VLDAnnotation, InUseWhenItsTextIsShownOrItsShadowAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::int32_t show;
        bool shadowOn;
        bool inUse;
    };
    const Case cases[] = {
        {"shown text", "Label", VLDAnnotation::kShowShow, false, true},
        {"shown but empty", "", VLDAnnotation::kShowShow, true, false},
        {"hidden", "Label", VLDAnnotation::kShowHide, true, false},
        {"shadow only, shadow on", "", VLDAnnotation::kShowShadowOnly, true, true},
        {"shadow only, shadow off", "Label", VLDAnnotation::kShowShadowOnly, false, false},
    };
    for (const Case& c : cases) {
        const Ref<VLDAnnotation> made =
            annotation(c.text, redShadow(0, [&](VLDMutableShadow& s) { s.setShadowOn(c.shadowOn); }), c.show);
        EXPECT_EQ(made->annotationInUse(), c.inUse) << c.name;
    }
}

// The run's shadow is its text's ink moved by the drop, in the shadow colour, beneath the text; the run's
// text and the context's state are as before afterwards.
TEST(VLDAnnotation, RunsDrawTheirVectorShadowBeneathTheirText) {
    const Ref<const VLDShadow> shadow = redShadow(315);
    const platform::Point shift = shadow->shadowShift();
    const Ref<VLDAnnotation> shown = annotation("Run", shadow, VLDAnnotation::kShowShow);
    const Ref<VLDAnnotation> shadowOnly = annotation("Run", shadow, VLDAnnotation::kShowShadowOnly);
    const Ref<VLDAnnotation> plain = annotation("Run", nullptr, VLDAnnotation::kShowShow);

    TestCanvas both(200, 90), alone(200, 90), text(200, 90);
    shown->displayTextStores(*both.context, VLDColorModification::noColorMod(), false);
    shadowOnly->displayTextStores(*alone.context, VLDColorModification::noColorMod(), false);
    plain->displayTextStores(*text.context, VLDColorModification::noColorMod(), false);
    both.keep("annotation-run-shadow");

    const Rect textInk = inkBounds(text, isDark);
    const Rect shadowInk = inkBounds(alone, isRed);
    ASSERT_GT(textInk.size.width, 30);
    EXPECT_TRUE(inkBounds(alone, isDark).size.width == 0) << "shadow only draws no text";
    EXPECT_NEAR(shadowInk.origin.x - textInk.origin.x, shift.x, 1.01);
    EXPECT_NEAR(shadowInk.origin.y - textInk.origin.y, shift.y, 1.01);
    EXPECT_NEAR(shadowInk.size.width, textInk.size.width, 1.01);
    // Drawn beneath: the text's ink stays dark where the two overlap, and the shadow shows beside it.
    EXPECT_EQ(inkBounds(both, isDark), textInk);
    EXPECT_GT(inkBounds(both, isRed).size.width, 0);

    // Everything given back: the run's text is its own again and the saves and restores pair up.
    ASSERT_EQ(shown->textStores().size(), 1u);
    EXPECT_TRUE(shown->textStores().front()->contents()->isEqualToAttributedString(*runText("Run", 28)));
    const Ref<platform::RecordingGraphicsContext> recording = platform::RecordingGraphicsContext::context();
    shown->displayTextStores(*recording, VLDColorModification::noColorMod(), false);
    const auto count = [&](const std::string& entry) {
        return std::count(recording->log().begin(), recording->log().end(), entry);
    };
    EXPECT_GE(count("save"), 2) << "the shadow's and the text's";
    EXPECT_EQ(count("restore"), count("save"));
    EXPECT_TRUE(recording->currentTransform().isIdentity());

    // Outline drawing draws no shadow.
    VLDColorModification outline;
    outline.setOutlineColorMod(true);
    TestCanvas outlined(200, 90);
    shown->displayTextStores(*outlined.context, outline, false);
    EXPECT_EQ(inkBounds(outlined, isRed).size.width, 0);
}

TEST(VLDAnnotation, BoundsCoverTheTurnedRunsAndTheirVectorShadow) {
    struct Case {
        const char* name;
        Ref<const VLDShadow> shadow;
        Rect bounds;
    };
    // A run of 40 by 10 at (50, 60) turned a quarter about that corner covers x 40 to 50, y 60 to 100;
    // a drop of 10 along the run turns with it and reaches y 110.
    const Case cases[] = {
        {"no shadow", nullptr, platform::makeRect(40, 60, 10, 40)},
        {"vector shadow", redShadow(0), platform::makeRect(40, 60, 10, 50)},
        {"shadow off", redShadow(0, [](VLDMutableShadow& s) { s.setShadowOn(false); }),
         platform::makeRect(40, 60, 10, 40)},
    };
    for (const Case& c : cases) {
        const Ref<VLDAnnotation> made = annotation("Run", c.shadow, VLDAnnotation::kShowShow);
        made->layOutOneBox(platform::makeRect(50, 60, 40, 10), 90);
        const Rect bounds = made->annotationBounds();
        EXPECT_NEAR(bounds.origin.x, c.bounds.origin.x, 1e-9) << c.name;
        EXPECT_NEAR(bounds.origin.y, c.bounds.origin.y, 1e-9) << c.name;
        EXPECT_NEAR(bounds.size.width, c.bounds.size.width, 1e-9) << c.name;
        EXPECT_NEAR(bounds.size.height, c.bounds.size.height, 1e-9) << c.name;
    }
    EXPECT_EQ(annotation("", nullptr, VLDAnnotation::kShowShow)->annotationBounds(), Rect{});
}

} // namespace

// A letter run with an attribute the plain outline of its glyph cannot show is drawn with it.
TEST(VLDAnnotation, ALetterRunIsDrawnWithItsUnderlineStrikeAndSlant) {
    struct Case {
        const char* name;
        std::string_view attribute;
        platform::AttributeValue value;
        bool wider;
        bool lower;
    };
    const Case cases[] = {
        {"underline", platform::kUnderlineStyleAttributeName, platform::AttributeValue(std::int64_t{1}), true,
         true},
        {"strikethrough", platform::kStrikethroughStyleAttributeName,
         platform::AttributeValue(std::int64_t{1}), true, false},
        {"obliqueness", platform::kObliquenessAttributeName, platform::AttributeValue(0.4), true, false},
    };
    const Ref<VLDAnnotation> plain = annotation("I", nullptr, VLDAnnotation::kShowShow);
    TestCanvas plainCanvas(200, 90);
    plain->displayTextStores(*plainCanvas.context, VLDColorModification::noColorMod(), false);
    const Rect plainInk = inkBounds(plainCanvas, isDark);
    ASSERT_GT(plainInk.size.height, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<platform::MutableAttributedString> text = runText("I", 28)->mutableCopy();
        text->addAttribute(c.attribute, c.value, platform::makeRange(0, 1));
        const Ref<VLDAnnotation> marked = annotation("I", nullptr, VLDAnnotation::kShowShow);
        marked->setAnnotateText(text);
        marked->layOutOneBox(platform::makeRect(20, 20, 140, 40), 0);
        TestCanvas canvas(200, 90);
        marked->displayTextStores(*canvas.context, VLDColorModification::noColorMod(), false);
        const Rect ink = inkBounds(canvas, isDark);
        if (c.wider) {
            EXPECT_GT(ink.size.width, plainInk.size.width + 2);
        }
        if (c.lower) {
            EXPECT_GT(platform::maxY(ink), platform::maxY(plainInk));
        }
    }
}
