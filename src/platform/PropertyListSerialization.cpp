#include "platform/PropertyListSerialization.h"

#include "platform/Utf8Check.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <plist/plist.h>

namespace platform {
namespace {

using Error = Ref<const ErrorInfo>;

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kBinaryTrailerSize = 32;
// Binary lists may share containers; expanded into a tree they could grow without bound ("a refers to b
// twice, b to c twice …"). Writers share only scalars, so the expansion stays near the reference count;
// allow that with headroom and refuse the rest.
constexpr std::uint64_t kMinExpansionBudget = 1u << 20;
// Dates are written as whole seconds from the reference date in 32 bits.
constexpr double kMaxDateSeconds = 2147483647.0;

Error readError(std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::propertyListRead, "The property list could not be read.",
                               reason);
}

Error writeError(std::string_view reason) {
    return ErrorInfo::platform(PlatformErrorCode::propertyListWrite,
                               "The property list could not be written.", reason);
}

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// --- checks before libplist sees the data ----------------------------------------------------------------

std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Walks a binary list's object graph without recursion: offsets and references in range, no cycles,
// nesting within kMaxDepth and a bounded tree expansion.
bool checkBinaryStructure(std::span<const std::uint8_t> data, Error* error) {
    const std::size_t size = data.size();
    if (size < kBinaryMagic.size() + kBinaryTrailerSize + 2)
        return setError(error, readError("The binary property list is truncated."));
    const std::uint8_t* trailer = data.data() + size - kBinaryTrailerSize;
    const std::size_t offsetSize = trailer[6];
    const std::size_t refSize = trailer[7];
    const std::uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const std::uint64_t topObject = readBigEndian(trailer + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    const std::uint64_t tableLimit = size - kBinaryTrailerSize;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
        return setError(error, readError("The binary property list has bad integer sizes."));
    if (objectCount == 0 || topObject >= objectCount || tableOffset < kBinaryMagic.size() + 1 ||
        tableOffset > tableLimit || objectCount > (tableLimit - tableOffset) / offsetSize)
        return setError(error, readError("The binary property list has a bad offset table."));

    std::vector<std::uint64_t> offsets(objectCount);
    for (std::uint64_t i = 0; i < objectCount; ++i) {
        offsets[i] = readBigEndian(data.data() + tableOffset + i * offsetSize, offsetSize);
        if (offsets[i] < kBinaryMagic.size() || offsets[i] >= tableOffset)
            return setError(error, readError("The binary property list has an object outside its data."));
    }

    // The length field of the object at `at`: its count and where its content starts.
    auto objectLength = [&](std::uint64_t at, std::uint64_t* count, std::uint64_t* content) -> bool {
        std::uint64_t n = data[at] & 0xF;
        ++at;
        if (n == 0xF) {
            if (at >= tableOffset || (data[at] >> 4) != 0x1 || (data[at] & 0xF) > 3)
                return false;
            const std::size_t width = std::size_t{1} << (data[at] & 0xF);
            ++at;
            if (width > tableOffset - at)
                return false;
            n = readBigEndian(data.data() + at, width);
            at += width;
        }
        *count = n;
        *content = at;
        return true;
    };
    // Dictionary keys must be strings without NUL characters or broken UTF-16: the library asserts on
    // keys whose text is shorter than their length.
    auto isPlainKey = [&](std::uint64_t object) -> bool {
        const std::uint64_t at = offsets[object];
        const int kind = data[at] >> 4;
        std::uint64_t count = 0, content = 0;
        if ((kind != 0x5 && kind != 0x6) || !objectLength(at, &count, &content))
            return false;
        const std::uint64_t unitSize = kind == 0x6 ? 2 : 1;
        if (count > (tableOffset - content) / unitSize)
            return false;
        bool highSurrogate = false;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t unit = readBigEndian(data.data() + content + i * unitSize, unitSize);
            const bool high = unitSize == 2 && unit >= 0xD800 && unit <= 0xDBFF;
            const bool low = unitSize == 2 && unit >= 0xDC00 && unit <= 0xDFFF;
            if (unit == 0 || (low && !highSurrogate) || (highSurrogate && !low))
                return false;
            highSurrogate = high;
        }
        return !highSurrogate;
    };

    // Children of a container object; false when its header or references run outside the data.
    std::uint64_t referenceCount = 0;
    auto children = [&](std::uint64_t object, std::vector<std::uint64_t>* out) -> bool {
        out->clear();
        std::uint64_t at = offsets[object];
        const std::uint8_t marker = data[at];
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return true;
        std::uint64_t count = 0;
        if (!objectLength(at, &count, &at))
            return false;
        const std::uint64_t refs = kind == 0xD ? 2 : 1;
        if (count > (tableOffset - at) / refSize / refs)
            return false;
        for (std::uint64_t i = 0; i < count * refs; ++i) {
            std::uint64_t child = readBigEndian(data.data() + at + i * refSize, refSize);
            if (child >= objectCount || (kind == 0xD && i < count && !isPlainKey(child)))
                return false;
            out->push_back(child);
        }
        referenceCount += count * refs;
        return true;
    };

    enum : std::uint8_t { unvisited, open, done };
    std::vector<std::uint8_t> state(objectCount, unvisited);
    std::vector<std::uint32_t> height(objectCount, 0);
    std::vector<std::uint64_t> expanded(objectCount, 0);
    struct Frame {
        std::uint64_t object;
        std::vector<std::uint64_t> children;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    auto push = [&](std::uint64_t object) -> bool {
        Frame frame{object, {}, 0};
        if (!children(object, &frame.children))
            return setError(error, readError("The binary property list has a malformed container."));
        state[object] = open;
        stack.push_back(std::move(frame));
        if (stack.size() > static_cast<std::size_t>(PropertyListSerialization::kMaxDepth))
            return setError(error, readError("The property list nests too deeply."));
        return true;
    };
    if (!push(topObject))
        return false;
    const std::uint64_t budget = std::max<std::uint64_t>(kMinExpansionBudget, 2 * (objectCount + size));
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.children.size()) {
            std::uint64_t child = frame.children[frame.next++];
            if (state[child] == open)
                return setError(error, readError("The binary property list contains itself."));
            if (state[child] == unvisited && !push(child))
                return false;
            continue;
        }
        std::uint32_t h = 0;
        std::uint64_t total = 1;
        for (std::uint64_t child : frame.children) {
            h = std::max(h, height[child] + 1);
            total = std::min(budget + 1, total + expanded[child]);
        }
        height[frame.object] = h;
        expanded[frame.object] = total;
        state[frame.object] = done;
        stack.pop_back();
        if (total > budget)
            return setError(error, readError("The binary property list expands too far."));
    }
    if (height[topObject] >= static_cast<std::uint32_t>(PropertyListSerialization::kMaxDepth))
        return setError(error, readError("The property list nests too deeply."));
    (void)referenceCount;
    return true;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Counts the nesting of arrays and dictionaries in XML text before the recursive parser runs.
bool checkXmlDepth(std::string_view text, Error* error) {
    int depth = 0;
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        auto skipTo = [&](std::string_view end) {
            std::size_t found = text.find(end, i);
            i = found == std::string_view::npos ? text.size() : found + end.size();
        };
        if (startsWith(text, i, "<!--")) {
            skipTo("-->");
        } else if (startsWith(text, i, "<![CDATA[")) {
            skipTo("]]>");
        } else if (startsWith(text, i, "<?")) {
            skipTo("?>");
        } else if (startsWith(text, i, "<!")) {
            skipTo(">");
        } else {
            bool closing = startsWith(text, i, "</");
            std::size_t nameStart = i + (closing ? 2 : 1);
            std::size_t end = text.find('>', nameStart);
            if (end == std::string_view::npos)
                break; // the parser reports the unclosed tag
            std::string_view tag = text.substr(nameStart, end - nameStart);
            std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            bool selfClosing = !tag.empty() && tag.back() == '/';
            if (name == "array" || name == "dict") {
                if (closing)
                    --depth;
                else if (!selfClosing && ++depth > PropertyListSerialization::kMaxDepth)
                    return setError(error, readError("The property list nests too deeply."));
            }
            i = end + 1;
        }
    }
    return true;
}

// --- conversion ------------------------------------------------------------------------------------------

bool checkText(std::string_view s, Error* error) {
    if (s.find('\0') != std::string_view::npos)
        return setError(error, writeError("A string holds a NUL character."));
    if (!isValidUtf8(s))
        return setError(error, writeError("A string is not valid UTF-8."));
    return true;
}

plist_t toNode(const PlistValue& value, int depth, Error* error) {
    if (depth > PropertyListSerialization::kMaxDepth) {
        setError(error, writeError("The property list nests too deeply."));
        return nullptr;
    }
    switch (value.type()) {
    case PlistValue::Type::null:
        setError(error, writeError("A property list cannot hold an empty value."));
        return nullptr;
    case PlistValue::Type::boolean:
        return plist_new_bool(*value.asBoolean() ? 1 : 0);
    case PlistValue::Type::integer:
        return plist_new_uint(static_cast<std::uint64_t>(*value.asInteger()));
    case PlistValue::Type::real:
        return plist_new_real(*value.asReal());
    case PlistValue::Type::date: {
        double t = value.asDate()->secondsSinceReferenceDate;
        if (!std::isfinite(t) || std::fabs(t) > kMaxDateSeconds) {
            setError(error, writeError("A date lies outside the range property lists can hold."));
            return nullptr;
        }
        double seconds = std::floor(t);
        auto micro = static_cast<std::int32_t>(std::lround((t - seconds) * 1e6));
        if (micro >= 1000000) {
            seconds += 1;
            micro -= 1000000;
        }
        return plist_new_date(static_cast<std::int32_t>(seconds), micro);
    }
    case PlistValue::Type::string: {
        const std::string& s = *value.asString();
        if (!checkText(s, error))
            return nullptr;
        return plist_new_string(s.c_str());
    }
    case PlistValue::Type::data: {
        const PlistData& d = *value.asData();
        return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case PlistValue::Type::array: {
        PlistHandle array(plist_new_array());
        for (const PlistValue& item : *value.asArray()) {
            plist_t node = toNode(item, depth + 1, error);
            if (!node)
                return nullptr;
            plist_array_append_item(array.get(), node);
        }
        return array.release();
    }
    case PlistValue::Type::dictionary: {
        PlistHandle dict(plist_new_dict());
        for (const auto& [key, item] : *value.asDictionary()) {
            if (!checkText(key, error))
                return nullptr;
            plist_t node = toNode(item, depth + 1, error);
            if (!node)
                return nullptr;
            plist_dict_set_item(dict.get(), key.c_str(), node);
        }
        return dict.release();
    }
    }
    return nullptr;
}

bool fromNode(plist_t node, int depth, PlistValue* out, Error* error) {
    if (depth > PropertyListSerialization::kMaxDepth)
        return setError(error, readError("The property list nests too deeply."));
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        *out = PlistValue::boolean(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back through the two's complement.
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        *out = PlistValue::integer(static_cast<std::int64_t>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        *out = PlistValue::real(d);
        return true;
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0, micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        *out = PlistValue::date({static_cast<double>(seconds) + static_cast<double>(micro) / 1e6});
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        *out = PlistValue::string(s ? std::string_view(s, static_cast<std::size_t>(length))
                                    : std::string_view());
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* d = plist_get_data_ptr(node, &length);
        *out =
            PlistValue::data(d ? std::string_view(d, static_cast<std::size_t>(length)) : std::string_view());
        return true;
    }
    case PLIST_UID: {
        // Archive references read as the dictionary that text forms of property lists use for them.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        PlistDictionary d;
        d.set("CF$UID", PlistValue::integer(static_cast<std::int64_t>(uid)));
        *out = PlistValue::dictionary(std::move(d));
        return true;
    }
    case PLIST_ARRAY: {
        PlistArray items;
        const std::uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            plist_t child = plist_array_get_item(node, i);
            PlistValue item;
            if (!child || !fromNode(child, depth + 1, &item, error))
                return child ? false : setError(error, readError("An array element is missing."));
            items.push_back(std::move(item));
        }
        *out = PlistValue::array(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        PlistDictionary entries;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter)
            return setError(error, readError("A dictionary could not be read."));
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, iter, &key, &child);
            if (!key)
                break;
            std::string keyText(key);
            std::free(key);
            PlistValue item;
            if (!child || !fromNode(child, depth + 1, &item, error)) {
                ok = child ? false : setError(error, readError("A dictionary value is missing."));
                break;
            }
            entries.set(std::move(keyText), std::move(item));
        }
        std::free(iter);
        if (!ok)
            return false;
        *out = PlistValue::dictionary(std::move(entries));
        return true;
    }
    default:
        return setError(error, readError("The property list holds a value of an unknown kind."));
    }
}

} // namespace

bool PropertyListSerialization::dataFromPropertyList(const PlistValue& value, PropertyListFormat format,
                                                     PlistData* data, Ref<const ErrorInfo>* error) {
    PlistHandle root(toNode(value, 0, error));
    if (!root)
        return false;
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == PropertyListFormat::binary)
        plist_to_bin(root.get(), &bytes, &length);
    else
        plist_to_xml(root.get(), &bytes, &length);
    if (!bytes || length == 0) {
        std::free(bytes);
        return setError(error, writeError("The property list library produced no data."));
    }
    if (data)
        data->assign(reinterpret_cast<std::uint8_t*>(bytes), reinterpret_cast<std::uint8_t*>(bytes) + length);
    std::free(bytes);
    return true;
}

bool PropertyListSerialization::propertyListFromData(std::span<const std::uint8_t> data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    if (data.empty())
        return setError(error, readError("The data is empty."));
    if (data.size() > kMaxDataSize)
        return setError(error, readError("The data is too large for a property list."));
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const auto length = static_cast<std::uint32_t>(data.size());
    PlistHandle root;
    PropertyListFormat found;
    if (text.substr(0, 6) == "bplist") {
        if (text.substr(0, kBinaryMagic.size()) != kBinaryMagic)
            return setError(error, readError("The binary property list has an unsupported version."));
        if (!checkBinaryStructure(data, error))
            return false;
        plist_t node = nullptr;
        plist_from_bin(text.data(), length, &node);
        root.reset(node);
        found = PropertyListFormat::binary;
    } else {
        std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        start = text.find_first_not_of(" \t\r\n", start);
        if (start == std::string_view::npos || text[start] != '<')
            return setError(error, readError("The data is neither an XML nor a binary property list."));
        if (!checkXmlDepth(text, error))
            return false;
        plist_t node = nullptr;
        plist_from_xml(text.data(), length, &node);
        root.reset(node);
        found = PropertyListFormat::xml;
    }
    if (!root)
        return setError(error, readError(found == PropertyListFormat::binary
                                             ? "The binary property list is malformed."
                                             : "The XML property list is malformed."));
    PlistValue result;
    if (!fromNode(static_cast<plist_t>(root.get()), 0, &result, error))
        return false;
    if (value)
        *value = std::move(result);
    if (format)
        *format = found;
    return true;
}

bool PropertyListSerialization::propertyListFromData(std::string_view data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    return propertyListFromData(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), value,
        format, error);
}

bool PropertyListSerialization::readFile(const std::string& path, PlistValue* value,
                                         PropertyListFormat* format, Ref<const ErrorInfo>* error) {
    auto fileError = [&](std::string_view what) {
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileRead, what,
                                                   fmt::format("{}: {}", path, std::strerror(errno))));
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fileError("The file could not be opened.");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return fileError("The file is not a regular file.");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxDataSize) {
        ::close(fd);
        return setError(error, readError("The file is too large for a property list."));
    }
    PlistData data(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return propertyListFromData(std::span<const std::uint8_t>(data), value, format, error);
}

bool PropertyListSerialization::writeFile(const std::string& path, const PlistValue& value,
                                          PropertyListFormat format, Ref<const ErrorInfo>* error) {
    PlistData data;
    if (!dataFromPropertyList(value, format, &data, error))
        return false;
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    auto fail = [&](std::string_view what) {
        int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite, what,
                                                   fmt::format("{}: {}", path, std::strerror(code))));
    };
    if (fd < 0)
        return setError(error,
                        ErrorInfo::platform(PlatformErrorCode::fileWrite, "The file could not be created.",
                                            fmt::format("{}: {}", path, std::strerror(errno))));
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("The file could not be written.");
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return fail("The file could not be written.");
    if (::close(fd) != 0) {
        fd = -1;
        return fail("The file could not be written.");
    }
    fd = -1;
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("The file could not be put in place.");
    return true;
}

} // namespace platform
