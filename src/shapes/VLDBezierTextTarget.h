#pragma once

#include "model/VLDTextTarget.h"

class VLDBezier;

// The text of a path graphic: every text request goes to the annotation laid along the path while it is
// active (it has text and is in use), else to the text area inside the shape; with neither, setters do
// nothing and queries answer nothing. Holds nothing of its own; owned by its path, made on first need.
// Main thread only.
class VLDBezierTextTarget final : public VLDTextTarget {
public:
    explicit VLDBezierTextTarget(VLDBezier& path) : path(path) {}
    VLDBezierTextTarget(const VLDBezierTextTarget&) = delete;
    VLDBezierTextTarget& operator=(const VLDBezierTextTarget&) = delete;

    // An annotation in use that takes the text commands itself, with or without a text target of its own.
    static bool annotationTakesText(const VLDBezier& path);

    std::optional<std::u16string> textTarget() const override;
    // The annotation's contents, else (also when it has none) the contained text's.
    platform::Ref<const platform::AttributedString> textContents() const override;
    void setTextContents(const platform::Ref<const platform::AttributedString>& contents) override;
    void setSelectionFont(const platform::Ref<const platform::Font>& font) override;
    void setSelectionFontFamily(const std::string& family) override;
    void changeFontFamily(const std::string& family) override;
    // 5000 (no alignment) without text.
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
    // Kerning goes to an annotation's own text target when it has one, to the annotation itself (with the
    // path) while it takes the text commands without one, else to the contained text.
    void kernOffTextFontAction() override;
    void kernDefaultTextFontAction() override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    bool anyTextWithKerningOn() const override;
    bool anyTextWithKerningNotDefault() const override;
    void copyFontTextFontAction() override;
    void pasteFontTextFontAction() override;
    // Tabs, paragraphs and export text come from the annotation only.
    bool anyTabs() const override;
    std::optional<platform::PlistData> tabsData() const override;
    bool anyParagraph() const override;
    std::optional<platform::PlistData> paragraphData() const override;
    void loadAttributedStrings(std::vector<platform::Ref<const platform::AttributedString>>* texts) override;
    void clearAllHighlights() override;
    void addHighlightRange(const VLDHighlightRange& range) override;
    void clearSpellSelectedRange(platform::Range range) override;
    // In the annotation with undo: the old text put back over the new text's range.
    void replaceWithString(const std::u16string& string, const VLDRange& range) override;
    platform::Ref<VLDRangeArray> highlightRanges() const override;

private:
    // The annotation while it is active, else the contained text; null with neither.
    VLDTextTarget* forwardedTextTarget() const;

    VLDBezier& path;
};
