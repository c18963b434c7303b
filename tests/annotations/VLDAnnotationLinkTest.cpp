// The link written in an annotation's text: where it starts and ends, and when it is a URL the host
// offers for opening.

#include "annotations/VLDAnnotation.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"

#include <gtest/gtest.h>

#include <string>

using platform::Ref;

namespace {

// The host gets an annotation but no outline, so graphicURL has only the text and the show setting
// to go by in these tests.
Ref<VLDBezier> annotatedPath(std::string_view words, std::int32_t show = VLDAnnotation::kShowShow) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(words));
    annotation->setAnnotationShow(show);
    path->setAnnotation(annotation);
    return path;
}

} // namespace

TEST(VLDAnnotationLink, TheLinkRunsFromTheSchemeToTheFirstStop) {
    struct Case {
        std::string_view text;
        std::string_view link; // empty: none
    };
    // A space or "<" after the colon ends a link, yet the space inside "Go to:" stays part of it.
    // The case of the scheme does not matter, as MAILTO shows.
    const Case cases[] = {
        {"see file:///a/b c", "file:///a/b"},
        {"see https:/x/y", "https:/x/y"},
        {"abc http:x", ""},
        {"Go to: place", "Go to:"},
        {"mail MAILTO:a@b.c<x", "MAILTO:a@b.c"},
        {"no colon here", ""},
        {"x:", ""},
        {"plain: words", ""},
    };
    for (const Case& c : cases) {
        // The range counts UTF-16 units while substr below counts bytes; the two agree only
        // because every text here is ASCII.
        const platform::Range range = PathAnnotation::linkRangeInString(platform::utf16FromUtf8(c.text));
        // substr throws when the start lies past the end, so a missing link is turned into an
        // empty string first.
        const std::string found = range.location == platform::kNotFound
                                      ? std::string()
                                      : std::string(c.text.substr(range.location, range.length));
        EXPECT_EQ(found, c.link) << c.text;
    }
}

TEST(VLDAnnotationLink, OnlyAValidLinkOfAnAnnotationInUseIsTheHostsURL) {
    EXPECT_EQ(annotatedPath("see file:///a/b c")->graphicURL(), "file:///a/b");
    EXPECT_EQ(annotatedPath("visit http://example.org/x now")->graphicURL(), "http://example.org/x");
    const Ref<VLDBezier> goTo = annotatedPath("Go to: place");
    // A location of 0 proves that a link was found, so the missing URL on the next line comes from
    // the validity check.
    EXPECT_EQ(goTo->annotation()->annotateURLRange().location, 0u);
    EXPECT_EQ(goTo->graphicURL(), std::nullopt) << "a space inside is no URL";
    EXPECT_EQ(annotatedPath("http://example.org", VLDAnnotation::kShowHide)->graphicURL(), std::nullopt);
    EXPECT_EQ(platform::make<VLDBezier>()->graphicURL(), std::nullopt);
}
