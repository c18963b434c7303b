/*
 * Reads decimal and grouping separators, the measurement system and the interface language out of
 * the C library and environment variables into a plain value object, and keeps one such object for
 * the process. Both readers, from the environment and by name, start from default facts and
 * overwrite only what the system supplies. The shared object sits behind an atomic pointer and is
 * replaced whole, so a caller's snapshot stays unchanged while another is installed.
 */
#include "platform/Locale.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

#include <fmt/format.h>

namespace platform {
namespace {

// glibc's measurement field: 1 metric, 2 US customary.
constexpr int kUSMeasurement = 2;

// Null means nothing has been read or installed yet. The function-local static is built on first
// use, so callers don't depend on initialization order.
std::atomic<std::shared_ptr<const Locale>>& currentSlot() {
    static std::atomic<std::shared_ptr<const Locale>> slot;
    return slot;
}

// A locale object for some categories, freed on scope exit; null when the name is unknown.
class LocaleHandle {
public:
    // With a zero base a new object is made, and categories outside the mask take the C locale's
    // values.
    LocaleHandle(int mask, const char* name) : handle(newlocale(mask, name, static_cast<locale_t>(0))) {}
    ~LocaleHandle() {
        if (handle)
            freelocale(handle);
    }
    // A copy would free the same locale object twice.
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;
    locale_t get() const { return handle; }

private:
    locale_t handle;
};

// The strings returned here belong to the locale object, so the handle must outlive this call; the
// setters copy them. A null handle leaves the defaults in place.
void readNumeric(locale_t numeric, Locale* locale) {
    if (!numeric)
        return;
    const char* decimal = nl_langinfo_l(RADIXCHAR, numeric);
    if (decimal && *decimal)
        locale->setDecimalSeparator(decimal);
    const char* grouping = nl_langinfo_l(THOUSEP, numeric);
    locale->setGroupingSeparator(grouping ? grouping : "");
}

void readMeasurement(locale_t measurement, Locale* locale) {
    if (!measurement)
        return;
    const char* system = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, measurement);
    // The field's first byte is itself the number, not a digit character. Anything but the US
    // value counts as metric.
    locale->setUsesMetricSystem(!(system && *system == kUSMeasurement));
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the search moves on to the next one.
    return value && *value ? value : nullptr;
}

} // namespace

std::string Locale::languageFromLocaleName(std::string_view localeName) {
    // Without a separator the search gives npos and the whole name is kept: "pt-BR" gives "pt",
    // "fr" stays "fr".
    std::size_t end = localeName.find_first_of("_.@-");
    std::string language(localeName.substr(0, end));
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language.empty() || language == "c" || language == "posix")
        return "en";
    return language;
}

Locale Locale::fromEnvironment() {
    Locale locale;
    // Each category resolves its own variables ("" asks the C library to read the environment).
    LocaleHandle numeric(LC_NUMERIC_MASK, "");
    readNumeric(numeric.get(), &locale);
    LocaleHandle measurement(LC_MEASUREMENT_MASK, "");
    readMeasurement(measurement.get(), &locale);

    const char* messages = environment("LC_ALL");
    if (!messages)
        messages = environment("LC_MESSAGES");
    if (!messages)
        messages = environment("LANG");
    std::string language = languageFromLocaleName(messages ? messages : "");
    // LANGUAGE lists preferred languages, but the C library ignores it under the C locale.
    const char* preferred = environment("LANGUAGE");
    std::string_view messagesName = messages ? messages : "C";
    bool cLocale = messagesName == "C" || messagesName == "POSIX" || messagesName.substr(0, 2) == "C.";
    if (preferred && !cLocale) {
        std::string_view first(preferred);
        // Only the first choice of the list counts: "de:fr" gives "de".
        first = first.substr(0, first.find(':'));
        if (!first.empty())
            language = languageFromLocaleName(first);
    }
    locale.setLanguageCode(language);
    return locale;
}

bool Locale::named(std::string_view localeName, Locale* locale, Ref<const ErrorInfo>* error) {
    std::string name(localeName);
    // Both categories must load under this one name, and on failure the caller's object is
    // untouched.
    LocaleHandle handle(LC_NUMERIC_MASK | LC_MEASUREMENT_MASK, name.c_str());
    if (!handle.get())
        return setError(
            error, ErrorInfo::platform(PlatformErrorCode::invalidArgument, "The locale is not available.",
                                       fmt::format("No locale named \"{}\" is installed.", name)));
    Locale result;
    readNumeric(handle.get(), &result);
    readMeasurement(handle.get(), &result);
    result.setLanguageCode(languageFromLocaleName(name));
    if (locale)
        *locale = std::move(result);
    return true;
}

std::shared_ptr<const Locale> Locale::current() {
    std::shared_ptr<const Locale> locale = currentSlot().load();
    if (locale)
        return locale;
    // Two first callers may both read the environment; they read the same facts, and one store wins.
    auto fresh = std::make_shared<const Locale>(fromEnvironment());
    std::shared_ptr<const Locale> expected;
    // The store succeeds only while the slot is still null. Otherwise the exchange loads the
    // winner into expected, so facts installed meanwhile by setCurrent() are kept and returned.
    if (currentSlot().compare_exchange_strong(expected, fresh))
        return fresh;
    return expected;
}

void Locale::setCurrent(const Locale& locale) {
    currentSlot().store(std::make_shared<const Locale>(locale));
}

void Locale::resetCurrent() {
    currentSlot().store(nullptr);
}

} // namespace platform
