#include "platform/FastNumberPrinting.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What the C library prints; outside a FastNumberPrinting the program's snprintf is the library's.
std::string libraryText(double value, int precision) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    return text;
}

std::string fastText(double value, int precision, char decimalPoint = '.') {
    char text[kFixedPointTextCapacity];
    return std::string(text, fixedPointText(value, precision, decimalPoint, text));
}

} // namespace

TEST(FastNumberPrinting, PrintsWhatTheLibraryPrintsAtTiesCarriesAndSigns) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    for (const Case& c : {
             Case{0.5, 0, "0"}, // a tie to the even whole number
             Case{1.5, 0, "2"},
             Case{2.5, 0, "2"},
             Case{0.0078125, 6, "0.007812"}, // a tie at the last digit, kept even
             Case{0.5078125, 6, "0.507812"},
             Case{0.0234375, 6, "0.023438"}, // a tie rounded up to even
             Case{0.9999996, 6, "1.000000"}, // carries into the whole number
             Case{-9.9999999, 6, "-10.000000"},
             Case{-0.0000001, 6, "-0.000000"}, // the sign of a negative value printed as zero
             Case{-0.0, 24, "-0.000000000000000000000000"},
             Case{0.0, 18, "0.000000000000000000"},
             Case{123.456, 6, "123.456000"},
             Case{0.05, 18, "0.050000000000000003"},
             Case{1e-17, 22, "0.0000000000000000100000"},
             Case{9007199254740991.0, 2, "9007199254740991.00"},
             Case{4503599627370495.5, 0, "4503599627370496"},
         }) {
        EXPECT_EQ(fastText(c.value, c.precision), c.text) << c.value << " at " << c.precision;
        EXPECT_EQ(libraryText(c.value, c.precision), c.text) << "the case itself";
    }
    EXPECT_EQ(fastText(-12.25, 3, ','), "-12,250");
}

TEST(FastNumberPrinting, LeavesToTheLibraryWhatItDoesNotTake) {
    struct Case {
        double value;
        int precision;
    };
    for (const Case& c : {Case{INFINITY, 6}, Case{NAN, 6}, Case{9007199254740992.0, 6}, Case{1e300, 6},
                          Case{5e-324, 6}, Case{1e-30, 6}, Case{0.5, 23}, Case{0.5, -1}, Case{0.0, 41}})
        EXPECT_EQ(fastText(c.value, c.precision), "") << c.value << " at " << c.precision;
}

// Every magnitude Cairo prints, at every precision taken, against the library.
TEST(FastNumberPrinting, MatchesTheLibraryOnRandomValues) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> spread(-1000, 1000);
    std::uniform_int_distribution<int> precisions(0, 22);
    std::uniform_int_distribution<int> exponents(-70, 50);
    int compared = 0;
    for (int i = 0; i < 100000; ++i) {
        const int precision = precisions(random);
        const double value = spread(random);
        // Values on a binary grid meet ties; scaled ones reach every shift.
        for (const double each :
             {value, std::round(value * 128) / 128, std::ldexp(value, exponents(random))}) {
            const std::string fast = fastText(each, precision);
            if (fast.empty())
                continue;
            ASSERT_EQ(fast, libraryText(each, precision)) << each << " at " << precision;
            ++compared;
        }
    }
    EXPECT_GT(compared, 250000);
}

// The formats taken print the same through the program's snprintf in the scope as outside it; others pass
// through, and a short buffer holds what fits while the full length is answered.
TEST(FastNumberPrinting, SnprintfInTheScopeKeepsTheLibrarysResultsAndLengths) {
    struct Call {
        const char* format;
        double value;
        std::size_t room;
    };
    const std::vector<Call> calls = {{"%f", 12.3456789, 64}, {"%.18f", 0.0123, 64}, {"%f", -2.5, 4},
                                     {"%f", 7, 1},           {"%f", 7, 0},          {"%g", 0.1, 64},
                                     {"%5.1f", 3.14159, 64}, {"%f", NAN, 64},       {"%.3f", 1e300, 400}};
    const auto print = [](const Call& call) {
        char text[400] = "untouched";
        const int length = std::snprintf(call.room ? text : nullptr, call.room, call.format, call.value);
        return std::to_string(length) + ":" + (call.room ? text : "");
    };
    for (const Call& call : calls) {
        const std::string library = print(call);
        FastNumberPrinting fast;
        EXPECT_EQ(print(call), library) << call.format << " " << call.value << " in " << call.room;
    }
    char text[64];
    FastNumberPrinting fast;
    EXPECT_EQ(std::snprintf(text, sizeof text, "%.*f", 24, 0.0), 26);
    EXPECT_STREQ(text, "0.000000000000000000000000");
}

namespace {

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PDF of paths at whole, fractional, small, zero and negative coordinates, as Cairo writes it.
std::string cairoDocument() {
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &bytes, 300.5, 200.25);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-01T00:00:00");
    cairo_t* cr = cairo_create(surface);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> spread(-50, 350);
    for (int i = 0; i < 200; ++i) {
        cairo_move_to(cr, spread(random), i % 3 == 0 ? 0.0 : spread(random));
        cairo_curve_to(cr, 0.0004 * i, spread(random), spread(random), 1e-7 * i, spread(random), -0.03 * i);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, i / 200.0, 0.05, 0.0, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.25 + i / 100.0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

} // namespace

TEST(FastNumberPrinting, CairoWritesTheSameDocumentByteForByte) {
    const std::string library = cairoDocument();
    FastNumberPrinting fast;
    const std::string printedFast = cairoDocument();
    EXPECT_GT(library.size(), 1000u);
    EXPECT_TRUE(printedFast == library) << "the documents differ";
}
