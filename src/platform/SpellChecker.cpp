#include "platform/SpellChecker.h"

#include "platform/AttributedString.h"
#include "platform/Utf16.h"

#include <glib.h>
#include <hunspell.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

struct SpellChecker::Dictionary {
    Hunhandle* handle = nullptr;
    // The dictionary's own character set, when it is not UTF-8.
    std::string encoding;
};

namespace {

bool isWordLetter(char32_t c) {
    return g_unichar_isalpha(c) || g_unichar_ismark(c);
}

bool isApostrophe(char16_t c) {
    return c == u'\'' || c == u'\u2019';
}

// The folders dictionaries are looked for in, DICPATH's first.
std::vector<std::filesystem::path> dictionaryFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* dicPath = std::getenv("DICPATH")) {
        std::string_view rest(dicPath);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (colon != 0)
                folders.emplace_back(std::string(rest.substr(0, colon)));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* folder : {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"})
        folders.emplace_back(folder);
    return folders;
}

// The language tag of LANG ("de_CH" of "de_CH.UTF-8"), if it names one.
std::optional<std::string> userLanguage() {
    const char* lang = std::getenv("LANG");
    if (!lang)
        return std::nullopt;
    std::string tag(lang);
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag.size() < 2 || tag == "C" || tag == "POSIX")
        return std::nullopt;
    return tag;
}

Ref<SpellChecker> findSystemChecker() {
    std::vector<std::string> wanted;
    if (const std::optional<std::string> language = userLanguage())
        wanted.push_back(*language);
    wanted.emplace_back("en_US");
    std::error_code error;
    for (const std::string& name : wanted)
        for (const std::filesystem::path& folder : dictionaryFolders()) {
            const std::filesystem::path dic = folder / (name + ".dic"), aff = folder / (name + ".aff");
            if (std::filesystem::exists(dic, error) && std::filesystem::exists(aff, error))
                if (Ref<SpellChecker> checker = SpellChecker::withDictionary(aff.string(), dic.string()))
                    return checker;
        }
    for (const std::filesystem::path& folder : dictionaryFolders()) {
        if (!std::filesystem::is_directory(folder, error))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::filesystem::path dic = entry.path();
            if (dic.extension() != ".dic" || dic.stem().string().rfind("en", 0) != 0)
                continue;
            std::filesystem::path aff = dic;
            aff.replace_extension(".aff");
            if (Ref<SpellChecker> checker = SpellChecker::withDictionary(aff.string(), dic.string()))
                return checker;
        }
    }
    return nullptr;
}

struct Shared {
    bool chosen = false;
    Ref<SpellChecker> checker;
};

Shared& shared() {
    static Shared state;
    return state;
}

} // namespace

SpellChecker::~SpellChecker() {
    if (dictionary && dictionary->handle)
        Hunspell_destroy(dictionary->handle);
    delete dictionary;
}

SpellChecker* SpellChecker::sharedSpellChecker() {
    Shared& state = shared();
    if (!state.chosen) {
        state.checker = findSystemChecker();
        state.chosen = true;
    }
    return state.checker.get();
}

void SpellChecker::setSharedSpellChecker(Ref<SpellChecker> checker) {
    shared().checker = std::move(checker);
    shared().chosen = true;
}

void SpellChecker::resetSharedSpellChecker() {
    shared() = Shared{};
}

Ref<SpellChecker> SpellChecker::withDictionary(const std::string& affixPath,
                                               const std::string& dictionaryPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(affixPath, error) ||
        !std::filesystem::is_regular_file(dictionaryPath, error))
        return nullptr;
    Hunhandle* handle = Hunspell_create(affixPath.c_str(), dictionaryPath.c_str());
    if (!handle)
        return nullptr;
    Ref<SpellChecker> checker = Ref<SpellChecker>::adopt(new SpellChecker());
    checker->dictionary = new Dictionary{handle, {}};
    if (const char* encoding = Hunspell_get_dic_encoding(handle);
        encoding && g_ascii_strcasecmp(encoding, "UTF-8"))
        checker->dictionary->encoding = encoding;
    return checker;
}

bool SpellChecker::isWordSpelledCorrectly(std::u16string_view word) const {
    if (word.empty())
        return true;
    std::string bytes = utf8FromUtf16(word);
    if (!dictionary->encoding.empty()) {
        gsize written = 0;
        gchar* converted = g_convert(bytes.data(), static_cast<gssize>(bytes.size()),
                                     dictionary->encoding.c_str(), "UTF-8", nullptr, &written, nullptr);
        // A word the dictionary's character set cannot hold is none of its words, and none it can judge.
        if (!converted)
            return true;
        bytes.assign(converted, written);
        g_free(converted);
    }
    return Hunspell_spell(dictionary->handle, bytes.c_str()) != 0;
}

Range SpellChecker::checkSpellingOfString(std::u16string_view text, std::size_t start) const {
    std::size_t i = start;
    while (i < text.size()) {
        // The next word: letters, with apostrophes only between letters.
        const auto letterAt = [&text](std::size_t at, std::size_t* width) {
            return codePointAt(text, at, width);
        };
        std::size_t width = 1;
        const char32_t first = letterAt(i, &width);
        if (!isWordLetter(first) && !g_unichar_isdigit(first)) {
            i += width;
            continue;
        }
        const std::size_t wordStart = i;
        bool digits = false;
        while (i < text.size()) {
            const char32_t c = letterAt(i, &width);
            if (isWordLetter(c) || g_unichar_isdigit(c)) {
                digits = digits || g_unichar_isdigit(c);
                i += width;
            } else if (isApostrophe(text[i]) && i + 1 < text.size() &&
                       isWordLetter(letterAt(i + 1, &width))) {
                i += 1;
            } else {
                break;
            }
        }
        const std::u16string_view word = text.substr(wordStart, i - wordStart);
        if (!digits && !isWordSpelledCorrectly(word))
            return makeRange(wordStart, word.size());
    }
    return makeRange(kNotFound, 0);
}

} // namespace platform
