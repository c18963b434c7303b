#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The same, passing over the words ignored in the spell document tag; wordCount, when given, gets
    // the words looked at: up to and including the misspelt one, else to the end.
    Range checkSpellingOfString(std::u16string_view text, std::size_t start, std::int64_t tag,
                                std::int64_t* wordCount) const;
    // Learned words are spelled correctly.
    bool isWordSpelledCorrectly(std::u16string_view word) const;
    // The dictionary's suggestions for a word, best first.
    std::vector<std::u16string> guessesForWord(std::u16string_view word) const;

    // The words of text, cut as the check cuts them (digits included).
    static std::int64_t countWordsInString(std::u16string_view text);

    // Spell documents: each has its own list of ignored words, kept apart from the others'.
    static std::int64_t uniqueSpellDocumentTag();
    static void closeSpellDocumentWithTag(std::int64_t tag);
    static std::vector<std::u16string> ignoredWordsInSpellDocumentWithTag(std::int64_t tag);
    static void setIgnoredWords(std::vector<std::u16string> words, std::int64_t tag);
    static void ignoreWord(std::u16string_view word, std::int64_t tag);

    // The user's learned words, shared by every checker and kept in the personal word file, one word a
    // line in UTF-8, readable and writable by the user alone. Learning and unlearning save the file.
    static bool hasLearnedWord(std::u16string_view word);
    static void learnWord(std::u16string_view word);
    static void unlearnWord(std::u16string_view word);
    // "Learned Words.txt" in the application-support folder unless set (tests set their own).
    static std::filesystem::path personalWordsPath();
    static void setPersonalWordsPath(std::optional<std::filesystem::path> path);
    // Reads the file again. A file that is not ours alone or is broken (not UTF-8, a line too long or
    // holding white space, too many lines) is skipped whole: no words, and the message says why.
    static std::optional<std::string> loadPersonalWords();
    static constexpr std::size_t kMaxLearnedWords = 100000;
    static constexpr std::size_t kMaxWordLength = 100;

private:
    SpellChecker() = default;
    struct Dictionary;
    Dictionary* dictionary = nullptr;
};

} // namespace platform
