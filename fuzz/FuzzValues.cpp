/*
 * Compares two property list values recursively, descending through arrays and dictionaries and
 * carrying asXml down to the numbers and dates inside.
 */
#include "FuzzValues.h"

#include <bit>
#include <cmath>

namespace fuzz {

bool sameValue(const platform::PlistValue& a, const platform::PlistValue& b, bool asXml) {
    using Type = platform::PlistValue::Type;
    // Past this point both sides have one type, so the accessors below suit b as well as a.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Type::real: {
        const double x = *a.asReal(), y = *b.asReal();
        if (asXml)
            return x == y || (std::isnan(x) && std::isnan(y));
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    }
    case Type::date: {
        const double x = a.asDate()->secondsSinceReferenceDate, y = b.asDate()->secondsSinceReferenceDate;
        // 10.2 and 10.9 match, 10.0 and 11.0 do not. Equal infinities need x == y, because their
        // difference is NaN.
        if (asXml)
            return std::fabs(x - y) < 1 || x == y || (std::isnan(x) && std::isnan(y));
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    }
    case Type::array: {
        const platform::PlistArray &x = *a.asArray(), &y = *b.asArray();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!sameValue(x[i], y[i], asXml))
                return false;
        return true;
    }
    case Type::dictionary: {
        const platform::PlistDictionary &x = *a.asDictionary(), &y = *b.asDictionary();
        // Equal keys guarantee that the find below succeeds for every key of x.
        if (x.keys() != y.keys())
            return false;
        for (const auto& [key, value] : x)
            if (!sameValue(value, *y.find(key), asXml))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace fuzz
