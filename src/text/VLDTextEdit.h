#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

class VLDRangeArray;

// One edit of a text: removed characters at location, added ones put in their place. Positions count
// UTF-16 code units, as the text does.
struct VLDTextEdit {
    std::size_t location = 0;
    std::size_t removed = 0;
    std::size_t added = 0;
};

// The one span in which two texts differ, found from both ends; nothing when they are equal.
std::optional<VLDTextEdit> textEditBetween(std::u16string_view before, std::u16string_view after);

// Letters, digits and inner apostrophes make words, as the spell checker cuts them.
bool isSpellingWordCharacter(char16_t c);

// A text's marks follow an edit of it: a mark after the edit moves with the text, one the edit reaches
// into goes, one that ends where the edit starts stays. A spelling mark the edit joined to more letters
// (typed right before or after it, or a space between deleted) goes too: its word is another now.
// after is the text after the edit.
void marksFollowTextEdit(VLDRangeArray& marks, const VLDTextEdit& edit, std::u16string_view after);
