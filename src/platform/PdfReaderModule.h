#pragma once

// The boundary between the PDF object reader (PdfObjects.h) and the module that holds the PDF library,
// opened when a PDF is first read: the library and the dozen others it brings would otherwise load at every
// start. Both sides see only these abstract classes and the standard library; the module's one exported
// function hands out its reader.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::pdfmodule {

// One object of a document, as PdfObject describes it; every answer is safe on a damaged object.
class Value {
public:
    virtual ~Value() = default;

    enum class Kind { Null, Bool, Integer, Real, Name, String, Array, Dictionary, Stream, Operator, Other };
    virtual Kind kind() const = 0;
    virtual bool boolValue() const = 0;
    virtual long long integerValue() const = 0;
    virtual double numberValue() const = 0;
    // Names without their leading slash.
    virtual std::string text() const = 0;

    virtual int count() const = 0;
    virtual std::shared_ptr<Value> at(int index) const = 0;
    virtual bool has(const std::string& key) const = 0;
    virtual std::shared_ptr<Value> get(const std::string& key) const = 0;
    virtual std::shared_ptr<Value> streamDict() const = 0;
    virtual bool streamData(std::vector<unsigned char>* bytes, bool raw, std::size_t limit) const = 0;

    virtual std::pair<int, int> objectId() const = 0;
    virtual std::string description() const = 0;
};

// Receives a content stream's objects in order; answering false ends the scan.
class ValueHandler {
public:
    virtual ~ValueHandler() = default;
    virtual bool handleValue(const std::shared_ptr<Value>& value) = 0;
};

class Document {
public:
    virtual ~Document() = default;
    virtual std::size_t pageCount() const = 0;
    virtual double mediaBoxHeight(std::size_t page) const = 0;
    virtual std::shared_ptr<Value> pageDictionary(std::size_t page) const = 0;
    virtual std::shared_ptr<Value> pageResources(std::size_t page) const = 0;
    virtual bool scanPage(std::size_t page, ValueHandler& handler, std::string* error) const = 0;
};

class Reader {
public:
    virtual std::shared_ptr<Value> null() const = 0;
    // Null with the reason when the text or bytes cannot be read.
    virtual std::shared_ptr<Value> parse(const std::string& text) const = 0;
    virtual std::unique_ptr<Document> openData(const unsigned char* data, std::size_t length,
                                               std::string* error) const = 0;
    // value must come from this reader.
    virtual bool scanStream(const Value& stream, ValueHandler& handler, std::string* error) const = 0;

protected:
    ~Reader() = default;
};

// The module's exported function: its reader, which lives as long as the program.
using ReaderEntry = const Reader* (*)();
inline constexpr const char* kReaderEntryName = "velonmar_pdf_reader";

} // namespace platform::pdfmodule
