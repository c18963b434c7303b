/*
 * Keeps a short list of document paths in the user defaults and mirrors each added document into
 * the desktop's shared XBEL list. noteNewRecentDocument rebuilds the stored array with the new
 * path in front, then hands the file, its MIME type and the current time to addToDesktopList. That
 * step edits the XML as plain text: it finds a known entry by its file URI and moves its times, or
 * inserts a new element before the closing tag, then writes the whole text back. The stored list
 * is set first, so a failure on the desktop side does not affect it.
 */
#include "platform/RecentDocuments.h"

#include "platform/FileLocations.h"
#include "platform/UserDefaults.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view kRecentDocumentsKey = "RecentDocuments";
constexpr std::string_view kDesktopListName = "recently-used.xbel";
// A list larger than this is some other file: it is never read whole into memory, nor rewritten.
constexpr std::uintmax_t kMaxDesktopListBytes = std::uintmax_t(64) << 20;

// A file URI as the desktop list writes it: every byte outside the unreserved set and "/" escaped, which
// also keeps the URI free of what XML attributes must escape.
std::string fileURI(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 15]);
        }
    }
    return uri;
}

std::string isoTime(long long seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = {};
    // UTC, as the closing Z says: 0 seconds gives "1970-01-01T00:00:00Z". When the time cannot be
    // broken down, text keeps its zero fill and the result is an empty string.
    if (gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Works byte by byte, so UTF-8 sequences pass through unchanged. The MIME type needs it because it
// comes from the caller.
std::string xmlAttribute(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Pastes uri and when in unescaped, so both must already be free of characters XML reserves, as
// the results of fileURI and isoTime are. The element ends with a line break, which keeps the
// list's closing tag on a line of its own.
std::string bookmarkElement(const std::string& uri, const std::string& mimeType, const std::string& when) {
    return "  <bookmark href=\"" + uri + "\" added=\"" + when + "\" modified=\"" + when + "\" visited=\"" +
           when +
           "\">\n"
           "    <info>\n"
           "      <metadata owner=\"http://freedesktop.org\">\n"
           "        <mime:mime-type type=\"" +
           xmlAttribute(mimeType) +
           "\"/>\n"
           "        <bookmark:applications>\n"
           "          <bookmark:application name=\"Velonmar\" exec=\"&apos;velonmar %u&apos;\" modified=\"" +
           when +
           "\" count=\"1\"/>\n"
           "        </bookmark:applications>\n"
           "      </metadata>\n"
           "    </info>\n"
           "  </bookmark>\n";
}

constexpr std::string_view kEmptyDesktopList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

// Sets an attribute's value inside one opening tag; the tag keeps everything else.
void setAttributeInTag(std::string* text, std::size_t tagStart, std::size_t tagEnd, std::string_view name,
                       const std::string& value) {
    // The leading space makes the whole attribute name match, not the tail of a longer one.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = text->find(key, tagStart);
    // A match past the tag's end belongs to some later element; a tag without the attribute is
    // left unchanged.
    if (at == std::string::npos || at > tagEnd)
        return;
    const std::size_t valueStart = at + key.size();
    const std::size_t valueEnd = text->find('"', valueStart);
    if (valueEnd == std::string::npos || valueEnd > tagEnd)
        return;
    text->replace(valueStart, valueEnd - valueStart, value);
}

bool writeWhole(const std::filesystem::path& listFile, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(listFile.parent_path(), ignored);
    // The process id keeps two running programs from writing the same temporary file, and staying
    // in the list's own folder lets the rename below replace the list in one step.
    const std::filesystem::path part = listFile.string() + ".velonmar-" + std::to_string(::getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    // The block above has closed the stream by now, so the renamed file holds all that was
    // written.
    std::filesystem::rename(part, listFile, ignored);
    if (ignored) {
        std::filesystem::remove(part, ignored);
        return false;
    }
    return true;
}

} // namespace

// Holds a reference, so the defaults must outlive this object.
RecentDocuments::RecentDocuments(UserDefaults& defaults) : defaults(defaults) {}

RecentDocuments& RecentDocuments::shared() {
    static RecentDocuments recent(UserDefaults::standardUserDefaults());
    return recent;
}

void RecentDocuments::noteNewRecentDocument(const std::filesystem::path& file, const std::string& mimeType) {
    if (file.empty())
        return;
    // Normalised by text alone, without touching the disk, so that "/a/./b/../c.txt" and
    // "/a/c.txt" count as one document.
    const std::string path = file.lexically_normal().string();
    PlistArray list{PlistValue::string(path)};
    // Skips an older entry of the same path and anything that is not a string. With ten paths
    // stored and an eleventh added, the new one and the first nine are kept and the oldest drops
    // out.
    for (const PlistValue& kept : defaults.arrayForKey(kRecentDocumentsKey))
        if (const std::string* text = kept.asString(); text && *text != path && list.size() < kMaxDocuments)
            list.push_back(kept);
    defaults.setObject(PlistValue::array(std::move(list)), kRecentDocumentsKey);
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    addToDesktopList(FileLocations::dataHomeFolder() / kDesktopListName, file, mimeType, now);
}

// Filters without writing back: a file that is missing now stays stored and shows up again once it
// exists, for instance when its volume is mounted.
std::vector<std::filesystem::path> RecentDocuments::recentDocumentURLs() const {
    std::vector<std::filesystem::path> files;
    for (const PlistValue& kept : defaults.arrayForKey(kRecentDocumentsKey)) {
        std::error_code ignored;
        if (const std::string* text = kept.asString();
            text && !text->empty() && std::filesystem::exists(*text, ignored) && files.size() < kMaxDocuments)
            files.emplace_back(*text);
    }
    return files;
}

// Clears the stored list alone; entries already told to the desktop stay there.
void RecentDocuments::clearRecentDocuments() {
    defaults.removeObjectForKey(kRecentDocumentsKey);
}

bool RecentDocuments::addToDesktopList(const std::filesystem::path& listFile, const std::filesystem::path& file,
                                       const std::string& mimeType, long long nowSeconds) {
    std::string text;
    std::error_code failure;
    if (std::filesystem::exists(listFile, failure)) {
        // If the size cannot be read, the call reports failure and nothing is written.
        if (std::filesystem::file_size(listFile, failure) > kMaxDesktopListBytes || failure)
            return false;
        // A file that cannot be opened gives empty text, which fails the tag check below and so is
        // not overwritten.
        std::ifstream in(listFile, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        text = kEmptyDesktopList;
    }
    const std::size_t end = text.rfind("</xbel>");
    if (text.find("<xbel") == std::string::npos || end == std::string::npos)
        return false;
    const std::string uri = fileURI(file.lexically_normal());
    const std::string when = isoTime(nowSeconds);
    const std::size_t href = text.find("href=\"" + uri + "\"");
    if (href != std::string::npos) {
        // Known already: only its times move, whatever other programs wrote into it.
        const std::size_t tagStart = text.rfind("<bookmark", href);
        const std::size_t tagEnd = text.find('>', href);
        if (tagStart == std::string::npos || tagEnd == std::string::npos)
            return false;
        setAttributeInTag(&text, tagStart, tagEnd, "modified", when);
        // The first replacement may have changed the tag's length, so its end is looked up again.
        setAttributeInTag(&text, tagStart, text.find('>', href), "visited", when);
    } else {
        text.insert(end, bookmarkElement(uri, mimeType, when));
    }
    return writeWhole(listFile, text);
}

} // namespace platform
