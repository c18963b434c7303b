/*
 * Checks that an equation's fields survive being written into PDF bytes and read back, and that
 * unsuitable bytes come back untouched. The writing tests send an equation from equationWithSource
 * and a small hand-made PDF through annotated, then pick the result apart with between and
 * lastLines. The reading tests hand bare field text to equationWithAnnotatedPDFData, which needs
 * no PDF around the fields. The remaining tests make the same trip with a drawn PDF and with the
 * property list of a PDF image, and parse colors from text.
 */
#include "images/LatexitEquation.h"
#include "images/VLDPDFImage.h"

#include "foundation/StoredRepairs.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/PdfDocumentContext.h"
#include "platform/PdfImageRep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using platform::AttributedString;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// A PDF with a cross-reference table at offset, its stream holding bytes of its own.
std::string tablePdf(const std::string& offset) {
    // The offset is pasted in as text, so a test can state a number that fits no integer type.
    return "%PDF-1.4\n1 0 obj\n<< /Length 5 >>\nstream\nabcde\nendstream\nendobj\nxref\n0 2\n"
           "0000000000 65535 f \ntrailer\n<< /Size 2 >>\nstartxref\n" +
           offset + "\n%%EOF\n";
}

// Title, color and PDF data are left for the test to set. Size 18 and baseline 2.5 are expected
// again, as stored and reread values, by StoredWithThePdfImageAndCopiedApart.
Ref<LatexitEquation> equationWithSource(const std::string& source, std::int32_t mode = 0) {
    Ref<LatexitEquation> equation = LatexitEquation::make();
    equation->setSourceText(platform::make<AttributedString>(source));
    equation->setPreamble(platform::make<AttributedString>("\\documentclass{article}"));
    equation->setMode(mode);
    equation->setPointSize(18);
    equation->setBaseline(2.5);
    return equation;
}

std::string annotated(const LatexitEquation& equation, const std::string& pdf) {
    const PlistData data = annotatePDFData(equation, pdf);
    return std::string(data.begin(), data.end());
}

// Looks at the first occurrence of open and the first close after it; "<missing>" keeps an absent
// field apart from an empty one.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t start = text.find(open);
    if (start == std::string::npos)
        return "<missing>";
    // Without a closing marker end is npos, the count becomes huge and substr stops at the end of
    // the text, so the failure message shows the whole rest.
    const std::size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end - start - open.size());
}

std::string sourceOf(const Ref<LatexitEquation>& equation) {
    return equation && equation->sourceText() ? equation->sourceText()->utf8String() : "<none>";
}

// The last three lines of a file ending without a line break.
std::string lastLines(const std::string& text) {
    // Steps back over three line breaks, starting one before the last hit so that the same break
    // is not found twice. For "a\nb\nc\nd" the hits are 5, 3 and 1, and the result is "b\nc\nd". A
    // break at the very end would count as one of the three.
    std::size_t at = text.size();
    for (int lines = 0; lines < 3 && at != std::string::npos && at > 0; ++lines)
        at = text.rfind('\n', at - 1);
    // With fewer than three breaks rfind gives npos, and the whole text is returned.
    return text.substr(at == std::string::npos ? 0 : at + 1);
}

} // namespace

// Backslash, braces and dollar signs become marker words, while parentheses get a PDF backslash
// escape. The written column is the raw field; reading the result must undo both kinds of escape.
TEST(LatexitEquationTest, SourceIsWrittenEscapedAndReadsBackEqual) {
    struct Case {
        const char* source;
        const char* written; // between "/Subject (ESannot" and "ESannotend)"
    } const cases[] = {
        {"x^2 + y^2 = z^2", "x^2 + y^2 = z^2"},
        {"\\frac{a}{b}", "ESslashfracESleftbrackaESrightbrackESleftbrackbESrightbrack"},
        {"$x$ costs 5$", "ESdollarxESdollar costs 5ESdollar"},
        // An unbalanced parenthesis would end the PDF string early.
        {"f(x) = (a", "f\\(x\\) = \\(a"},
        {"café", "caf\x8e"},
        // α has no byte in the field encoding; the percent-coded field keeps it.
        {"α + β", "? + ?"},
    };
    for (const Case& c : cases) {
        const std::string result = annotated(*equationWithSource(c.source), tablePdf("64"));
        EXPECT_EQ(between(result, "/Subject (ESannot", "ESannotend)"), c.written) << c.source;
        // For "α + β" the Subject field holds just "? + ?", so this passes only if the reader
        // takes the source from the percent-coded field.
        EXPECT_EQ(sourceOf(LatexitEquation::equationWithAnnotatedPDFData(result)), c.source) << c.source;
    }
}

// The inputs are lone fields without header, objects or trailer. In the first, %5C is a backslash
// and %20 a space, which gives "a\b c" with no Subject field to fall back on.
TEST(LatexitEquationTest, ReadingFieldsByTheirRules) {
    struct Case {
        const char* name;
        std::string pdf;
        const char* source;
    } const cases[] = {
        {"escaped subject alone is percent-decoded", "/EscapedSubject (ESannoesa%5Cb%20cESannoesend)",
         "a\\b c"},
        {"a one-character source is dropped", "/Subject (ESannotxESannotend)", "<none>"},
        {"mode 1 wraps the source", "/Type (EEtype1EEtypeend)\n/Subject (ESannotx=1ESannotend)",
         "\\begin{eqnarray*}\nx=1\n\\end{eqnarray*}"},
        {"a field cut at the next opening marker",
         "/Subject (ESannotabESannotend) /Subject (ESannotcdESannotend)", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceOf(LatexitEquation::equationWithAnnotatedPDFData(c.pdf)), c.source) << c.name;

    // Three fields without a source still make an equation, so a missing Subject is no reason to
    // return null.
    const Ref<LatexitEquation> read = LatexitEquation::equationWithAnnotatedPDFData(
        "/Color (EEcol1 0 0 1EEcolend) /Title (EEtitleEEtitleend) /Magnification (EEmag24.5EEmagend)");
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->color()->redComponent(), 1);
    // The text names no background, so this reads the default. The sum accepts a 1 from either
    // component with the other at 0, whichever kind of color the default is.
    EXPECT_DOUBLE_EQ(read->backgroundColor()->whiteComponent() + read->backgroundColor()->redComponent(), 1);
    EXPECT_FALSE(read->title()) << "an empty title is not set";
    EXPECT_DOUBLE_EQ(read->pointSize(), 24.5);
}

// A file's size and baseline fields may say anything: the equation keeps what its stored form can write and
// read back.
TEST(LatexitEquationTest, SizeAndBaselineKeepTheirStoredRanges) {
    // Finite numbers out of range move to the nearest limit: size -1 gives 0 and 1e12 gives 1e4,
    // while a baseline keeps its sign. Numbers that are not finite, such as 1e999 or nan, give 0
    // instead of a limit.
    struct Case {
        const char* fields;
        double size;
        double baseline;
    } const cases[] = {
        {"/Magnification (EEmag-1EEmagend) /Baseline (EEbas-2.5EEbasend)", 0, -2.5},
        {"/Magnification (EEmag1e12EEmagend) /Baseline (EEbas1e12EEbasend)", 1e4,
         vld_stored::kMaxStoredCoordinate},
        {"/Magnification (EEmag1e999EEmagend) /Baseline (EEbasnanEEbasend)", 0, 0},
        {"/Magnification (EEmag12EEmagend) /Baseline (EEbas-1e12EEbasend)", 12,
         -vld_stored::kMaxStoredCoordinate},
    };
    for (const Case& c : cases) {
        const Ref<LatexitEquation> read = LatexitEquation::equationWithAnnotatedPDFData(c.fields);
        ASSERT_TRUE(read) << c.fields;
        EXPECT_DOUBLE_EQ(read->pointSize(), c.size) << c.fields;
        EXPECT_DOUBLE_EQ(read->baseline(), c.baseline) << c.fields;
        // Loading the stored form into a new equation and storing it again must change nothing. A
        // size or baseline beyond the stored range would be repaired while loading, and the two
        // lists would differ.
        const Ref<LatexitEquation> stored = LatexitEquation::make();
        stored->loadPropertyListRepresentation(read->propertyListRepresentation());
        EXPECT_EQ(stored->propertyListRepresentation(), read->propertyListRepresentation()) << c.fields;
    }
}

// A field counts when both its markers stand outside stream data. In the last case the opening
// marker comes before the stream and the closing one inside it, and the two must not be paired.
TEST(LatexitEquationTest, MarkersThatAreNoFieldsGiveNoEquation) {
    const std::string cases[] = {
        "%PDF-1.4\nno fields at all",
        // Stream data may hold any bytes, markers too.
        "1 0 obj\n<< >>\nstream\n/Subject (ESannotx^2ESannotend)\nendstream\n",
        "/Subject (ESannotx^2 and the file goes on without its closing marker",
        "/Subject (ESannotx^2 stream\nESannotend)\nendstream",
    };
    for (const std::string& pdf : cases)
        EXPECT_FALSE(LatexitEquation::equationWithAnnotatedPDFData(pdf)) << pdf;
}

TEST(LatexitEquationTest, AnnotationMovesTheFinalOffsetByItsLength) {
    struct Case {
        const char* name;
        std::string offset;
        bool changes;
    } const cases[] = {
        {"an ordinary offset", "1000", true},
        {"an offset past 32 bits", "5000000000", true},
        {"an offset past 64 bits", "99999999999999999999999", false},
    };
    // 5000000000 exceeds 4294967295, the largest 32-bit value, and must still be moved correctly.
    // The 23-digit offset cannot be held in 64 bits, so no new offset can be computed and the
    // bytes must come back unchanged.
    for (const Case& c : cases) {
        const std::string pdf = tablePdf(c.offset);
        const std::string result = annotated(*equationWithSource("x^2"), pdf);
        if (!c.changes) {
            EXPECT_EQ(result, pdf) << c.name;
            continue;
        }
        // The distance the table moved is the number of bytes put in before it. The leading line
        // break keeps the search from matching the end of "startxref".
        const std::uint64_t length = result.find("\nxref") - pdf.find("\nxref");
        // Without this lower bound, a result with nothing inserted would have length 0 and still
        // pass the offset check below.
        EXPECT_GT(length, 400u) << c.name;
        // With an offset of 1000 and 600 inserted bytes the file must end in 1600. The comparison
        // also requires that the result has no line break after %%EOF, although tablePdf ends in
        // one.
        EXPECT_EQ(lastLines(result),
                  "startxref\n" + std::to_string(std::stoull(c.offset) + length) + "\n%%EOF")
            << c.name;
        EXPECT_LT(result.find("/Subject (ESannot"), result.find("\nxref")) << c.name;
    }
}

TEST(LatexitEquationTest, FilesWithoutATableOrWithoutStartxref) {
    // The cross-reference data is an object of its own here, starting at byte 9 right after the
    // header line. The fields go in behind it, so the stated offset 9 stays true and must not be
    // moved.
    const std::string streamOnly = "%PDF-1.5\n1 0 obj\n<< /Type /XRef >>\nstream\nxyz\nendstream\n"
                                   "endobj\nstartxref\n9\n%%EOF\n";
    const std::string result = annotated(*equationWithSource("x^2"), streamOnly);
    EXPECT_EQ(lastLines(result), "startxref\n9\n%%EOF");
    EXPECT_LT(result.find("endobj\n"), result.find("/Subject (ESannot"));

    // A table alone is not enough: without a startxref there is no final offset to adjust, and the
    // file is returned as it came.
    const std::string noStart = "%PDF-1.4\nxref\n0 1\ntrailer\n<< >>\n";
    EXPECT_EQ(annotated(*equationWithSource("x^2"), noStart), noStart);
    // A "startxref" inside stream data is no end of file.
    const std::string hidden = "%PDF-1.4\nstream\nstartxref\n5\nendstream\n";
    EXPECT_EQ(annotated(*equationWithSource("x^2"), hidden), hidden);
    // Data that goes on past the trailer would be cut short there: it is left as it is.
    const std::string pastTheEnd[] = {
        "%PDF-1.4\nstartxref\n9\n%%EOF\n1 0 obj\nstream\nstartxref\n20\n%%EOF\n",
        "%PDF-1.4\nxref\n0 1\ntrailer\n<< >>\n/Note (startxref)\n9\n%%EOF\n",
        "%PDF-1.4\nxref\n0 1\ntrailer\n<< >>\nstartxref\n9\n%%EOF\n% a comment after the end\n",
    };
    for (const std::string& pdf : pastTheEnd)
        EXPECT_EQ(annotated(*equationWithSource("x^2"), pdf), pdf) << pdf;
}

// Uses a PDF drawn by the platform instead of hand-made text, so the annotated result can be
// opened again and checked by an outside tool.
TEST(LatexitEquationTest, AnnotatedPdfOpensAndPassesTheChecker) {
    const Ref<platform::PdfDocumentContext> context = platform::PdfDocumentContext::createForData();
    context->beginPage({40, 30});
    context->fillRect(platform::makeRect(5, 5, 10, 10), *platform::Color::deviceRGB(1, 0, 0, 1));
    context->endPage();
    // The context is closed before its data is taken, so the bytes include the end of the file
    // that the annotation has to find.
    context->close();
    const Ref<LatexitEquation> equation = equationWithSource("\\sqrt{x} (1 + y)");
    equation->setPDFData(std::make_shared<const PlistData>(context->data()));

    const std::shared_ptr<const PlistData> once = equation->annotatedPDFData();
    ASSERT_TRUE(once);
    // Compares pointers, not contents: the second call must hand back the same buffer.
    EXPECT_EQ(equation->annotatedPDFData(), once) << "annotating twice annotates once";
    const std::string text(once->begin(), once->end());
    // The first and last occurrence must be the same place, so the preamble was not written a
    // second time.
    EXPECT_EQ(text.find("/Preamble (ESannop"), text.rfind("/Preamble (ESannop"));
    EXPECT_TRUE(platform::PdfImageRep::imageRepWithData(once->data(), once->size()));
    EXPECT_EQ(sourceOf(LatexitEquation::equationWithAnnotatedPDFData(text)), "\\sqrt{x} (1 + y)");

    // The skip leaves the test here, after the checks that need no outside tool have run.
    if (std::system("qpdf --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no qpdf";
    // The process id keeps test processes running at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("equation-" + std::to_string(::getpid()) + ".pdf");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before qpdf reads it.
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    // The status is kept and compared after the removal, so a failed check leaves no file behind.
    // qpdf also exits with a nonzero status for mere warnings.
    const int status = std::system(("qpdf --check '" + file.string() + "' > /dev/null 2>&1").c_str());
    std::filesystem::remove(file);
    EXPECT_EQ(status, 0);
}

TEST(LatexitEquationTest, StoredWithThePdfImageAndCopiedApart) {
    const std::string pdf = tablePdf("64");
    // Image and equation share this one buffer, which is why the stored equation can leave its
    // pdfData out and take it from the image on reading.
    const auto bytes = std::make_shared<const PlistData>(pdf.begin(), pdf.end());
    const Ref<VLDPDFImage> image = VLDPDFImage::imageWithPDFData(bytes);
    Ref<LatexitEquation> equation = equationWithSource("a+b");
    equation->setPDFData(bytes);
    equation->setColor(platform::Color::calibratedRGB(0, 0.5, 1));
    equation->setTitle("sum");
    image->setLatexitEquation(equation);

    const PlistValue stored = image->propertyListRepresentation();
    const PlistValue& storedEquation = stored["LatexitEquation"];
    ASSERT_TRUE(storedEquation.isDictionary());
    EXPECT_TRUE(storedEquation["pdfData"].isNull()) << "the bytes are stored once, as the image data";
    EXPECT_EQ(storedEquation["pointSize"].stringValue(), "18");
    EXPECT_EQ(storedEquation["mode"].stringValue(), "0");
    // A pointer comparison: storing the image must leave out the bytes in the list alone, without
    // clearing them in the live equation.
    EXPECT_EQ(equation->pdfData(), bytes) << "the equation keeps its own data";

    const Ref<VLDPDFImage> read = platform::make<VLDPDFImage>();
    read->loadPropertyListRepresentation(stored);
    ASSERT_TRUE(read->latexitEquation());
    const LatexitEquation& back = *read->latexitEquation();
    EXPECT_EQ(sourceOf(read->latexitEquation()), "a+b");
    EXPECT_EQ(back.preamble()->utf8String(), "\\documentclass{article}");
    ASSERT_TRUE(back.pdfData());
    // Compares contents, since the reread image has built its own buffer from the list.
    EXPECT_EQ(*back.pdfData(), *bytes) << "an equation stored without PDF data takes the graphic's";
    EXPECT_DOUBLE_EQ(back.color()->blueComponent(), 1);
    EXPECT_EQ(back.title(), "sum");
    EXPECT_DOUBLE_EQ(back.baseline(), 2.5);

    // The Ref must outlive the raw pointer taken from it in the next line, as that pointer owns
    // nothing.
    const Ref<VLDGraphic> copied = image->copy();
    auto* copy = dynamic_cast<VLDPDFImage*>(copied.get());
    ASSERT_TRUE(copy && copy->latexitEquation());
    EXPECT_NE(copy->latexitEquation().get(), image->latexitEquation().get());
    // A copy that shared the equation would change the original's mode too, which the next line
    // would show as something other than 0.
    copy->latexitEquation()->setMode(LatexitEquation::kEqnarrayMode);
    EXPECT_EQ(image->latexitEquation()->mode(), 0);
}

// A color needs four numbers, with spaces, tabs or line breaks between them and in front. Three
// numbers, words or empty text give null, not a color with parts filled in.
TEST(LatexitEquationTest, ColorFromAnnotationText) {
    struct Case {
        const char* text;
        bool readable;
    } const cases[] = {
        {"0.1 0.2 0.3 1", true}, {"  1\t0 0\n0.5", true}, {"1 0", false},
        {"1 0 0", false},        {"a b c d", false},      {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(colorFromAnnotationText(c.text)), c.readable) << c.text;
    // Compared as float, so a component that went through single precision still counts as 0.4.
    EXPECT_FLOAT_EQ(static_cast<float>(colorFromAnnotationText("0.1 0.2 0.3 0.4")->alphaComponent()), 0.4f);
}
