#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GraphicView;
class VLDGraphic;
class VLDParagraph;
class VLDTabs;
namespace platform {
class AttributedString;
class Color;
class Event;
class Font;
class FontPanel;
class GraphicsContext;
class TextAttributes;
} // namespace platform

// The text a graphic may carry: what text commands, the font, paragraph and tab panels, text links and
// text copies ask of any graphic. The answers here are those of a graphic without text of its own (it
// holds none and changes none); text areas, annotated paths and groups override them. VLDGraphic is the
// one class built on this interface. Main thread only.
class VLDGraphicText {
public:
    VLDGraphicText(const VLDGraphicText&) = delete;
    VLDGraphicText& operator=(const VLDGraphicText&) = delete;

    // The text a text graphic shows, and the connectors that flow text into and out of it; null for
    // graphics without text.
    virtual platform::Ref<const platform::AttributedString> vldContents() const;
    virtual VLDGraphic* preLinkTextConnector() const { return nullptr; }
    virtual VLDGraphic* postLinkTextConnector() const { return nullptr; }
    // The text shown in place of the graphic's own; null in the base class.
    virtual platform::Ref<const platform::AttributedString> mirrorTextContent() const;
    // The font of the selected text; null for graphics without text.
    virtual platform::Ref<const platform::Font> selectionFont() const;
    // The font panel's attribute change (underline, strikethrough, colour, shadow and the like) over the
    // graphic's text, with undo; nothing for a graphic without text of its own.
    virtual void changeTextAttributes(const std::function<void(platform::TextAttributes&)>&) {}
    // The font panel's last change applied to the graphic's text with undo; nothing without text.
    virtual void changeTextAttributes(const platform::FontPanel&) {}
    virtual void changeTextColorWithUndo(const platform::Ref<const platform::Color>&) {}
    virtual void interpolateTextForGraphic(const VLDGraphic&) {}
    virtual bool anyHighlights() const { return false; }
    virtual bool anySpellingHighlights() const { return false; }
    // Text rows of the graphic for copying as text, as a table and as SVG.
    virtual void textTextForGraphic(std::vector<std::string>*) const {}
    virtual void tableTextForGraphic(std::vector<std::string>*) const {}
    virtual void svgTextForGraphic(std::vector<std::string>*) const {}
    // Editing in place, for text graphics; the event is the press that started it, null for none.
    virtual void startEditingWithEvent(const platform::Event*, GraphicView&) {}
    virtual void endEditingInView(GraphicView&) {}

    // Containing graphic: a text area's containing graphic, set when the text is put into a shape, and
    // its tag string as stored; null and empty when the text lives in no graphic.
    virtual VLDGraphic* containingGraphic() const { return nullptr; }
    virtual std::string containingGraphicTagString() const { return {}; }
    virtual void setContainingGraphicO(VLDGraphic*) {}
    virtual void setContainingGraphicTagString(const std::string&) {}
    // Text flows around the graphic (for those that accept it).
    virtual bool flowAround() const { return false; }
    virtual void setFlowAround(bool) {}
    // For text areas: whether linked text may flow into the area now, and a request to lay it out again.
    virtual bool allowTextLink() const { return false; }
    virtual void setNeedsReflow(bool) {}
    // Knobs that start a text link, and whether a link may start from one now.
    virtual bool isLinkKnob(std::int64_t) const { return false; }
    virtual bool textLinkAllowedToKnob(std::int64_t) const { return false; }

    // Paragraphs and tabs. The text the tab panel edits: the contained text.
    virtual VLDGraphic* tabTarget() const;
    // The paragraph and tab values the paragraph and tab panels edit, for the graphics that accept
    // paragraphs (acceptsParagraph): a new paragraph read from the text (null in the base class), and
    // the paragraph put over the text keeping its tab stops, with undo of the text.
    virtual platform::Ref<VLDParagraph> graphicParagraph();
    virtual void setRespectingTabsGraphicParagraph(const platform::Ref<const VLDParagraph>&) {}
    // The tab set of the text the graphic edits, kept by the text so that the stops selected in it
    // persist; null in the base class. Setting one rewrites the text's tab stops with undo.
    virtual platform::Ref<VLDTabs> graphicTabs();
    virtual void setGraphicTabs(const platform::Ref<const VLDTabs>&) {}
    // The inset of the text from its frame; nothing for graphics that keep none.
    virtual std::optional<double> lineFragmentPaddingNumber() const { return std::nullopt; }
    virtual void setLineFragmentPaddingWithNumber(double) {}
    // The tab stops of text being edited, shown above it.
    virtual bool tabsOnScreen() const { return false; }
    virtual void setTabsOnScreen(bool) {}
    virtual void drawTabs(platform::GraphicsContext&) const {}

protected:
    VLDGraphicText() = default;
    ~VLDGraphicText() = default;

private:
    // This interface's graphic.
    const VLDGraphic& ownerGraphic() const;
};
