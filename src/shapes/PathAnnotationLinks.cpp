/*
 * Finds a link written in an annotation's text and turns it into a URL for the path that holds the
 * annotation. linkRangeInString works on the bare text, annotateURLRange feeds it the annotation's
 * text, and annotateURL lets the range through only when isValidLink accepts it. graphicURL asks
 * for that URL while the annotation is in use, and the drop test has the same condition. Finding
 * is looser than validating, so a range can exist where there is no URL.
 */
#include "shapes/PathAnnotation.h"

#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The link schemes, in the order they are tried.
constexpr std::array<std::u16string_view, 40> kLinkSchemes = {
    u"http",        u"https",        u"ftp",  u"telnet", u"tn3270",  u"file",    u"nntp",      u"prospero",
    u"gopher",      u"mailto",       u"news", u"wais",   u"z20.50s", u"z39.50r", u"cid",       u"mid",
    u"vemmi",       u"service",      u"imap", u"nfs",    u"acap",    u"rtsp",    u"tip",       u"pop",
    u"dav",         u"sip",          u"tel",  u"fax",    u"modem",   u"ldap",    u"soap.beep", u"soap.beeps",
    u"xmlrpc.beep", u"xmlrpc.beeps", u"urn",  u"go",     u"h323",    u"ipp",     u"afs",       u"mailserver"};

// Folds ASCII letters only; other characters come back unchanged, which is enough because the
// schemes are ASCII.
char16_t lowered(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool endsLink(char16_t c) {
    static constexpr std::u16string_view kStops = u"<>#{}|\\^~[]`";
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 ||
           c == 0xA0 || c == 0x2028 || c == 0x2029 || kStops.find(c) != std::u16string_view::npos;
}

// The last place before end where scheme occurs, whatever the case; npos when nowhere.
std::size_t lastOccurrence(std::u16string_view text, std::u16string_view scheme, std::size_t end) {
    // Without this test the unsigned subtraction below would wrap.
    if (scheme.size() > end)
        return std::u16string_view::npos;
    // Runs from end - scheme.size() down to 0, testing before it decrements, so at never wraps
    // inside the body. Only the text is lowered, so entries of kLinkSchemes must be lower case.
    for (std::size_t at = end - scheme.size() + 1; at-- > 0;) {
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = lowered(text[at + i]) == scheme[i];
        if (same)
            return at;
    }
    return std::u16string_view::npos;
}

// A scheme of a letter then letters, digits, "+", "-" or "."; after the colon only printable ASCII
// that a URL may hold unescaped.
bool isValidLink(std::u16string_view link) {
    const std::size_t colon = link.find(u':');
    if (colon == std::u16string_view::npos || colon == 0)
        return false;
    const auto isAlpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (!isAlpha(link[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i)
        if (!isAlpha(link[i]) && !isDigit(link[i]) && link[i] != u'+' && link[i] != u'-' && link[i] != u'.')
            return false;
    static constexpr std::u16string_view kAllowed = u"-._~:/?#[]@!$&'()*+,;=%";
    for (std::size_t i = colon + 1; i < link.size(); ++i) {
        const char16_t c = link[i];
        if (!isAlpha(c) && !isDigit(c) && kAllowed.find(c) == std::u16string_view::npos)
            return false;
    }
    return true;
}

} // namespace

platform::Range PathAnnotation::linkRangeInString(std::u16string_view text) {
    const platform::Range none = platform::makeRange(platform::kNotFound, 0);
    // Keeps text.size() - 2 below from wrapping.
    if (text.size() < 2)
        return none;
    // The colon needs two characters after it.
    const std::size_t colon = text.substr(0, text.size() - 2).find(u':');
    if (colon == std::u16string_view::npos)
        return none;
    std::size_t start = std::u16string_view::npos;
    for (std::u16string_view scheme : kLinkSchemes) {
        start = lastOccurrence(text, scheme, colon);
        if (start != std::u16string_view::npos)
            break;
    }
    if (start == std::u16string_view::npos)
        return none;
    std::size_t end = colon + 1;
    while (end < text.size() && !endsLink(text[end]))
        ++end;
    return platform::makeRange(start, end - start);
}

platform::Range PathAnnotation::annotateURLRange() const {
    const platform::Ref<const platform::AttributedString> text = annotateText();
    return text ? linkRangeInString(text->string()) : platform::makeRange(platform::kNotFound, 0);
}

std::optional<std::string> PathAnnotation::annotateURL() const {
    const platform::Range range = annotateURLRange();
    if (range.location == platform::kNotFound)
        return std::nullopt;
    const std::u16string_view link =
        std::u16string_view(annotateText()->string()).substr(range.location, range.length);
    if (!isValidLink(link))
        return std::nullopt;
    // Narrowing to char loses nothing, since isValidLink has admitted only ASCII.
    return std::string(link.begin(), link.end());
}

// No annotation, or one not in use, gives no URL even if its text holds a link.
std::optional<std::string> VLDBezier::graphicURL() const {
    const PathAnnotation* annotation = annotationValue.get();
    return annotation && annotation->annotationInUse() ? annotation->annotateURL() : std::nullopt;
}

bool PathAnnotation::dropForPathAtPoint(const VLDBezier& path, platform::Point point) const {
    return annotationInUse() && platform::pointInRect(point, annotationBoundsForPath(path));
}
