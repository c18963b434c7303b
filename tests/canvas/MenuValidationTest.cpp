// The drawing view's validation of menu items by their tags: the class digit's rules first, then the table
// of the item's menu.

#include "canvas/commands/MenuValidation.h"
#include "MenuStateFixture.h"
#include "document/LayerShape.h"

#include "model/VLDFreeTransformInteractive.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/MutableAttributedString.h"
#include "platform/Pasteboard.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::Ref;

namespace {

// A shape that converts to the classes it is told.
class ConvertibleShape : public AttributeShape {
public:
    // Matches the whole name, so a shape accepts one class at most.
    bool acceptsConvertToClass(std::string_view className) const override { return className == converts; }
    std::string converts;
};

// Puts graphics into the drawing's layer and selects them in order.
void addAndSelect(CanvasFixture& f, const std::vector<Ref<VLDGraphic>>& graphics) {
    // All graphics are added before the selection is cleared and rebuilt, so it ends up holding
    // exactly the given ones, in their order, whatever adding did to it. An empty vector leaves
    // nothing selected, and the preparations still run.
    for (const Ref<VLDGraphic>& graphic : graphics)
        f.document->addGraphic(graphic);
    f.view->clearSelection();
    for (const Ref<VLDGraphic>& graphic : graphics)
        f.view->selectGraphic(graphic);
    // Validation reads prepared state. Preparing here brings it up to date at once instead of
    // after the delay that follows a change of selection; the text is validated last, in a call of
    // its own.
    f.view->prepareMenus();
    f.view->menuState().prepareValidateText();
}

// With toCircle the shape accepts VLDCircle; without it the shape refuses that class. The bounds
// are the same either way, so the answer to the conversion is what tells two such shapes apart.
Ref<VLDGraphic> convertible(bool toCircle) {
    Ref<ConvertibleShape> shape = platform::make<ConvertibleShape>();
    shape->shape = platform::makeRect(0, 0, 10, 10);
    shape->converts = toCircle ? "VLDCircle" : "";
    return shape;
}

// A stretch of 1 is the natural height and counts as not stretched in the cases below.
Ref<VLDGraphic> stretchedText(double yStretch) {
    Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setYStretch(yStretch);
    return text;
}

// A text of two characters with the kern given, or with its fonts' own kerning.
Ref<VLDGraphic> kernedText(std::optional<double> kern) {
    // The contents are changed on a mutable copy and take effect only when they are set back on
    // the text at the end.
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("ab", 100);
    const Ref<platform::MutableAttributedString> contents = text->vldContents()->mutableCopy();
    // No value and 0.0 are different states: without the attribute the fonts' own kerning applies,
    // while an explicit 0.0 turns kerning off. The attribute covers the full length, so both
    // characters agree.
    if (kern)
        contents->addAttribute(platform::kKernAttributeName, platform::AttributeValue(*kern),
                               platform::makeRange(0, contents->length()));
    // The full-range substring hands over the finished contents rather than the mutable object
    // that was edited.
    text->setVLDContents(contents->attributedSubstringFromRange(platform::makeRange(0, contents->length())));
    return text;
}

} // namespace

TEST(MenuValidation, TagsAreValidatedByTheirClassAndMenuTable) {
    struct Case {
        const char* name;
        // As the case names show, the millions digit is the class: 7000042 has class 7 and 1306000
        // has class 1. The digit after it picks the menu, as the 9 of 901000 does for Help.
        std::int64_t tag;
        // A function rather than a list, so the graphics are made when the case runs and two cases
        // naming the same lambda do not share them.
        std::function<std::vector<Ref<VLDGraphic>>()> selection;
        bool enabled;
    };
    const auto nothing = [] { return std::vector<Ref<VLDGraphic>>{}; };
    const auto one = [] { return std::vector<Ref<VLDGraphic>>{layerShape(platform::makeRect(0, 0, 5, 5))}; };
    // Indexes 0 to 9 accept the conversion and index 10 refuses. The item is expected enabled, so
    // the eleventh graphic must not be asked.
    const auto elevenWithLastRefusing = [] {
        std::vector<Ref<VLDGraphic>> graphics;
        for (int i = 0; i < 11; ++i)
            graphics.push_back(convertible(i < 10));
        return graphics;
    };
    // Two of the three would accept, yet the item is expected disabled: one acceptance among the
    // graphics asked is not enough.
    const auto firstRefusing = [] {
        return std::vector<Ref<VLDGraphic>>{convertible(false), convertible(true), convertible(true)};
    };
    const Case cases[] = {
        {"class 9 needs no validator", kSnapMajorGridItemTag, nothing, true},
        {"a negative tag needs no validator", -5, nothing, true},
        {"class 7 with nothing selected", kCutItemTag, nothing, false},
        {"class 7 with a deletable graphic", kCutItemTag, one, true},
        {"class 7 below any menu with a selection", 7000042, one, true},
        {"class 1 over Paste is not listed", 1306000, nothing, true},
        {"Paste with an empty pasteboard", kPasteItemTag, nothing, false},
        {"circle asks only the first ten", 612023, elevenWithLastRefusing, true},
        {"circle refused by the first", 612023, firstRefusing, false},
        {"fillet with nothing selected", 621004, nothing, true},
        {"extend with nothing selected", kExtendStartItemTag, nothing, true},
        {"free transform of a rectangle", 618004, one, true},
        {"free transform of an identity group", 618004,
         [] { return std::vector<Ref<VLDGraphic>>{platform::make<VLDFreeTransformInteractive>()}; }, false},
        {"stretch with one text stretched", 413001,
         [] {
             // The first text is at its natural height and the second is not; one stretched text
             // is enough to enable the item, wherever it stands in the selection.
             return std::vector<Ref<VLDGraphic>>{stretchedText(1), stretchedText(2)};
         },
         true},
        {"stretch with no text stretched", 413001,
         [] { return std::vector<Ref<VLDGraphic>>{stretchedText(1)}; }, false},
        {"selection front with one graphic", kSendSelectionFrontItemTag, one, false},
        {"selection back with one graphic", kSendSelectionBackItemTag, one, false},
        {"selection forward with one graphic", kSendSelectionForwardItemTag, one, false},
        {"selection backward with one graphic", kSendSelectionBackwardItemTag, one, false},
        {"reverse with one graphic", kReverseOrderItemTag, one, false},
        {"a combination comes with its own commands", 621001, one, false},
        {"parallel needs a second graphic to orient to", 507001, one, false},
        {"a Help item", 901000, nothing, true},
        {"no kerning of a text with its fonts' kerning", kTurnOffKerningItemTag,
         [] { return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt)}; }, true},
        {"no kerning of texts already off", kTurnOffKerningItemTag,
         [] {
             // Kerning is already off in both texts, so the command would change nothing and is
             // disabled.
             return std::vector<Ref<VLDGraphic>>{kernedText(0.0), kernedText(0.0)};
         },
         false},
        {"no kerning of a text kerned apart", kTurnOffKerningItemTag,
         [] {
             // The first text is already off, but the second is kerned by 0.5. Looking at the
             // first alone would wrongly disable the item.
             return std::vector<Ref<VLDGraphic>>{kernedText(0.0), kernedText(0.5)};
         },
         true},
        {"fonts' kerning of a text that has it", kUseStandardKerningItemTag,
         [] { return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt)}; }, false},
        {"fonts' kerning of a text kerned off", kUseStandardKerningItemTag,
         [] {
             // The mirror case: the first text already has its fonts' kerning, and the 0.0 on the
             // second is what the command can still remove.
             return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt), kernedText(0.0)};
         },
         true},
        {"fonts' kerning with nothing selected", kUseStandardKerningItemTag, nothing, false},
        {"tighten with a text", kTightenKerningItemTag,
         [] { return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt)}; }, true},
        {"loosen without a text", kLoosenKerningItemTag, one, false},
        {"superscript of a selected text", kSuperscriptItemTag,
         [] { return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt)}; }, true},
        {"subscript without a text", kSubscriptItemTag, one, false},
        {"raising the baseline needs a text edited in place", 403022,
         [] { return std::vector<Ref<VLDGraphic>>{kernedText(std::nullopt)}; }, false},
    };
    // The general pasteboard is shared beyond this test, so content left on it could enable Paste
    // and break the case that expects it empty.
    platform::Pasteboard::generalPasteboard()->clearContents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing for each case: addAndSelect clears the selection but leaves earlier
        // graphics in the layer, where they would count in questions of stacking.
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
        addAndSelect(f, c.selection());
        // The item belongs to no menu and its title is arbitrary, so the tag is what identifies
        // the command.
        platform::MenuItem item("Item");
        item.setTag(c.tag);
        EXPECT_EQ(MenuValidation::validateMenuItem(*f.view, item), c.enabled);
    }
}

TEST(MenuValidation, ServicesTakeTextOnlyWhenTextIsSelected) {
    using namespace platform;
    struct Case {
        bool textSelected;
        std::string_view send, back;
        bool requestor;
    };
    // String to String appears with and without a selected text and gets opposite answers, so the
    // selection decides there. It does not decide everything: String to TIFF is accepted for a
    // shape, while String to PNG is refused even for a text.
    const Case cases[] = {
        {false, "", kPasteboardTypePDF, true},
        {false, kPasteboardTypeString, kPasteboardTypeTIFF, true},
        {false, kPasteboardTypeString, kPasteboardTypeString, false},
        {false, kPasteboardTypeString, "", false},
        {true, kPasteboardTypeString, "", true},
        {true, kPasteboardTypeString, kPasteboardTypeString, true},
        {true, kPasteboardTypeString, kPasteboardTypeEPS, true},
        {true, kPasteboardTypeRTF, kPasteboardTypePDF, false},
        {true, kPasteboardTypeString, kPasteboardTypePNG, false},
    };
    for (const Case& c : cases) {
        // The string views are turned into strings first because operator+ does not join a view to
        // a literal.
        SCOPED_TRACE(std::string(c.send) + " -> " + std::string(c.back) + (c.textSelected ? " (text)" : ""));
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive)});
        // The explicit Ref<VLDGraphic> gives both branches of the conditional one type. A stretch
        // of 1 makes this an ordinary text area.
        Ref<VLDGraphic> graphic =
            c.textSelected ? stretchedText(1) : Ref<VLDGraphic>(layerShape(makeRect(0, 0, 5, 5)));
        addAndSelect(f, {graphic});
        // Acceptance is answered with the view itself, so the pointer is compared with the view;
        // any other result counts as a refusal.
        EXPECT_EQ(MenuValidation::validRequestorForSendType(*f.view, c.send, c.back) == f.view.get(),
                  c.requestor);
    }
}
