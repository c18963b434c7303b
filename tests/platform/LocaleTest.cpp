/*
 * Checks how locale facts are derived from locale names and environment variables, and how a
 * current Locale is installed and dropped. The current Locale and the environment belong to the
 * whole process, so tests that change them put them back to a neutral state at the end.
 */
#include "platform/Locale.h"

#include <cstdlib>
#include <locale.h>

#include <gtest/gtest.h>

using namespace platform;

TEST(Locale, LanguageFromLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
    };
    // Territory, charset and modifier are cut off and the rest is lower-cased, so "EN_us" gives
    // "en". Names without a language fall back to English.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"fr_CH", "fr"}, {"sr@latin", "sr"}, {"EN_us", "en"},
        {"C", "en"},           {"POSIX", "en"}, {"C.UTF-8", "en"},  {"", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locale::languageFromLocaleName(c.name), c.language) << c.name;
}

TEST(Locale, TestsInstallTheirOwnFacts) {
    Locale german;
    german.setDecimalSeparator(",");
    german.setGroupingSeparator(".");
    german.setUsesMetricSystem(true);
    german.setLanguageCode("de");
    Locale::setCurrent(german);
    EXPECT_EQ(Locale::current()->decimalSeparator(), ",");
    EXPECT_EQ(Locale::current()->groupingSeparator(), ".");
    EXPECT_EQ(Locale::current()->languageCode(), "de");

    Locale us;
    us.setUsesMetricSystem(false);
    us.setGroupingSeparator("");
    Locale::setCurrent(us);
    EXPECT_FALSE(Locale::current()->usesMetricSystem());
    EXPECT_EQ(Locale::current()->groupingSeparator(), ",") << "an empty grouping separator groups with ','";
    // Drops the installed locale so that later tests do not inherit it.
    Locale::resetCurrent();
}

TEST(Locale, EnvironmentIsReadWithoutChangingTheProcessLocale) {
    // A null locale only queries. The result is copied because a later setlocale call may
    // overwrite the returned string.
    std::string before = setlocale(LC_ALL, nullptr);
    ::setenv("LC_ALL", "C", 1);
    // Has to follow setenv, so that current() reads the changed environment.
    Locale::resetCurrent();
    std::shared_ptr<const Locale> facts = Locale::current();
    EXPECT_EQ(facts->decimalSeparator(), ".");
    EXPECT_EQ(facts->groupingSeparator(), ",");
    EXPECT_EQ(facts->languageCode(), "en");
    EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
    ::unsetenv("LC_ALL");
    Locale::resetCurrent();
}

TEST(Locale, InterfaceLanguageFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. The first entry of LANGUAGE overrides
    // them, except under the C locale: "nl:de" gives "nl" with en_GB but "en" with C.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, "de"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, "fr"},
        {"it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, "it"},
        {nullptr, nullptr, "en_GB.UTF-8", "nl:de", "nl"},
        {nullptr, nullptr, "C", "nl:de", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    // A null value must unset the variable, or a value from the previous row would leak into this
    // one.
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        set("LANGUAGE", c.language);
        EXPECT_EQ(Locale::fromEnvironment().languageCode(), c.expected) << c.expected;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        ::unsetenv(name);
}

TEST(Locale, NamedLocales) {
    Locale c;
    ASSERT_TRUE(Locale::named("C", &c, nullptr));
    EXPECT_EQ(c.decimalSeparator(), ".");
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(Locale::named("xx_NOWHERE.UTF-8", &c, &error));
    ASSERT_TRUE(error);
    // The failure reason has to name the locale that was asked for.
    EXPECT_NE(error->failureReason().find("xx_NOWHERE"), std::string::npos);
}
