#include "platform/XmlForeignEncoding.h"

#include <expat.h>
#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

namespace {

// An encoding as expat is told it, through iconv: each byte a character of its own, the first of a
// sequence whose length it tells, or malformed.
class ForeignEncoding {
public:
    static constexpr int kMalformed = -1;

    explicit ForeignEncoding(const char* name) : convert(iconv_open("UTF-32LE", name)) {}
    ~ForeignEncoding() {
        if (known())
            iconv_close(convert);
    }
    ForeignEncoding(const ForeignEncoding&) = delete;
    ForeignEncoding& operator=(const ForeignEncoding&) = delete;

    bool known() const { return convert != reinterpret_cast<iconv_t>(-1); }
    // Fills expat's table: a character, kMalformed, or minus the length of the sequence the byte starts.
    void describe(int* map) {
        for (int byte = 0; byte < 256; ++byte) {
            const char first = static_cast<char>(byte);
            const int alone = character(&first, 1);
            map[byte] = alone != kLonger ? alone : -sequenceLength(first);
            lengths[byte] = map[byte] < kMalformed ? -map[byte] : 1;
        }
    }
    // The character of a whole sequence, as expat asks for the sequences the table gave lengths.
    int characterOfSequence(const char* bytes) {
        return character(bytes, lengths[static_cast<unsigned char>(bytes[0])]);
    }

private:
    static constexpr int kLonger = -2;
    static constexpr int kLongestSequence = 3;

    iconv_t convert;
    int lengths[256] = {};

    // The one character the bytes make; kLonger when they begin a longer sequence, kMalformed otherwise.
    int character(const char* bytes, int length) {
        iconv(convert, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes);
        std::size_t inLeft = static_cast<std::size_t>(length);
        char32_t out[2] = {};
        char* outAt = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        if (iconv(convert, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
            return errno == EINVAL ? kLonger : kMalformed;
        if (inLeft != 0 || sizeof out - outLeft != sizeof(char32_t) || out[0] > 0x10FFFF)
            return kMalformed;
        return static_cast<int>(out[0]);
    }
    // How many bytes the sequences starting with first take: the fewest that make a character with some
    // following bytes; 1 (malformed) when none do.
    int sequenceLength(char first) {
        char bytes[kLongestSequence] = {first};
        std::vector<char> longer;
        for (int next = 0; next < 256; ++next) {
            bytes[1] = static_cast<char>(next);
            const int made = character(bytes, 2);
            if (made >= 0)
                return 2;
            if (made == kLonger)
                longer.push_back(bytes[1]);
        }
        for (const char second : longer) {
            bytes[1] = second;
            for (int next = 0; next < 256; ++next) {
                bytes[2] = static_cast<char>(next);
                if (character(bytes, 3) >= 0)
                    return 3;
            }
        }
        return 1;
    }
};

int XMLCALL characterInForeignEncoding(void* data, const char* bytes) {
    return static_cast<ForeignEncoding*>(data)->characterOfSequence(bytes);
}

void XMLCALL releaseForeignEncoding(void* data) {
    delete static_cast<ForeignEncoding*>(data);
}

int XMLCALL describeForeignEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    auto encoding = std::make_unique<ForeignEncoding>(name);
    if (!encoding->known())
        return XML_STATUS_ERROR;
    encoding->describe(info->map);
    info->convert = &characterInForeignEncoding;
    info->release = &releaseForeignEncoding;
    info->data = encoding.release();
    return XML_STATUS_OK;
}

} // namespace

void readForeignXmlEncodings(XML_ParserStruct* parser) {
    XML_SetUnknownEncodingHandler(parser, &describeForeignEncoding, nullptr);
}

} // namespace platform
