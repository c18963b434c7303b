/*
 * Checks spelling with Hunspell and keeps the words a user has learned or ignored. Text is split
 * into words by one shared walk; a word without digits is tried against the dictionary, then the
 * learned words, then the ignored words of its document. The shared checker is searched for on
 * first request, by language and then by folder. Learned words are read from a file when first
 * needed and written back whole after each change, while ignored words stay in memory under the
 * document's tag.
 */
#include "platform/SpellChecker.h"

#include "platform/AttributedString.h"
#include "platform/FileLocations.h"
#include "platform/SharedLibrary.h"
#include "platform/Utf16.h"

#include <glib.h>
#include <hunspell.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {

// Made by withDictionary once the handle exists, and owned by its SpellChecker, whose destructor
// gives the handle back. An empty encoding means that words go to the library as UTF-8.
struct SpellChecker::Dictionary {
    Hunhandle* handle = nullptr;
    // The dictionary's own character set, when it is not UTF-8.
    std::string encoding;
};

namespace {

// The spelling library's functions, from the library opened with the first dictionary.
struct HunspellFunctions {
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_spell) spell = nullptr;
    decltype(&Hunspell_suggest) suggest = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;

    bool resolve(const SharedLibrary& library) {
        return library.resolve(create, "Hunspell_create") && library.resolve(destroy, "Hunspell_destroy") &&
               library.resolve(encoding, "Hunspell_get_dic_encoding") &&
               library.resolve(spell, "Hunspell_spell") && library.resolve(suggest, "Hunspell_suggest") &&
               library.resolve(freeList, "Hunspell_free_list");
    }
};

// Null when the spelling library cannot be loaded.
const HunspellFunctions* hunspell() {
    return SharedLibrary::functionTable<HunspellFunctions>(VELONMAR_HUNSPELL_LIBRARY);
}

// Combining marks count as letters, so an e followed by a separate accent does not break a word in
// two.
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
            // Empty entries are passed over: "/a::/b" gives /a and /b. Without a further colon,
            // substr takes the whole rest and the next step ends the loop.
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
    // When neither sign occurs, find_first_of gives npos and the whole tag is kept.
    tag = tag.substr(0, tag.find_first_of(".@"));
    if (tag.size() < 2 || tag == "C" || tag == "POSIX")
        return std::nullopt;
    return tag;
}

// Language outranks folder: the user's language is tried in every folder before en_US is tried in
// any. A dictionary that fails to open does not end the search.
Ref<SpellChecker> findSystemChecker() {
    std::vector<std::string> wanted;
    if (const std::optional<std::string> language = userLanguage())
        wanted.push_back(*language);
    wanted.emplace_back("en_US");
    std::error_code error;
    for (const std::string& name : wanted)
        for (const std::filesystem::path& folder : dictionaryFolders()) {
            const std::filesystem::path dic = folder / (name + ".dic"), aff = folder / (name + ".aff");
            // With an error_code, exists answers false for a path that cannot be examined instead
            // of throwing.
            if (std::filesystem::exists(dic, error) && std::filesystem::exists(aff, error))
                if (Ref<SpellChecker> checker = SpellChecker::withDictionary(aff.string(), dic.string()))
                    return checker;
        }
    // The last resort is a dictionary whose name starts with "en", such as en_GB, in whatever
    // order the folder lists them. The affix file needs no test here, since withDictionary answers
    // null when it is absent.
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

// The flag is kept apart from the checker because null is a valid outcome: it records that no
// dictionary was found, or that null was set, and stops the folders from being searched on every
// request.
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
    // A handle can only have come from a loaded library, and its function table lasts for the
    // program's life, so hunspell() is not null here.
    if (dictionary && dictionary->handle)
        hunspell()->destroy(dictionary->handle);
    delete dictionary;
}

// The pointer is borrowed: the shared state holds the reference, and replacing or resetting the
// checker may end its life.
SpellChecker* SpellChecker::sharedSpellChecker() {
    Shared& state = shared();
    if (!state.chosen) {
        state.checker = findSystemChecker();
        state.chosen = true;
    }
    return state.checker.get();
}

// Null is accepted too and means no spell checking, because marking the choice as made prevents a
// search.
void SpellChecker::setSharedSpellChecker(Ref<SpellChecker> checker) {
    shared().checker = std::move(checker);
    shared().chosen = true;
}

// Clears the choice as well as the checker, so the next request searches again and sees a changed
// LANG or DICPATH.
void SpellChecker::resetSharedSpellChecker() {
    shared() = Shared{};
}

Ref<SpellChecker> SpellChecker::withDictionary(const std::string& affixPath,
                                               const std::string& dictionaryPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(affixPath, error) ||
        !std::filesystem::is_regular_file(dictionaryPath, error))
        return nullptr;
    const HunspellFunctions* library = hunspell();
    if (!library)
        return nullptr;
    Hunhandle* handle = library->create(affixPath.c_str(), dictionaryPath.c_str());
    if (!handle)
        return nullptr;
    Ref<SpellChecker> checker = Ref<SpellChecker>::adopt(new SpellChecker());
    checker->dictionary = new Dictionary{handle, {}};
    // The comparison gives 0 for "utf-8" in any case, and the encoding then stays empty. Only
    // another character set is stored, which turns on the conversion in isWordSpelledCorrectly and
    // turns off guesses.
    if (const char* encoding = library->encoding(handle); encoding && g_ascii_strcasecmp(encoding, "UTF-8"))
        checker->dictionary->encoding = encoding;
    return checker;
}

// True means that there is nothing to mark, which also covers an empty word.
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
    // The learned words come second, so their file is not read until the dictionary rejects a
    // word. They are compared with the UTF-16 original, not the converted bytes, and must match
    // exactly, case included.
    return hunspell()->spell(dictionary->handle, bytes.c_str()) != 0 || hasLearnedWord(word);
}

namespace {

// Calls take(start, length, holdsDigits) for each word of text from start on until it answers true;
// answers where the last word taken ends, or kNotFound when none stopped the walk.
template <typename Take> std::size_t forEachWord(std::u16string_view text, std::size_t start, Take take) {
    // A start inside a word makes the rest of that word count as a word of its own, so callers
    // should start at a word boundary.
    std::size_t i = start;
    const auto letterAt = [&text](std::size_t at, std::size_t* width) {
        return codePointAt(text, at, width);
    };
    while (i < text.size()) {
        // The next word: letters, with apostrophes only between letters.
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
                // Only the apostrophe is stepped over; width now belongs to the letter peeked at,
                // which the next round reads itself. So "don't" is one word of five units, the
                // apostrophe closing "dogs'" is left out, and "5'6" gives two words because a
                // digit does not join.
                i += 1;
            } else {
                break;
            }
        }
        if (take(wordStart, i - wordStart, digits))
            return i;
    }
    return kNotFound;
}

// Tags are counted up and never handed out again, so a closed document's tag cannot pick up
// another's words. The first one is 1, which leaves 0 to mean no document.
struct SpellDocuments {
    std::int64_t lastTag = 0;
    std::map<std::int64_t, std::vector<std::u16string>> ignored;
};

SpellDocuments& spellDocuments() {
    static SpellDocuments documents;
    return documents;
}

bool isIgnored(std::int64_t tag, std::u16string_view word) {
    const SpellDocuments& documents = spellDocuments();
    // Looks up with find because operator[] would add an empty list for each tag asked about.
    const auto found = documents.ignored.find(tag);
    return found != documents.ignored.end() &&
           std::find(found->second.begin(), found->second.end(), word) != found->second.end();
}

// The flag is set even if reading fails, so a bad file is reported once and not for every word. An
// empty path stands for the default place.
struct LearnedWords {
    bool loaded = false;
    std::optional<std::filesystem::path> path;
    std::set<std::u16string> words;
};

LearnedWords& learned() {
    static LearnedWords state;
    return state;
}

void ensureLearnedLoaded() {
    if (learned().loaded)
        return;
    // Marked first: the reader asks for the path, not the words.
    learned().loaded = true;
    if (const std::optional<std::string> message = SpellChecker::loadPersonalWords())
        std::fputs((*message + "\n").c_str(), stderr);
}

// The file keeps one word per line, so a word holding a line break would come back as two. Line
// and paragraph separators and control characters are refused along with spaces.
bool holdsSpace(std::u16string_view word) {
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t width = 1;
        const char32_t c = codePointAt(word, i, &width);
        if (g_unichar_isspace(c) || c == 0x2028 || c == 0x2029 || c == 0x85 || c < 0x20)
            return true;
        i += width;
    }
    return false;
}

// Writes the whole set to a new file beside the old one and then renames it into place, so a
// failure on the way leaves the previous list as it was.
void savePersonalWords() {
    const std::filesystem::path path = SpellChecker::personalWordsPath();
    std::string error;
    if (!FileLocations::createFolder(path.parent_path(), &error)) {
        std::fputs(("The learned words could not be saved: " + error + "\n").c_str(), stderr);
        return;
    }
    std::string bytes;
    for (const std::u16string& word : learned().words)
        bytes += utf8FromUtf16(word) + "\n";
    const std::filesystem::path temporary = path.string() + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL needs the name to be free, which is why a leftover from an interrupted save is
    // unlinked first. Mode 0600 meets the demand of loadPersonalWords that nobody but the user can
    // write to the file.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0;
    for (std::size_t at = 0; written && at < bytes.size();) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped;
        // zero or an error ends it as a failure.
        const ssize_t put = ::write(fd, bytes.data() + at, bytes.size() - at);
        written = put > 0;
        at += written ? static_cast<std::size_t>(put) : 0;
    }
    if (fd >= 0)
        written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        std::fputs("The learned words could not be saved.\n", stderr);
    }
}

} // namespace

Range SpellChecker::checkSpellingOfString(std::u16string_view text, std::size_t start) const {
    return checkSpellingOfString(text, start, 0, nullptr);
}

// The count takes in the misspelled word and those before it, from start on. If the dictionary
// knows "one" but not "teh", the text "one teh two" gives the range (4, 3) and a count of 2; a
// text without mistakes gives kNotFound and all its words.
Range SpellChecker::checkSpellingOfString(std::u16string_view text, std::size_t start, std::int64_t tag,
                                          std::int64_t* wordCount) const {
    std::int64_t count = 0;
    Range found = makeRange(kNotFound, 0);
    forEachWord(text, start, [&](std::size_t at, std::size_t length, bool digits) {
        ++count;
        const std::u16string_view word = text.substr(at, length);
        // Words holding digits, such as "4x4", are counted but not judged.
        if (digits || isWordSpelledCorrectly(word) || (tag != 0 && isIgnored(tag, word)))
            return false;
        found = makeRange(at, length);
        return true;
    });
    if (wordCount)
        *wordCount = count;
    return found;
}

std::vector<std::u16string> SpellChecker::guessesForWord(std::u16string_view word) const {
    std::vector<std::u16string> guesses;
    // Suggestions come back in the dictionary's own character set and are read as UTF-8 below, so
    // dictionaries in another set offer none.
    if (word.empty() || !dictionary->encoding.empty())
        return guesses;
    char** list = nullptr;
    const int count = hunspell()->suggest(dictionary->handle, &list, utf8FromUtf16(word).c_str());
    for (int i = 0; i < count; ++i)
        guesses.push_back(utf16FromUtf8(list[i]));
    // The library allocated the list and its strings, so it must free them, after the guesses have
    // been copied out.
    if (list)
        hunspell()->freeList(dictionary->handle, &list, count);
    return guesses;
}

// Uses the same walk as the spelling check, so both agree on what a word is; numbers count as
// well, and "3 red cars" has three.
std::int64_t SpellChecker::countWordsInString(std::u16string_view text) {
    std::int64_t count = 0;
    forEachWord(text, 0, [&count](std::size_t, std::size_t, bool) {
        ++count;
        return false;
    });
    return count;
}

std::int64_t SpellChecker::uniqueSpellDocumentTag() {
    return ++spellDocuments().lastTag;
}

void SpellChecker::closeSpellDocumentWithTag(std::int64_t tag) {
    spellDocuments().ignored.erase(tag);
}

std::vector<std::u16string> SpellChecker::ignoredWordsInSpellDocumentWithTag(std::int64_t tag) {
    const SpellDocuments& documents = spellDocuments();
    const auto found = documents.ignored.find(tag);
    return found == documents.ignored.end() ? std::vector<std::u16string>() : found->second;
}

// Replaces the document's whole list and takes it as given; only ignoreWord leaves out empty words
// and duplicates.
void SpellChecker::setIgnoredWords(std::vector<std::u16string> words, std::int64_t tag) {
    spellDocuments().ignored[tag] = std::move(words);
}

void SpellChecker::ignoreWord(std::u16string_view word, std::int64_t tag) {
    if (!word.empty() && !isIgnored(tag, word))
        spellDocuments().ignored[tag].emplace_back(word);
}

bool SpellChecker::hasLearnedWord(std::u16string_view word) {
    ensureLearnedLoaded();
    return learned().words.count(std::u16string(word)) != 0;
}

void SpellChecker::learnWord(std::u16string_view word) {
    ensureLearnedLoaded();
    // These limits mirror loadPersonalWords, which skips the entire file over one line that breaks
    // them, so a word let in here must also pass there.
    if (word.empty() || word.size() > kMaxWordLength || holdsSpace(word) ||
        learned().words.size() >= kMaxLearnedWords)
        return;
    // A word already in the set gives false, and the file is not written again.
    if (learned().words.emplace(word).second)
        savePersonalWords();
}

void SpellChecker::unlearnWord(std::u16string_view word) {
    ensureLearnedLoaded();
    if (learned().words.erase(std::u16string(word)) != 0)
        savePersonalWords();
}

std::filesystem::path SpellChecker::personalWordsPath() {
    if (learned().path)
        return *learned().path;
    return FileLocations::applicationSupportFolder() / "Learned Words.txt";
}

// Drops the words in memory and the loaded flag with them, so the next lookup reads the file at
// the new path. Null goes back to the default place.
void SpellChecker::setPersonalWordsPath(std::optional<std::filesystem::path> path) {
    learned() = LearnedWords{};
    learned().path = std::move(path);
}

// Answers null on success and also when there is no file, the normal state before a first word is
// learned; otherwise a message for the user. Words are gathered in a local set and moved over at
// the end, so a refused file leaves the list empty, not half filled.
std::optional<std::string> SpellChecker::loadPersonalWords() {
    learned().loaded = true;
    learned().words.clear();
    const std::filesystem::path path = personalWordsPath();
    const std::string shown = path.string();
    struct stat status {};
    // Unlike stat, lstat describes a symbolic link itself, so a link fails the test for a regular
    // file below.
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)))
        return "The learned words file " + shown + " is not the user's own file; it was skipped.";
    // An upper bound for a valid list, checked before reading so that a huge file is not pulled
    // into memory: a UTF-16 unit needs no more than four bytes in UTF-8, and each word adds a line
    // feed.
    const std::size_t limit = kMaxLearnedWords * (kMaxWordLength * 4 + 1);
    if (static_cast<std::size_t>(status.st_size) > limit)
        return "The learned words file " + shown + " is too large; it was skipped.";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return "The learned words file " + shown + " could not be read; it was skipped.";
    if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr))
        return "The learned words file " + shown + " is not UTF-8 text; it was skipped.";
    std::set<std::u16string> words;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        // The last line may lack its line feed. For "cat\ndog" the ends are 3 and 7, and at then
        // becomes 8, past the size, which stops the loop.
        if (end == std::string::npos)
            end = bytes.size();
        const std::u16string word = utf16FromUtf8(std::string_view(bytes).substr(at, end - at));
        at = end + 1;
        if (word.empty())
            continue;
        // A carriage return counts as a space here, so a file with Windows line ends is refused.
        if (word.size() > kMaxWordLength || holdsSpace(word) || words.size() >= kMaxLearnedWords)
            return "The learned words file " + shown + " holds a line that is no word; it was skipped.";
        words.insert(word);
    }
    learned().words = std::move(words);
    return std::nullopt;
}

} // namespace platform
