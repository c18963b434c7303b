#pragma once

#include "text/VLDTextArea.h"

#include "foundation/VLDTimeFormat.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class LoadedTextHooks;

// A text graphic whose text the program writes: a prefix, a core and a suffix supplied by the kind of
// stamp, put into the box whenever the stamp is refreshed. Stamps observe nothing: the drawing view (and
// any print or export) refreshes them just before it draws, on the main thread, so they follow the
// document without bookkeeping. A refresh changes no undo history and marks nothing edited.
class VLDLoadedText : public VLDTextArea {
public:
    static constexpr std::string_view kClassName = "VLDLoadedText";
    // The width a generated text is laid out at, so it never wraps.
    static constexpr double kUnwrappedLoadWidth = 1'000'000;

    VLDLoadedText() = default;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    bool hasContent(std::int32_t kind) const override;
    std::int32_t primaryContentMetric() const override;
    // A stamp offers no hatch, flow, links, paragraph settings or typing in place; its box follows only
    // its generated text.
    bool acceptsHatch() const override { return false; }
    bool acceptsFlowAround() const override { return false; }
    bool acceptsTextLink() const override { return false; }
    bool acceptsParagraph() const override { return false; }
    bool isGraphicEditable() const override { return false; }
    void fitTextBox() override {}

    // The stamp's own time format; null means the document's is used.
    const platform::Ref<VLDTimeFormat>& vldTimeFormat() const { return ownTimeFormat; }
    void setVLDTimeFormat(platform::Ref<VLDTimeFormat> format) { ownTimeFormat = std::move(format); }

    // The pieces of the text. A missing core or suffix is left out; a missing prefix leaves no text.
    static const std::string& nothingString();
    virtual std::optional<std::string> prefixLoadedText();
    virtual std::optional<std::string> coreLoadedText();
    virtual std::optional<std::string> suffixLoadedText();
    std::optional<std::string> theLoadedText();

    // Puts the generated text into the box. An unchanged text changes and redisplays nothing; a replaced
    // text takes the attributes of the old first character and the box grows or shrinks to it from its
    // top-left corner; an empty stamp takes the text style for new text and keeps its box.
    void loadText();
    virtual void reloadText() { loadText(); }
    // Whether a selected stamp still follows the document.
    virtual bool reloadWhenSelected() const { return false; }
    // The refresh every drawing of the stamp is preceded by.
    void reloadBeforeDrawing();
    // Refreshes graphic when it is a stamp, or the stamps among its members, before it is drawn.
    static void reloadLoadedTextsIn(VLDGraphic& graphic);
    static void reloadLoadedTexts(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    platform::PlistValue propertyListRepresentation() const override;
    // A "TimeFormat" that is no dictionary is ignored.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The installed document hooks, when the stamp belongs to a document.
    LoadedTextHooks* documentHooks() const;
    void copyLoadedTextValues(VLDLoadedText& copied) const;
    // The size the text needs on lines of their own, never wrapped.
    platform::Size unwrappedSize() const;

private:
    static std::span<const VLDStoredField<VLDLoadedText>> storedFields();
    platform::Ref<VLDTimeFormat> ownTimeFormat;
};

// Registers the stamp classes with the graphic factory; safe to call more than once.
void registerLoadedTextClasses();
