/*
 * Turns a PDF sampled function stream, or a saved property list, into one flat table of output
 * values, and evaluates it by linear interpolation. Both ways in check the shape first, then map
 * the raw integer samples into the range, so load() works on finished doubles and never sees the
 * stored bits. The table is laid out row by row: output j of sample position i sits at i * outputs
 * + j, and the code here relies on that order. A failed read leaves the table empty, which makes
 * load() return without writing to the buffer. The bit width is kept beside the table because
 * saving has to turn the doubles back into integers.
 */
#include "images/pdf/VLDPDFSampledFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::PdfObject;
using platform::PlistValue;
using platform::Ref;

namespace pdffunctiondetail {

// Needs at least two numbers, the least that makes one lower and upper bound. When an item is no
// number, out keeps the items read before it, so its contents count only after a true result.
bool readNumbers(PdfObject array, std::vector<double>* out) {
    if (!array.isArray() || array.count() < 2)
        return false;
    out->clear();
    for (int i = 0; i < array.count(); ++i) {
        PdfObject item = array.at(i);
        if (!item.isNumber())
            return false;
        out->push_back(item.numberValue());
    }
    return true;
}

// The highest value that fits in the given number of bits, such as 255 for 8 or 4294967295 for 32.
// A double holds both exactly, so dividing a full-scale sample by it gives exactly 1.
double largestSample(std::uint64_t bits) {
    return std::ldexp(1.0, static_cast<int>(bits)) - 1;
}

PlistValue integerString(std::uint64_t value) {
    return PlistValue::string(std::to_string(static_cast<long long>(value)));
}

// Negative values become 0, which the loader then refuses as an input count, output count, bit
// width or size.
std::uint64_t integerOf(const PlistValue& value) {
    const std::int64_t v = value.integerValue();
    return v < 0 ? 0 : static_cast<std::uint64_t>(v);
}

} // namespace pdffunctiondetail

using namespace pdffunctiondetail;

// The constructor cannot report failure, so it records the result in valid. Clearing the table
// after a failed read keeps load() from evaluating a half-read function.
VLDPDFSampledFunction::VLDPDFSampledFunction(PdfObject stream, PdfObject dict) {
    valid = readStream(stream, dict);
    if (!valid)
        table.clear();
}

// Checks the dictionary entries before decoding the stream, then unpacks the samples into raw
// integers and maps them into the range. Members are filled along the way, so after a false result
// they may hold part of the refused function.
bool VLDPDFSampledFunction::readStream(PdfObject stream, PdfObject dict) {
    std::vector<double> domainValues;
    if (!readNumbers(dict.get("Domain"), &domainValues) || !readNumbers(dict.get("Range"), &range))
        return false;
    // Bounds come in pairs: a Range of six numbers means three outputs per sample position.
    inputs = domainValues.size() / 2;
    outputs = range.size() / 2;
    if (inputs != 1 || outputs == 0 || outputs > kMaxOutputValues)
        return false;
    domain[0] = domainValues[0];
    domain[1] = domainValues[1];
    PdfObject size = dict.get("Size");
    PdfObject bitsEntry = dict.get("BitsPerSample");
    if (!size.isArray() || size.count() != 1 || !size.at(0).isInteger() || !bitsEntry.isInteger())
        return false;
    // An absent Order leaves kNotGiven in place, so saving can leave the entry out again. One that
    // is present but no integer refuses the function.
    if (dict.has("Order")) {
        if (!dict.get("Order").isInteger())
            return false;
        orderValue = static_cast<std::uint64_t>(dict.get("Order").integerValue());
    }
    const long long count = size.at(0).integerValue();
    const long long b = bitsEntry.integerValue();
    // Testing for a count below 1 first keeps a negative one from turning into a huge unsigned
    // number in the cast.
    if (count < 1 || static_cast<std::size_t>(count) * outputs > kMaxSamples)
        return false;
    sizes = {static_cast<std::uint64_t>(count)};
    bits = static_cast<std::uint64_t>(b);
    std::vector<unsigned char> data;
    if (!stream.streamData(&data))
        return false;
    // Each sample position holds one value per output, so 256 positions with three outputs need
    // 768 samples.
    const std::size_t samples = static_cast<std::size_t>(count) * outputs;
    const unsigned char* bytes = data.data();
    const std::size_t length = data.size();
    std::vector<std::uint64_t> raw(samples);
    if (b == 8 || b == 16 || b == 24 || b == 32) {
        const std::size_t width = static_cast<std::size_t>(b / 8);
        // Samples of whole bytes must fill the data exactly; a byte too few or too many refuses
        // the function.
        if (length != samples * width)
            return false;
        for (std::size_t i = 0; i < samples; ++i) {
            std::uint64_t v = 0;
            // The most significant byte comes first: the 16-bit bytes 0x12 0x34 give 0x1234.
            for (std::size_t k = 0; k < width; ++k)
                v = (v << 8) | bytes[i * width + k];
            raw[i] = v;
        }
    } else if (b == 1 || b == 2 || b == 4) {
        const std::size_t perByte = static_cast<std::size_t>(8 / b);
        // Packed samples may leave spare bits or bytes at the end, so only too little data is
        // refused.
        if (length * perByte < samples)
            return false;
        for (std::size_t i = 0; i < samples; ++i) {
            // Samples fill each byte from its high bits down and run on without a gap between
            // rows. With 4 bits, sample 2 is the upper half of byte 1 (shift 8 - 4 * 1 = 4) and
            // sample 3 the lower half (shift 8 - 4 * 2 = 0).
            const int shift = static_cast<int>(8 - b * static_cast<long long>(i % perByte + 1));
            raw[i] = (bytes[i / perByte] >> shift) & ((1u << b) - 1);
        }
    } else {
        return false;
    }
    const double top = largestSample(bits);
    table.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const std::size_t j = i % outputs;
        // Sample 0 lands on the lower bound of its output and the largest sample on the upper one.
        // An 8-bit 51 in a range of 0 to 1 becomes 51 / 255 = 0.2.
        table[i] = range[2 * j] + static_cast<double>(raw[i]) / top * (range[2 * j + 1] - range[2 * j]);
    }
    return true;
}

// Writes at most as many values as the buffer or the function has, whichever is fewer; further
// buffer elements keep what they held.
void VLDPDFSampledFunction::load(std::span<double> buffer, double x) const {
    if (sizes.empty() || table.empty() || outputs == 0)
        return;
    const std::size_t s = static_cast<std::size_t>(sizes[0]);
    const std::size_t n = std::min(outputs, buffer.size());
    const double d0 = domain[0], d1 = domain[1];
    // An input that is no number counts as the lower end of the domain, since clamp would pass it
    // through and it would then reach the index calculation.
    x = std::isnan(x) ? d0 : std::clamp(x, std::min(d0, d1), std::max(d0, d1));
    // The upper end is answered from the last row directly. A single row has nothing to
    // interpolate with, and an empty domain would divide by zero below.
    if (x >= d1 || s == 1 || d1 == d0) {
        const std::size_t row = x >= d1 ? s - 1 : 0;
        for (std::size_t j = 0; j < n; ++j)
            buffer[j] = table[row * outputs + j];
        return;
    }
    // The position in rows: with 5 rows over a domain of 0 to 1, x = 0.3 gives p = 1.2, so the
    // result lies 0.2 of the way from row 1 to row 2.
    const double p = static_cast<double>(s - 1) * (x - d0) / (d1 - d0);
    // The limit keeps row i + 1 inside the table even if rounding lifts p to s - 1; f is then 1
    // and the last row comes out.
    const std::size_t i = std::min(static_cast<std::size_t>(std::floor(p)), s - 2);
    const double f = p - static_cast<double>(i);
    for (std::size_t j = 0; j < n; ++j) {
        const double a = table[i * outputs + j];
        const double b = table[(i + 1) * outputs + j];
        buffer[j] = a + f * (b - a);
    }
}

// Copies every field and then overwrites the table with its rows in reverse order. The outputs
// within a row keep their places, so colour components are not swapped; the domain stays as it is,
// and only the direction of the ramp turns.
Ref<const VLDShadingFunction> VLDPDFSampledFunction::flippedOutputs() const {
    const Ref<VLDPDFSampledFunction> made = platform::make<VLDPDFSampledFunction>();
    made->inputs = inputs;
    made->outputs = outputs;
    made->domain[0] = domain[0];
    made->domain[1] = domain[1];
    made->valid = valid;
    made->range = range;
    made->sizes = sizes;
    made->bits = bits;
    made->orderValue = orderValue;
    made->table = table;
    // Rows are moved only if the table has its full size; otherwise the plain copy stands, and an
    // empty table stays empty.
    if (!sizes.empty() && table.size() == sizes[0] * outputs) {
        const std::size_t s = static_cast<std::size_t>(sizes[0]);
        for (std::size_t i = 0; i < s; ++i)
            std::copy_n(table.begin() + static_cast<std::ptrdiff_t>((s - 1 - i) * outputs), outputs,
                        made->table.begin() + static_cast<std::ptrdiff_t>(i * outputs));
    }
    return made;
}

// Compares the mapped samples exactly, without a tolerance. The bit width counts too, so equal
// tables read from 8-bit and 16-bit samples do not match.
bool VLDPDFSampledFunction::targetMatches(const VLDShadingFunction& other) const {
    if (this == &other)
        return true;
    const auto* sampled = dynamic_cast<const VLDPDFSampledFunction*>(&other);
    return sampled && VLDPDFFunction::targetMatches(other) && sampled->orderValue == orderValue &&
           sampled->bits == bits && sampled->sizes == sizes && sampled->table == table;
}

// Written and read by hand rather than from a field table: the sizes, bits and counts decide how long the
// sample table must be, and a list whose table does not fit them is refused whole.
PlistValue VLDPDFSampledFunction::propertyListRepresentation() const {
    std::vector<PlistValue> domainList{numberString(domain[0]), numberString(domain[1])};
    std::vector<PlistValue> rangeList;
    for (double v : range)
        rangeList.push_back(numberString(v));
    std::vector<PlistValue> sizeList;
    for (std::uint64_t v : sizes)
        sizeList.push_back(integerString(v));
    // Widths of 1, 2 and 4 bits are saved as 8, which loses nothing because 255 is a multiple of
    // 1, 3 and 15. A 4-bit 9 in a range of 0 to 1 is 0.6 in the table, is written as 153 (hex 99),
    // and reads back as 153 / 255 = 0.6.
    const std::uint64_t written = bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 8;
    platform::PlistDictionary dict{
        {"PDFFunctionClass", PlistValue::string(className())},
        {"NumberInputValues", integerString(inputs)},
        {"NumberOutputValues", integerString(outputs)},
        {"DomainValues", PlistValue::array(std::move(domainList))},
        {"RangeValues", PlistValue::array(std::move(rangeList))},
        {"BitsPerSample", integerString(written)},
        {"Size", PlistValue::array(std::move(sizeList))},
    };
    if (orderValue != kNotGiven)
        dict.set("Order", integerString(orderValue));
    std::size_t product = 1;
    for (std::uint64_t v : sizes)
        product *= static_cast<std::size_t>(v);
    // The samples are written only when table, sizes and range agree, so an invalid function is
    // saved without them and the loader refuses it.
    if (product != 0 && !sizes.empty() && table.size() == product * outputs && range.size() == 2 * outputs) {
        const double top = largestSample(written);
        std::string hex;
        char digits[16];
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::size_t j = i % outputs;
            const double span = range[2 * j + 1] - range[2 * j];
            // Undoes the mapping into the range; the added 0.5 makes the floor below round to the
            // nearest integer. Where both bounds are equal any sample gives the same output, so 0
            // is written instead of dividing by zero.
            const double scaled = span == 0 ? 0 : (table[i] - range[2 * j]) / span * top + 0.5;
            const auto v = static_cast<unsigned long long>(std::clamp(std::floor(scaled), 0.0, top));
            // One digit for every four bits, padded with zeros: 26 is written as 1A with 8 bits
            // and as 001A with 16.
            std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(written / 4), v);
            if (!hex.empty())
                hex += ' ';
            hex += digits;
        }
        dict.set("TableHexInts", PlistValue::string(std::move(hex)));
    }
    return PlistValue::dictionary(std::move(dict));
}

// Marks the function invalid and empties the table before looking at the list, so whichever check
// fails, load() has nothing to evaluate. The table and valid are set only after all samples have
// been read.
bool VLDPDFSampledFunction::loadPropertyListRepresentation(const PlistValue& list) {
    valid = false;
    table.clear();
    if (list["NumberInputValues"].isNull() || list["NumberOutputValues"].isNull())
        return false;
    const std::uint64_t m = integerOf(list["NumberInputValues"]);
    const std::uint64_t n = integerOf(list["NumberOutputValues"]);
    if (m != 1 || n == 0 || n > kMaxOutputValues)
        return false;
    inputs = m;
    outputs = n;
    const PlistValue& domainList = list["DomainValues"];
    const PlistValue& rangeList = list["RangeValues"];
    if (domainList.count() != 2 || rangeList.count() != 2 * n)
        return false;
    domain[0] = domainList.at(0).doubleValue();
    domain[1] = domainList.at(1).doubleValue();
    range.clear();
    for (std::size_t i = 0; i < 2 * n; ++i)
        range.push_back(rangeList.at(i).doubleValue());
    // A bound that is no number or infinite would give colours that are no numbers.
    if (!std::isfinite(domain[0]) || !std::isfinite(domain[1]) ||
        !std::all_of(range.begin(), range.end(), [](double bound) { return std::isfinite(bound); }))
        return false;
    bits = integerOf(list["BitsPerSample"]);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (!list["Order"].isNull())
        orderValue = integerOf(list["Order"]);
    const PlistValue& sizeList = list["Size"];
    if (sizeList.count() != m)
        return false;
    sizes = {integerOf(sizeList.at(0))};
    const std::size_t count = static_cast<std::size_t>(sizes[0]) * n;
    if (sizes[0] == 0 || count > kMaxSamples)
        return false;
    const double top = largestSample(bits);
    std::vector<double> read;
    read.reserve(count);
    // Plain integers in TableInts take precedence over the hexadecimal string and must match the
    // expected count exactly.
    if (const PlistValue& ints = list["TableInts"]; !ints.isNull()) {
        if (ints.count() != count)
            return false;
        for (std::size_t i = 0; i < count; ++i)
            read.push_back(static_cast<double>(ints.at(i).integerValue()));
    } else {
        const std::string* hex = list["TableHexInts"].asString();
        if (!hex)
            return false;
        std::uint64_t value = 0;
        bool inNumber = false;
        // Any character that is no hexadecimal digit ends a number, and several in a row count as
        // one separator: "0A  FF" gives 10 and 255. Reading stops once count numbers are in, so
        // text after them is ignored.
        for (char ch : *hex) {
            const int digit =
                std::isxdigit(static_cast<unsigned char>(ch))
                    ? (std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10)
                    : -1;
            if (digit >= 0) {
                // The mask keeps the low 36 bits, so an overlong run of digits cannot grow the
                // value further; the 8 digits of a 32-bit sample fit whole.
                value = (value << 4 | static_cast<unsigned>(digit)) & 0xFFFFFFFFFULL;
                inNumber = true;
            } else if (inNumber) {
                read.push_back(static_cast<double>(value));
                value = 0;
                inNumber = false;
            }
            if (read.size() == count)
                break;
        }
        // The last number usually has no separator after it, so the loop has not stored it yet.
        if (inNumber && read.size() < count)
            read.push_back(static_cast<double>(value));
        if (read.size() != count)
            return false;
    }
    table.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i % n;
        table[i] = range[2 * j] + read[i] / top * (range[2 * j + 1] - range[2 * j]);
    }
    valid = true;
    return true;
}

// The registered name is the one className() returns and the property list stores as its class, so
// the three have to change together.
void VLDPDFSampledFunction::registerFunctionClass() {
    VLDShadingFunction::registerFunctionClass("VLDPDFSampledFunction",
                                              [] { return platform::make<VLDPDFSampledFunction>(); });
}

// A result that is not null may still be unusable: type 0 streams with bad entries or data give an
// object whose validPDFFunction() is false.
Ref<VLDPDFSampledFunction> pdfFunctionFromObject(PdfObject object) {
    if (!object.isStream())
        return nullptr;
    PdfObject dict = object.streamDict();
    PdfObject type = dict.get("FunctionType");
    if (!type.isInteger() || type.integerValue() != 0)
        return nullptr;
    return platform::make<VLDPDFSampledFunction>(object, dict);
}
