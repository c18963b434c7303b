#pragma once

// PDF objects, content tokens and decoded streams read from bytes in memory, for turning pages into
// graphics. Only the standard library appears here: the PDF library lives in a module of our own, opened
// when a PDF is first read (PdfReaderModule.h), and every failure of that library ends at this boundary.
// Without the module a document does not open, with a reason that says so.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace pdfmodule {
class Value;
class Document;
} // namespace pdfmodule

// One PDF object: null, boolean, number, name, string, array, dictionary, stream or content operator.
// Indirect references are followed. Cheap to copy; valid while its document is open.
class PdfObject {
public:
    PdfObject();
    ~PdfObject();
    PdfObject(const PdfObject&);
    PdfObject& operator=(const PdfObject&);

    // A direct object written in PDF syntax (for tools and tests); null when it cannot be parsed.
    static PdfObject parse(const std::string& text);

    bool isNull() const;
    bool isBool() const;
    bool isInteger() const;
    // An integer or a real.
    bool isNumber() const;
    bool isName() const;
    bool isString() const;
    bool isArray() const;
    bool isDictionary() const;
    bool isStream() const;
    bool isOperator() const;

    bool boolValue() const;
    long long integerValue() const;
    // Integers are read as numbers too.
    double numberValue() const;
    // Without the leading slash.
    std::string name() const;
    // The bytes of a string.
    std::string stringValue() const;
    std::string operatorValue() const;

    // Arrays: the count and an element (null beyond the end).
    int count() const;
    PdfObject at(int index) const;
    // Dictionaries and streams (their dictionary): whether the key (without slash) is present, its
    // value (null when absent).
    bool has(const std::string& key) const;
    PdfObject get(const std::string& key) const;
    PdfObject streamDict() const;
    // The stream's bytes decoded through every general filter; raw, the bytes as stored. False when the
    // data cannot be read or decoded, or would pass the size limit.
    bool streamData(std::vector<unsigned char>* bytes, bool raw = false) const;

    // The object and generation numbers of an indirect object; (0, 0) for a direct one.
    std::pair<int, int> objectId() const;
    // The type and the object written out, for logs.
    std::string description() const;

    // The module's object behind it, null for the null object; made only inside the platform layer.
    explicit PdfObject(std::shared_ptr<const pdfmodule::Value> value);
    const pdfmodule::Value* implementation() const { return impl.get(); }

private:
    std::shared_ptr<const pdfmodule::Value> impl;
};

// Receives the objects of a content stream in order, operands before their operator. Answering false
// ends the scan.
class PdfContentHandler {
public:
    virtual ~PdfContentHandler() = default;
    virtual bool handleObject(const PdfObject& object) = 0;
};

// A PDF document opened from bytes, which must outlive it.
class PdfDocument {
public:
    // Null with the reason when the bytes are no readable PDF.
    static std::unique_ptr<PdfDocument> openData(const unsigned char* data, std::size_t length,
                                                 std::string* error = nullptr);
    ~PdfDocument();

    std::size_t pageCount() const;
    // The height of the page's media box; 0 without a readable one.
    double mediaBoxHeight(std::size_t page) const;
    // The page's dictionary and its resources, inherited from the page tree when it has none itself.
    PdfObject pageDictionary(std::size_t page) const;
    PdfObject pageResources(std::size_t page) const;
    // Runs the page's content (every stream of it), or one content stream, through handler; false with the
    // reason when the content could not be read to its end.
    bool scanPage(std::size_t page, PdfContentHandler& handler, std::string* error = nullptr) const;
    static bool scanStream(const PdfObject& stream, PdfContentHandler& handler, std::string* error = nullptr);

    // Decoded streams larger than this are refused, so a small file cannot unpack into any amount of memory.
    static constexpr std::size_t kMaxDecodedBytes = std::size_t(256) << 20;

private:
    explicit PdfDocument(std::unique_ptr<pdfmodule::Document> impl);
    std::unique_ptr<pdfmodule::Document> impl;
};

} // namespace platform
