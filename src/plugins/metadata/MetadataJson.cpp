/*
 * Writes a property-list value as compact JSON on one line. The public function starts an empty
 * string, and appendJson walks the value depth first, calling itself for members and appending to
 * that same string. Keys and string values both go through appendJsonString, so they are escaped
 * alike.
 */
#include "plugins/metadata/MetadataJson.h"

#include "platform/AttributedString.h"

#include <cmath>
#include <cstdio>

namespace {

void appendJsonString(std::string* out, std::string_view text) {
    // Round-tripped through UTF-16 so that malformed bytes become replacement characters, never raw bytes.
    const std::string clean = platform::utf8FromUtf16(platform::utf16FromUtf8(text));
    out->push_back('"');
    for (const char c : clean) {
        // Where char is signed, the bytes of a multi-byte character are negative and would pass
        // the test for control characters below. As unsigned values they are 0x80 or more and are
        // copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out->append("\\\"");
            break;
        case '\\':
            out->append("\\\\");
            break;
        case '\n':
            out->append("\\n");
            break;
        case '\r':
            out->append("\\r");
            break;
        case '\t':
            out->append("\\t");
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out->append(escaped);
            } else {
                out->push_back(c);
            }
        }
    }
    out->push_back('"');
}

void appendJson(std::string* out, const platform::PlistValue& value) {
    using Type = platform::PlistValue::Type;
    switch (value.type()) {
    case Type::dictionary: {
        out->push_back('{');
        // The comma goes before each member but the first, so an empty dictionary gives {} and no
        // comma trails.
        bool first = true;
        for (const auto& [key, member] : *value.asDictionary()) {
            if (!first)
                out->push_back(',');
            first = false;
            appendJsonString(out, key.view());
            out->push_back(':');
            // The recursion goes as deep as the value is nested.
            appendJson(out, member);
        }
        out->push_back('}');
        break;
    }
    case Type::array: {
        out->push_back('[');
        bool first = true;
        for (const platform::PlistValue& member : *value.asArray()) {
            if (!first)
                out->push_back(',');
            first = false;
            appendJson(out, member);
        }
        out->push_back(']');
        break;
    }
    case Type::string:
        appendJsonString(out, *value.asString());
        break;
    case Type::integer:
        out->append(std::to_string(value.integerValue()));
        break;
    case Type::real: {
        const double number = value.doubleValue();
        // JSON has no infinity or NaN, and printf would write them as words that no parser
        // accepts.
        if (!std::isfinite(number)) {
            out->append("null");
            break;
        }
        char text[32];
        // Nine significant digits are kept: 0.1 stays 0.1, and 1234567890.5 becomes
        // 1.23456789e+09, still a JSON number. A whole real such as 3.0 prints as 3. The decimal
        // mark follows the C locale, which must keep it a dot.
        std::snprintf(text, sizeof text, "%.9g", number);
        out->append(text);
        break;
    }
    case Type::boolean:
        out->append(value.boolValue() ? "true" : "false");
        break;
    default:
        // Writing null rather than nothing keeps the commas right and later array members at their
        // index.
        out->append("null");
    }
}

} // namespace

std::string jsonFromPlistValue(const platform::PlistValue& value) {
    std::string out;
    appendJson(&out, value);
    return out;
}
