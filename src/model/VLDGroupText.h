#pragma once

#include "model/VLDTextTarget.h"

class VLDGraphic;
class VLDGroup;
namespace platform {
class FontPanel;
}

// A group's text: a group has no text of its own and answers for its text members (members that have a
// text target), in member order. Its text is theirs joined, each non-empty text followed by the
// separator, and ranges in those joined positions are routed to the member holding them. Holds nothing of
// its own; owned by its group. Main thread only.
class VLDGroupText final : public VLDTextTarget {
public:
    explicit VLDGroupText(VLDGroup& group) : group(group) {}
    VLDGroupText(const VLDGroupText&) = delete;
    VLDGroupText& operator=(const VLDGroupText&) = delete;

    static const std::u16string& groupStringSeparator();
    // The text member holding range's location, range rewritten to the member's own positions; null, and
    // range unchanged, when none holds it.
    VLDGraphic* graphicWithRange(platform::Range* range) const;
    // Whether some member carries text now.
    bool hasText() const;

    // Every text member's contents, in member order.
    void loadAttributedStrings(std::vector<platform::Ref<const platform::AttributedString>>* texts) override;
    // Never nothing: the empty string without text members.
    std::optional<std::u16string> textTarget() const override;
    platform::Ref<const platform::AttributedString> textContents() const override;
    void setTextContents(const platform::Ref<const platform::AttributedString>& contents) override;
    platform::Ref<const platform::Font> selectionFont() const;
    void setSelectionFont(const platform::Ref<const platform::Font>& font) override;
    void setSelectionFontFamily(const std::string& family) override;
    // Text areas change with undo (the old contents put back), annotated paths and nested groups as their
    // own; the caller names the action.
    void changeFontFamily(const std::string& family) override;
    std::int32_t paragraphAlignment() const override;
    void setParagraphAlignment(std::int32_t alignment) override;
    bool acceptsParagraphAlignment() const override;
    void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                     std::int32_t* strikeBits) const override;
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                bool* isOblique, bool* isOverline, bool* acceptsOverline) const override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) override;
    void applyOverline(bool overline) override;
    void boldTextFont() override;
    void italicTextFont() override;
    void obliqueTextFont() override;
    void changeTextWeight(std::int64_t senderTag) override;
    bool canAnyTextChangeWeight(bool heavier) const override;
    void changeTextSize(double step) override;
    void changeTextToSize(double pointSize) override;
    void scriptText(std::int64_t level) override;
    void unscriptText() override;
    // Reaches every member.
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color);
    void changeTextAttributes(const platform::FontPanel& sender);
    // Only the text-area members take it.
    void touchBarSetTextColor(const platform::Ref<const platform::Color>& color, bool withUndo) override;
    void kernOffTextFontAction() override;
    void kernDefaultTextFontAction() override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    bool anyTextWithKerningOn() const override;
    bool anyTextWithKerningNotDefault() const override;
    void copyFontTextFontAction() override;
    void pasteFontTextFontAction() override;
    bool anyTabs() const override;
    std::optional<platform::PlistData> tabsData() const override;
    bool anyParagraph() const override;
    std::optional<platform::PlistData> paragraphData() const override;
    void clearAllHighlights() override;
    bool anyHighlights() const;
    bool anySpellingHighlights() const;
    void addHighlightRange(const VLDHighlightRange& range) override;
    void clearSpellSelectedRange(platform::Range range) override;
    void replaceWithString(const std::u16string& string, const VLDRange& range) override;
    // The members' ranges moved to joined positions, so that each can be handed back to the group.
    platform::Ref<VLDRangeArray> highlightRanges() const override;

private:
    VLDGroup& group;
};
