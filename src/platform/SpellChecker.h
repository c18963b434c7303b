#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string>
#include <string_view>

namespace platform {

// Checks the spelling of words against an installed dictionary. No grammar checker is offered: a grammar
// check finds nothing. Main thread only.
class SpellChecker : public Object {
public:
    ~SpellChecker() override;

    // The checker of the user's language (LANG, else American English, else any English dictionary found
    // in DICPATH or the system's dictionary folders); null when no dictionary is installed.
    static SpellChecker* sharedSpellChecker();
    // Tests put another in (null: none at all) and take the system's back with resetSharedSpellChecker.
    static void setSharedSpellChecker(Ref<SpellChecker> checker);
    static void resetSharedSpellChecker();
    // A checker over one dictionary; null when its files cannot be read.
    static Ref<SpellChecker> withDictionary(const std::string& affixPath, const std::string& dictionaryPath);

    // The first misspelt word of text at or after start; the range at kNotFound when there is none.
    // Words are runs of letters with inner apostrophes; words holding digits are not checked.
    Range checkSpellingOfString(std::u16string_view text, std::size_t start) const;
    bool isWordSpelledCorrectly(std::u16string_view word) const;

private:
    SpellChecker() = default;
    struct Dictionary;
    Dictionary* dictionary = nullptr;
};

} // namespace platform
