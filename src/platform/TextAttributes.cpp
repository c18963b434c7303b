/*
 * Reads typed values out of a variant and keeps the attributes of a run in a vector sorted by
 * name. Lookup, insertion and removal binary-search that vector in the same order, so it stays
 * sorted with one entry per name. The typed readers take two steps, finding the entry by name and
 * then asking the value for its kind, so a missing name and a value of another kind give the same
 * answer.
 */
#include "platform/TextAttributes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

Ref<const Font> AttributeValue::font() const {
    auto* v = std::get_if<Ref<const Font>>(&value);
    return v ? *v : nullptr;
}

Ref<const ParagraphStyle> AttributeValue::paragraphStyle() const {
    auto* v = std::get_if<Ref<const ParagraphStyle>>(&value);
    return v ? *v : nullptr;
}

Ref<const Color> AttributeValue::color() const {
    auto* v = std::get_if<Ref<const Color>>(&value);
    return v ? *v : nullptr;
}

Ref<const Shadow> AttributeValue::shadow() const {
    auto* v = std::get_if<Ref<const Shadow>>(&value);
    return v ? *v : nullptr;
}

double AttributeValue::number() const {
    auto* v = std::get_if<double>(&value);
    return v ? *v : 0;
}

std::int64_t AttributeValue::integer() const {
    const double n = number();
    // Out-of-range numbers from stored text must not make the conversion undefined.
    if (!std::isfinite(n) || std::fabs(n) >= 9.2e18)
        return 0;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. The bound above lies just under
    // 2^63 (about 9.22e18), so what arrives here fits.
    return static_cast<std::int64_t>(n);
}

const std::string& AttributeValue::string() const {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string empty;
    auto* v = std::get_if<std::string>(&value);
    return v ? *v : empty;
}

bool operator==(const AttributeValue& a, const AttributeValue& b) {
    // Needed because the accessors answer 0 or null for another kind: without it, the number 0
    // would equal a string.
    if (a.value.index() != b.value.index())
        return false;
    switch (a.kind()) {
    case AttributeValue::Kind::font: {
        const auto fa = a.font(), fb = b.font();
        // One shared object, or two nulls, match at once; isEqual runs only when neither side is
        // null.
        return fa == fb || (fa && fb && fa->isEqual(*fb));
    }
    case AttributeValue::Kind::paragraphStyle: {
        const auto pa = a.paragraphStyle(), pb = b.paragraphStyle();
        return pa == pb || (pa && pb && pa->isEqual(*pb));
    }
    case AttributeValue::Kind::color: {
        const auto ca = a.color(), cb = b.color();
        return ca == cb || (ca && cb && ca->isEqual(*cb));
    }
    case AttributeValue::Kind::shadow: {
        const auto sa = a.shadow(), sb = b.shadow();
        return sa == sb || (sa && sb && sa->isEqual(*sb));
    }
    case AttributeValue::Kind::number:
        return a.number() == b.number();
    case AttributeValue::Kind::string:
        return a.string() == b.string();
    }
    return false;
}

// Going through set lets the list come in any order; of two entries with one name the later wins.
TextAttributes::TextAttributes(std::initializer_list<Entry> list) {
    for (const Entry& e : list)
        set(e.first, e.second);
}

const AttributeValue* TextAttributes::find(std::string_view name) const {
    // The search stops at the first name not less than the one sought, which may be a greater name
    // or the end, so both are tested.
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry& e, std::string_view n) { return e.first < n; });
    return it != entries.end() && it->first == name ? &it->second : nullptr;
}

void TextAttributes::set(std::string_view name, AttributeValue value) {
    // Inserting where the search stops keeps the order: NSFont lands between NSColor and NSKern.
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry& e, std::string_view n) { return e.first < n; });
    if (it != entries.end() && it->first == name)
        it->second = std::move(value);
    else
        entries.insert(it, Entry(std::string(name), std::move(value)));
}

void TextAttributes::remove(std::string_view name) {
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry& e, std::string_view n) { return e.first < n; });
    if (it != entries.end() && it->first == name)
        entries.erase(it);
}

void TextAttributes::merge(const TextAttributes& other) {
    for (const Entry& e : other.entries)
        set(e.first, e.second);
}

Ref<const Font> TextAttributes::font() const {
    const AttributeValue* v = find(kFontAttributeName);
    return v ? v->font() : nullptr;
}

Ref<const ParagraphStyle> TextAttributes::paragraphStyle() const {
    const AttributeValue* v = find(kParagraphStyleAttributeName);
    return v ? v->paragraphStyle() : nullptr;
}

Ref<const Color> TextAttributes::color(std::string_view name) const {
    const AttributeValue* v = find(name);
    return v ? v->color() : nullptr;
}

Ref<const Shadow> TextAttributes::shadow() const {
    const AttributeValue* v = find(kShadowAttributeName);
    return v ? v->shadow() : nullptr;
}

double TextAttributes::number(std::string_view name, double fallback) const {
    const AttributeValue* v = find(name);
    // The kind is tested here because number() alone would turn a string into 0 and hide the
    // fallback.
    return v && v->kind() == AttributeValue::Kind::number ? v->number() : fallback;
}

} // namespace platform
