#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDHighlightRange;
class VLDRange;
class VLDRangeArray;
namespace platform {
class AttributedString;
class Color;
class Font;
} // namespace platform

// What a text without characters answers for its alignment.
inline constexpr std::int32_t kNoParagraphAlignment = 5000;

// What the text panels, the font and style commands, find and replace and the spelling checker ask of a
// graphic that carries text: text areas, path graphics with an annotation, and groups, which answer for
// their members. The question whether a graphic carries text now is VLDGraphic::hasTextTarget, and the
// selection font, highlight checks and text colour are VLDGraphic's as well. Positions and ranges count
// UTF-16 code units, as the text does. Main thread only.
class VLDTextTarget {
public:
    virtual ~VLDTextTarget() = default;

    // The plain text; nothing when there is none.
    virtual std::optional<std::u16string> textTarget() const = 0;
    virtual platform::Ref<const platform::AttributedString> textContents() const = 0;
    virtual void setTextContents(const platform::Ref<const platform::AttributedString>& contents) = 0;

    // Fonts and styles.
    virtual void setSelectionFont(const platform::Ref<const platform::Font>& font) = 0;
    virtual void setSelectionFontFamily(const std::string& family) = 0;
    // Applies the family to the whole text; the caller registers the undo it needs.
    virtual void changeFontFamily(const std::string& family) = 0;
    // The alignment at the start of the text; kNoParagraphAlignment for a text without characters.
    virtual std::int32_t paragraphAlignment() const = 0;
    virtual void setParagraphAlignment(std::int32_t alignment) = 0;
    virtual bool acceptsParagraphAlignment() const = 0;
    virtual void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                             std::int32_t* strikeBits) const = 0;
    virtual void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                        bool* isOblique, bool* isOverline, bool* acceptsOverline) const = 0;
    virtual void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) = 0;
    virtual void applyOverline(bool overline) = 0;
    virtual void boldTextFont() = 0;
    virtual void italicTextFont() = 0;
    virtual void obliqueTextFont() = 0;
    // The sender's tag says heavier or lighter.
    virtual void changeTextWeight(std::int64_t senderTag) = 0;
    virtual bool canAnyTextChangeWeight(bool heavier) const = 0;
    virtual void changeTextSize(double step) = 0;
    virtual void changeTextToSize(double pointSize) = 0;
    // The superscript level (above 0 raises, else lowers) of the text a command reaches, and its removal
    // with the baseline offset; each is one named undo step.
    virtual void scriptText(std::int64_t level) = 0;
    virtual void unscriptText() = 0;
    // The text colour set from the touch bar, with undo when asked; only text areas take it.
    virtual void touchBarSetTextColor(const platform::Ref<const platform::Color>&, bool) {}

    // Kerning.
    virtual void kernOffTextFontAction() = 0;
    virtual void kernDefaultTextFontAction() = 0;
    // Kern 0, or the font's own kerning, for the text a command reaches: the run actions above unless the
    // graphic knows a wider range.
    virtual void turnKerningOffWithUndo() { kernOffTextFontAction(); }
    virtual void useStandardKerningWithUndo() { kernDefaultTextFontAction(); }
    virtual void loosenKerningWithUndo() = 0;
    virtual void tightenKerningWithUndo() = 0;
    virtual bool anyTextWithKerningOn() const = 0;
    virtual bool anyTextWithKerningNotDefault() const = 0;

    // Font copy and paste, tabs and paragraph settings.
    virtual void copyFontTextFontAction() = 0;
    virtual void pasteFontTextFontAction() = 0;
    virtual bool anyTabs() const = 0;
    virtual std::optional<platform::PlistData> tabsData() const = 0;
    virtual bool anyParagraph() const = 0;
    virtual std::optional<platform::PlistData> paragraphData() const = 0;

    // Highlights, spelling marks and replacing.
    virtual void clearAllHighlights() = 0;
    virtual void addHighlightRange(const VLDHighlightRange& range) = 0;
    virtual void clearSpellSelectedRange(platform::Range range) = 0;
    virtual void replaceWithString(const std::u16string& string, const VLDRange& range) = 0;
    // Never null.
    virtual platform::Ref<VLDRangeArray> highlightRanges() const = 0;

    // Text for export: appends the contents to texts when there are any.
    virtual void loadAttributedStrings(std::vector<platform::Ref<const platform::AttributedString>>* texts) {
        if (const platform::Ref<const platform::AttributedString> contents = textContents();
            contents && contents->length() > 0)
            texts->push_back(contents);
    }
};
