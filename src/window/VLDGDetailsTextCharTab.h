#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>

class VLDGDetailsDrawer;
class VLDTextArea;
namespace platform {
class AttributedString;
class Font;
} // namespace platform

// The character sub-tab's pickers and family popup: three popups of the characters the inspected
// character's family offers (alphanumeric, other visible, control), each built once per family and kept,
// and a popup of families, those used in the text first. Choosing a character replaces the inspected one
// (or goes in at a caret); choosing a family changes the inspected character's font, undone by swapping
// the whole contents back. Codes are whole code points: characters beyond U+FFFF are kept as they are.
// Main thread only.
class VLDGDetailsTextCharTab {
public:
    enum Picker : std::size_t { kBasePicker = 0, kExtendedPicker = 1, kControlPicker = 2 };
    static constexpr std::size_t kPickerCount = 3;

    explicit VLDGDetailsTextCharTab(VLDGDetailsDrawer& drawer);

    // The character at index of a text as one code: a surrogate pair counts as one character.
    static char32_t characterAt(const std::u16string& string, std::size_t index);

    // Fills the family popup and the pickers for the character at index of text.
    void loadWithCharacter(VLDTextArea& text, std::size_t index);
    // An empty text: the four popups disabled, each holding only the placeholder.
    void disableForEmptyText();
    // The families: the favourites (font's family made the first) and the text's own, those first.
    void loadTextCharFontFamilyPopupWithFont(const platform::Font& font, VLDTextArea& text);
    // Every item of the popup enabled; the character and font are not consulted.
    static void enableFamilyMenuItemsForPopup(platform::PopUpButton& popup);
    void buildAllCharactersPopupWithChar(char32_t code, const platform::Font* font);

    platform::PopUpButton& picker(Picker which) const { return *pickers[which]; }
    platform::PopUpButton& textCharFontFamilyPopUpButton() const { return *familyPopup; }
    bool popupsEnabled() const { return enabled; }
    // Counts rebuilds of the pickers' items, so that the face refills them only when they changed.
    std::uint64_t pickerGeneration() const { return generation; }
    const std::string& lastFontFamilyForCharPopup() const { return lastFamily; }

    // The item at index of a picker: the heading does nothing.
    void textCharPopupAction(Picker which, std::size_t index);
    void textCharFontFamilyPopupAction(const std::string& family);
    // Puts contents in place of text's whole contents, registering the swap back.
    void callSwapText(VLDTextArea& text, const platform::Ref<const platform::AttributedString>& contents);

private:
    void selectStoredIndexes();
    // In each picker the last item tagged with code becomes its index (kept when none is).
    void findCharacterInPickers(char32_t code);

    VLDGDetailsDrawer& drawer;
    platform::Ref<platform::PopUpButton> pickers[kPickerCount] = {platform::make<platform::PopUpButton>(),
                                                                  platform::make<platform::PopUpButton>(),
                                                                  platform::make<platform::PopUpButton>()};
    platform::Ref<platform::PopUpButton> familyPopup = platform::make<platform::PopUpButton>();
    bool enabled = false;
    std::uint64_t generation = 0;
    std::string lastFamily;
    char32_t lastCharSelected = 0;
    std::size_t lastIndexes[kPickerCount] = {0, 0, 0};
};
