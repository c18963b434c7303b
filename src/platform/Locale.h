#pragma once

#include "platform/ErrorInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The locale facts that number display and unit defaults depend on. Read from the environment at launch
// without changing the process locale (stored numbers are always written with "."), and only read
// afterwards; tests install their own.
class Locale {
public:
    // The C locale's facts: "." and ",", metric, English.
    Locale() = default;

    // Facts from LC_ALL / LC_NUMERIC / LC_MEASUREMENT / LC_MESSAGES / LANGUAGE / LANG as the C library
    // resolves them; a locale that is not installed falls back to the C locale's facts.
    static Locale fromEnvironment();
    // Facts of a named locale such as "de_DE.UTF-8"; false when the C library does not know it.
    static bool named(std::string_view localeName, Locale* locale, Ref<const ErrorInfo>* error);

    // The process-wide facts: fromEnvironment() on first use, or what setCurrent() installed.
    static std::shared_ptr<const Locale> current();
    static void setCurrent(const Locale& locale);
    // Forget installed facts; the next current() reads the environment again.
    static void resetCurrent();

    const std::string& decimalSeparator() const { return decimal; }
    void setDecimalSeparator(std::string_view s) { decimal = s; }
    // Never empty: a locale without one (the C locale) groups with ",".
    const std::string& groupingSeparator() const { return grouping; }
    void setGroupingSeparator(std::string_view s) { grouping = s.empty() ? "," : std::string(s); }
    bool usesMetricSystem() const { return metric; }
    void setUsesMetricSystem(bool on) { metric = on; }
    // The interface language code: "en", "de", "fr" …
    const std::string& languageCode() const { return language; }
    void setLanguageCode(std::string_view code) { language = code; }

    // The language part of a locale name: "de_DE.UTF-8" gives "de"; "C", "POSIX" and "" give "en".
    static std::string languageFromLocaleName(std::string_view localeName);

private:
    std::string decimal = ".";
    std::string grouping = ",";
    bool metric = true;
    std::string language = "en";
};

} // namespace platform
