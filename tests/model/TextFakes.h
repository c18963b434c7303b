/*
 * Stands in for text areas, text-link connectors and tagged groups in tests. A test arranges state
 * by assigning public fields, runs the code under test, and then reads back the fields, the
 * counters and the names collected in calls. The text lives in a single attributed string: setText
 * builds it, and the family, the text target and the replacement of a range are read from it
 * again. The free functions at the end build ready-made instances.
 */
#pragma once

#include "model/ShapeGraphic.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextLinkTarget.h"
#include "model/VLDTextTarget.h"

#include "attributes/VLDConnectorSpec.h"

#include "platform/AttributedString.h"

#include "GroupFakes.h"

#include <string>
#include <vector>

// A text area as the group sees one: plain text whose font family rides along as a text attribute,
// highlights, the text-target operations it was sent (in calls), and two link points (in-link 0,
// out-link 1) for the text-link specification. With textArea off and annotated on it stands for a path
// graphic with an annotation, which carries text only while annotationInUse.
class FakeTextArea : public ShapeGraphic, public VLDTextTarget, public VLDTextLinkTarget {
public:
    // setText writes the family under this key and family() reads it back, so both must use the
    // same one.
    static constexpr const char* kFamilyAttribute = "FakeFamily";

    // To stand for a path graphic, a test has to turn textArea off again after construction, as
    // well as setting annotated.
    FakeTextArea() { textArea = true; }
    std::string_view className() const override { return classNameAnswer; }

    // Carrying text
    bool hasTextTarget() const override { return textArea || (annotated && annotationInUse); }
    // Answers the object even while hasTextTarget() is false, unlike the link interface below,
    // which is null once textArea is off.
    VLDTextTarget* textTargetInterface() override { return this; }
    VLDTextLinkTarget* textLinkTargetInterface() override { return textArea ? this : nullptr; }
    bool isBezierGraphic() const override { return annotated; }
    bool acceptsAnnotation() const override { return annotated; }
    platform::Ref<const platform::AttributedString> vldContents() const override { return contents; }

    // Replaces the whole string with one attribute set over all of it, so attributes the old
    // contents carried are lost. Nothing goes into calls, which lets a test set up text without
    // leaving a trace there.
    void setText(const std::string& text, const std::string& family = "Serif") {
        platform::TextAttributes attributes;
        attributes.set(kFamilyAttribute, family);
        contents = platform::make<platform::AttributedString>(text, attributes);
    }
    std::string text() const { return contents ? contents->utf8String() : std::string(); }
    // Looks at the first character only, which is enough because setText gives the whole string
    // one family. An empty string has no index 0, hence the early return; a family set together
    // with empty text can therefore not be read back.
    std::string family() const {
        if (!contents || contents->length() == 0)
            return {};
        const platform::AttributeValue* value = contents->attributeAtIndex(kFamilyAttribute, 0);
        return value ? value->string() : std::string();
    }

    // Null contents and an empty string both answer nullopt here, while textContents() still tells
    // them apart.
    std::optional<std::u16string> textTarget() const override {
        if (!contents || contents->length() == 0)
            return std::nullopt;
        return contents->string();
    }
    platform::Ref<const platform::AttributedString> textContents() const override { return contents; }
    // Keeps a reference to the given string rather than building a new one, and unlike setText it
    // leaves a record in calls.
    void setTextContents(const platform::Ref<const platform::AttributedString>& value) override {
        contents = value;
        calls.push_back("setTextContents");
    }
    // Here and in most of the actions below the arguments are dropped: calls shows that a request
    // came and in which order, not with which value.
    void setSelectionFont(const platform::Ref<const platform::Font>&) override { calls.push_back("font"); }
    void setSelectionFontFamily(const std::string&) override { calls.push_back("family"); }
    // text() returns a separate std::string, so the old contents may be replaced while it is being
    // used. Null contents become an empty string object.
    void changeFontFamily(const std::string& newFamily) override {
        setText(text(), newFamily);
        calls.push_back("changeFontFamily");
    }
    // Alignment is kept in a field and leaves no entry in calls, so tests check the field.
    std::int32_t paragraphAlignment() const override { return alignment; }
    void setParagraphAlignment(std::int32_t value) override { alignment = value; }
    bool acceptsParagraphAlignment() const override { return true; }
    // All three answers are written unconditionally, so the caller must pass three valid pointers.
    void checkTraitsAcceptsUnderline(bool* accepts, std::int32_t* underline,
                                     std::int32_t* strike) const override {
        *accepts = true;
        *underline = underlineBits;
        *strike = 0;
    }
    // Only the first and third answers are written. The other five keep whatever the caller put
    // there, so a caller that reads them must initialise them first.
    void checkTraitsAcceptsBold(bool* acceptsBold, bool*, bool* isBold, bool*, bool*, bool*,
                                bool*) const override {
        *acceptsBold = true;
        *isBold = bold;
    }
    void applyUnderlineOrStrike(std::int32_t, std::int32_t, const std::string&) override {
        calls.push_back("underline");
    }
    void applyOverline(bool) override { calls.push_back("overline"); }
    void boldTextFont() override { calls.push_back("bold"); }
    void italicTextFont() override { calls.push_back("italic"); }
    void obliqueTextFont() override { calls.push_back("oblique"); }
    void changeTextWeight(std::int64_t) override { calls.push_back("weight"); }
    bool canAnyTextChangeWeight(bool) const override { return false; }
    void changeTextSize(double) override { calls.push_back("size"); }
    void changeTextToSize(double) override { calls.push_back("toSize"); }
    void scriptText(std::int64_t) override { calls.push_back("script"); }
    void unscriptText() override { calls.push_back("unscript"); }
    void touchBarSetTextColor(const platform::Ref<const platform::Color>&, bool) override {
        calls.push_back("touchBarColor");
    }
    void kernOffTextFontAction() override { calls.push_back("kernOff"); }
    void kernDefaultTextFontAction() override { calls.push_back("kernDefault"); }
    void loosenKerningWithUndo() override { calls.push_back("loosen"); }
    void tightenKerningWithUndo() override { calls.push_back("tighten"); }
    bool anyTextWithKerningOn() const override { return kerning; }
    bool anyTextWithKerningNotDefault() const override { return false; }
    void copyFontTextFontAction() override { calls.push_back("copyFont"); }
    void pasteFontTextFontAction() override { calls.push_back("pasteFont"); }
    // One optional drives both answers: setting tabs turns anyTabs() on and supplies the data.
    bool anyTabs() const override { return tabs.has_value(); }
    std::optional<platform::PlistData> tabsData() const override { return tabs; }
    bool anyParagraph() const override { return false; }
    std::optional<platform::PlistData> paragraphData() const override { return std::nullopt; }
    void clearAllHighlights() override { highlights.clear(); }
    bool anyHighlights() const override { return !highlights.empty(); }
    // A copy is stored, so a caller that changes its range afterwards does not change the
    // highlight kept here.
    void addHighlightRange(const VLDHighlightRange& range) override { highlights.push_back(range.copy()); }
    // Only notes the range; the highlights stay as they are.
    void clearSpellSelectedRange(platform::Range range) override { spellingCleared.push_back(range); }
    void replaceWithString(const std::u16string& string, const VLDRange& range) override {
        // The range counts UTF-16 units, so the splice is done on the u16string and the result is
        // turned into UTF-8 only afterwards.
        std::u16string now = contents ? contents->string() : std::u16string();
        const platform::Range r = range.range();
        // An out-of-range request changes nothing. The first test keeps the subtraction from going
        // below zero, and subtracting avoids a sum that could overflow. With 5 units, location 3
        // and length 3 are refused because 3 > 2, while location 5 and length 0 append.
        if (r.location > now.size() || r.length > now.size() - r.location)
            return;
        now.replace(r.location, r.length, string);
        // family() is evaluated before setText replaces the contents, so the old family survives.
        // If there was no text before, it is the empty string and not the default "Serif".
        setText(platform::utf8FromUtf16(now), family());
    }
    platform::Ref<VLDRangeArray> highlightRanges() const override {
        // Built anew on each call, so adding to the returned array does not add a highlight here.
        const platform::Ref<VLDRangeArray> ranges = platform::make<VLDRangeArray>();
        for (const platform::Ref<VLDRange>& range : highlights)
            ranges->addVLDRange(*range);
        return ranges;
    }

    // Text links
    bool acceptsTextLink() const override { return textArea; }
    // Two conditions must hold: the graphic is a text area and its own switch is on.
    // activeTextLinkTargets() relies on this answer too.
    bool allowTextLink() const override { return textArea && allowLinks; }
    void setAllowTextLink(bool allow) override { allowLinks = allow; }
    // Has the same effect as setAllowTextLink; the second argument is ignored and no undo step is
    // recorded.
    void swapWithUndoAllowTextLink(bool newValue, bool) override { allowLinks = newValue; }
    void removeTextLinkedConnectors() override { ++linkRemovals; }
    // Both this and the post variant hit the whole graphic and ignore their second argument.
    VLDGraphic* preTextLinkTargetForPoint(platform::Point point, const VLDGraphic*) override {
        return graphicIsUnderPoint(point) ? this : nullptr;
    }
    VLDGraphic* postTextLinkTargetForPoint(platform::Point point, const VLDGraphic*) override {
        return graphicIsUnderPoint(point) ? this : nullptr;
    }
    std::vector<platform::Ref<VLDGraphic>> linkedTextConnectors() const override { return {}; }
    std::vector<platform::Ref<VLDGraphic>> linkedTextObjects() const override { return {}; }
    // A point anywhere under the graphic gives the in-link, 0, and the out-link query below gives
    // 1 for the same point. The caller chooses the link by the method it asks, not by where the
    // point lies.
    std::int64_t inLinkConnectionIndexForPoint(platform::Point point,
                                               const VLDConnectorSpec&) const override {
        return graphicIsUnderPoint(point) ? 0 : kNoConnectionIndex;
    }
    std::int64_t outLinkConnectionIndexForPoint(platform::Point point,
                                                const VLDConnectorSpec&) const override {
        return graphicIsUnderPoint(point) ? 1 : kNoConnectionIndex;
    }
    // The two connections of a text area are the indexes 0 and 1 used above; other specifications
    // are left to the shape.
    std::int64_t maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const override {
        if (spec.connectorResolution() == kConnectorResolutionTextLink)
            return textArea ? 2 : 0;
        return ShapeGraphic::maxConnectionsForConnectorSpec(spec);
    }
    std::int64_t connectionIndexNearestPoint(platform::Point point, const VLDConnectorSpec& spec,
                                             const VLDGraphic* excluding) const override {
        if (spec.connectorResolution() != kConnectorResolutionTextLink)
            return ShapeGraphic::connectionIndexNearestPoint(point, spec, excluding);
        // The out-link is the answer wherever the point lies, unless the graphic itself is the one
        // excluded.
        return excluding == this ? kNoConnectionIndex : 1;
    }
    void drawLinkTargetBoxInView(platform::GraphicsContext&, std::int64_t index, bool,
                                 platform::Rect* handleRect) const override {
        // Nothing is drawn; the index is noted instead. The method is const, which is why
        // boxIndexes is mutable.
        boxIndexes.push_back(index);
        if (handleRect)
            *handleRect = shape;
    }
    double editingBoxLineWidth() const override { return 1; }
    // Answers itself, and keeps what it was asked with.
    VLDGraphic* preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override {
        // The pre side keeps the info for spot 1 and the post side below that for spot 0. Both
        // write the same field, so the later call overwrites the earlier one.
        seenEnd = target.targetInfoForSpot(1);
        return this;
    }
    VLDGraphic* postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override {
        seenEnd = target.targetInfoForSpot(0);
        return this;
    }
    std::vector<platform::Ref<VLDGraphic>> activeTextLinkTargets() const override {
        if (!allowTextLink())
            return {};
        // The list holds non-const references while this method is const, hence the cast.
        return {platform::Ref<VLDGraphic>::retaining(const_cast<FakeTextArea*>(this))};
    }
    void purgeReflow() override { ++purges; }
    VLDGraphic* preLinkTextConnector() const override { return incoming; }

    // Flow-around
    bool acceptsFlowAround() const override { return textArea; }
    bool flowAround() const override { return flows; }
    void setFlowAround(bool flow) override { flows = flow; }

    // A view does not own its characters, so assign a literal or a string that outlives the
    // graphic.
    std::string_view classNameAnswer = "VLDTextArea";
    bool annotated = false;
    // Counts only while annotated is on and textArea is off; a text area has its text target
    // regardless.
    bool annotationInUse = false;
    platform::Ref<const platform::AttributedString> contents;
    std::vector<std::string> calls;
    std::int32_t alignment = 0;
    std::int32_t underlineBits = 0;
    bool bold = false;
    bool kerning = false;
    std::optional<platform::PlistData> tabs;
    std::vector<platform::Ref<VLDRange>> highlights;
    std::vector<platform::Range> spellingCleared;
    bool allowLinks = true;
    int linkRemovals = 0;
    int purges = 0;
    bool flows = false;
    mutable std::vector<std::int64_t> boxIndexes;
    VLDTargetInfo seenEnd;
    // Not owned: the test must keep the connector alive for as long as it may be asked for.
    VLDGraphic* incoming = nullptr;

protected:
    // Gives a blank instance with default fields; contents, highlights and the recorded calls are
    // not carried over here.
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override {
        return platform::make<FakeTextArea>();
    }
};

inline platform::Ref<FakeTextArea> textArea(const std::string& text, const platform::Rect& rect = {},
                                            const std::string& tagString = "") {
    const platform::Ref<FakeTextArea> area = platform::make<FakeTextArea>();
    area->shape = rect;
    area->setGraphicTagString(tagString);
    // Empty text leaves contents null instead of making an empty string object, so textContents()
    // is null for such an area.
    if (!text.empty())
        area->setText(text);
    return area;
}

// A text-link path: a connector with the text-link specification that may be let dangle.
class FakeTextLinkPath : public ContractConnector {
public:
    // With this resolution in its specification, the path makes FakeTextArea take the text-link
    // branch in its connection queries.
    FakeTextLinkPath() { target.spec->setConnectorResolution(kConnectorResolutionTextLink); }
    bool isTextLinkPath() const override { return true; }
    // Kept in a public field so that a test can see whether the path was allowed to dangle.
    void setAllowToDangle(bool allow) override { dangles = allow; }
    bool dangles = false;
};

inline platform::Ref<FakeTextLinkPath> textLinkPath(const std::string& tagString) {
    const platform::Ref<FakeTextLinkPath> path = platform::make<FakeTextLinkPath>();
    path->setGraphicTagString(tagString);
    return path;
}

// A plain group of graphics, tagged when a tag string is given.
inline platform::Ref<VLDGroup> textGroup(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                         const std::string& tagString = "") {
    const platform::Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(graphics);
    group->setGraphicTagString(tagString);
    return group;
}
