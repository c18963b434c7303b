/*
 * Wraps the values and documents of the PDF reader module as PdfObject and PdfDocument, so that
 * the rest of the program handles plain copyable objects. All calls go through one reader per
 * process, found on first use. A document is opened from it, and the objects a page answers or a
 * scan delivers are wrapped one by one on their way out. An object with nothing behind it behaves
 * as the PDF null object, so its accessors test the pointer before they forward.
 */
#include "platform/PdfObjects.h"

#include "platform/PdfReaderModule.h"
#include "platform/SharedLibrary.h"

#include <cmath>

namespace platform {

namespace {

using pdfmodule::Value;

// The reader of the module, opened on the first call; null when the module or the PDF library is missing.
// The module is looked for beside the library or program holding this code: installed, both sit in the
// program's library folder (or the program in the binaries' folder beside it); in a build tree the static
// programs of tests, benchmarks and fuzz targets sit in folders beside src/, where the module is built.
const pdfmodule::Reader* reader() {
    // The static is initialised once, even when threads arrive together. A failed load is
    // remembered as well: null stays the answer until the program ends, and no later call tries
    // again.
    static const pdfmodule::Reader* const opened = []() -> const pdfmodule::Reader* {
        const SharedLibrary* module = SharedLibrary::besideProgram(
            VELONMAR_PDF_MODULE, {".", VELONMAR_PDF_MODULE_FROM_BINARIES, "../src"});
        pdfmodule::ReaderEntry entry = nullptr;
        if (!module || !module->resolve(entry, pdfmodule::kReaderEntryName))
            return nullptr;
        return entry();
    }();
    return opened;
}

// The pieces are joined at compile time, so the module's name has to be a string literal.
const char* const kMissingReader = "PDF files cannot be read: the PDF reader module " VELONMAR_PDF_MODULE
                                   " or the PDF library it needs (qpdf) could not be loaded";

void setError(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
}

// A missing pointer and a module value of kind Null count as the same thing. The predicates rest
// on this: once one has seen another kind than Null, impl may be dereferenced.
Value::Kind kindOf(const Value* value) {
    return value ? value->kind() : Value::Kind::Null;
}

} // namespace

PdfObject::PdfObject() = default;
PdfObject::PdfObject(std::shared_ptr<const Value> value) : impl(std::move(value)) {}
PdfObject::~PdfObject() = default;
PdfObject::PdfObject(const PdfObject&) = default;
PdfObject& PdfObject::operator=(const PdfObject&) = default;

PdfObject PdfObject::parse(const std::string& text) {
    const pdfmodule::Reader* pdf = reader();
    return pdf ? PdfObject(pdf->parse(text)) : PdfObject();
}

bool PdfObject::isNull() const {
    return kindOf(impl.get()) == Value::Kind::Null;
}
bool PdfObject::isBool() const {
    return kindOf(impl.get()) == Value::Kind::Bool;
}
bool PdfObject::isInteger() const {
    return kindOf(impl.get()) == Value::Kind::Integer;
}
// A real that is infinite or not a number is refused here, so a true answer promises a finite
// numberValue(). The kind is tested first because it also rules out a null impl.
bool PdfObject::isNumber() const {
    const Value::Kind kind = kindOf(impl.get());
    return (kind == Value::Kind::Integer || kind == Value::Kind::Real) && std::isfinite(impl->numberValue());
}
bool PdfObject::isName() const {
    return kindOf(impl.get()) == Value::Kind::Name;
}
bool PdfObject::isString() const {
    return kindOf(impl.get()) == Value::Kind::String;
}
bool PdfObject::isArray() const {
    return kindOf(impl.get()) == Value::Kind::Array;
}
bool PdfObject::isDictionary() const {
    return kindOf(impl.get()) == Value::Kind::Dictionary;
}
bool PdfObject::isStream() const {
    return kindOf(impl.get()) == Value::Kind::Stream;
}
bool PdfObject::isOperator() const {
    return kindOf(impl.get()) == Value::Kind::Operator;
}

bool PdfObject::boolValue() const {
    return impl && impl->boolValue();
}
long long PdfObject::integerValue() const {
    return impl ? impl->integerValue() : 0;
}
double PdfObject::numberValue() const {
    return impl ? impl->numberValue() : 0.0;
}
// The module has one text() for names, strings and operators, so the kind is checked before it is
// asked. For the PDF string (Length), name() is empty while stringValue() gives "Length".
std::string PdfObject::name() const {
    return isName() ? impl->text() : std::string();
}
std::string PdfObject::stringValue() const {
    return isString() ? impl->text() : std::string();
}
std::string PdfObject::operatorValue() const {
    return isOperator() ? impl->text() : std::string();
}

int PdfObject::count() const {
    return impl ? impl->count() : 0;
}
PdfObject PdfObject::at(int index) const {
    return impl ? PdfObject(impl->at(index)) : PdfObject();
}
bool PdfObject::has(const std::string& key) const {
    return impl && impl->has(key);
}
PdfObject PdfObject::get(const std::string& key) const {
    return impl ? PdfObject(impl->get(key)) : PdfObject();
}
PdfObject PdfObject::streamDict() const {
    return impl ? PdfObject(impl->streamDict()) : PdfObject();
}
// The output is emptied first, so a null object leaves no bytes of an earlier call behind. The
// limit of 256 << 20, or 268435456 bytes, is handed over for raw reads too.
bool PdfObject::streamData(std::vector<unsigned char>* bytes, bool raw) const {
    bytes->clear();
    return impl && impl->streamData(bytes, raw, PdfDocument::kMaxDecodedBytes);
}

std::pair<int, int> PdfObject::objectId() const {
    return impl ? impl->objectId() : std::pair<int, int>{0, 0};
}
std::string PdfObject::description() const {
    return impl ? impl->description() : std::string("null null");
}

namespace {

// Hands the module's values on to a handler of PdfObjects.
class HandlerBridge : public pdfmodule::ValueHandler {
public:
    // Only a reference is kept. Each scan makes its bridge on the stack, so the handler has to
    // last just for that call.
    explicit HandlerBridge(PdfContentHandler& target) : handler(target) {}
    bool handleValue(const std::shared_ptr<Value>& value) override {
        // The handler's answer goes back unchanged, which is how its false reaches the module and
        // ends the scan. The wrapper shares ownership of the value, so a handler may keep the
        // object.
        return handler.handleObject(PdfObject(value));
    }

private:
    PdfContentHandler& handler;
};

} // namespace

// The page methods use impl unchecked. openData keeps to that by making a document only from a
// non-null module document.
PdfDocument::PdfDocument(std::unique_ptr<pdfmodule::Document> value) : impl(std::move(value)) {}
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::openData(const unsigned char* data, std::size_t length,
                                                   std::string* error) {
    const pdfmodule::Reader* pdf = reader();
    // Without a reader the reason is set here; for unreadable bytes the module receives error and
    // reports itself.
    if (!pdf) {
        setError(error, kMissingReader);
        return nullptr;
    }
    std::unique_ptr<pdfmodule::Document> opened = pdf->openData(data, length, error);
    if (!opened)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(opened)));
}

std::size_t PdfDocument::pageCount() const {
    return impl->pageCount();
}

double PdfDocument::mediaBoxHeight(std::size_t page) const {
    return impl->mediaBoxHeight(page);
}

PdfObject PdfDocument::pageDictionary(std::size_t page) const {
    return PdfObject(impl->pageDictionary(page));
}

PdfObject PdfDocument::pageResources(std::size_t page) const {
    return PdfObject(impl->pageResources(page));
}

bool PdfDocument::scanPage(std::size_t page, PdfContentHandler& handler, std::string* error) const {
    HandlerBridge bridge(handler);
    return impl->scanPage(page, bridge, error);
}

bool PdfDocument::scanStream(const PdfObject& stream, PdfContentHandler& handler, std::string* error) {
    // Only a document's objects are streams, and a document exists only once the module has opened.
    const pdfmodule::Reader* pdf = reader();
    // A stream always has a value behind it, so passing this test also makes the dereference of
    // implementation() below valid.
    if (!stream.isStream() || !pdf)
        return false;
    HandlerBridge bridge(handler);
    return pdf->scanStream(*stream.implementation(), bridge, error);
}

} // namespace platform
