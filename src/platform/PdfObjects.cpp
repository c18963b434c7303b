// Built apart from the rest, as C++17: the PDF library's headers do not build as C++20 with every
// compiler we use. Nothing of the library leaves this file, its exceptions included.
#include "platform/PdfObjects.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace platform {

struct PdfObject::Impl {
    QPDFObjectHandle handle;
};

struct PdfDocument::Impl {
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

namespace {

PdfObject wrap(QPDFObjectHandle handle) {
    return PdfObject(std::make_shared<PdfObject::Impl>(PdfObject::Impl{std::move(handle)}));
}

// Every question to the library may throw on a damaged object; a damaged object answers as null would.
template <class Answer, class Fn> Answer guarded(Answer fallback, Fn&& fn) {
    try {
        return fn();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Collects a stream's bytes and stops once they pass the limit.
class BoundedSink : public Pipeline {
public:
    explicit BoundedSink(std::vector<unsigned char>* target) : Pipeline("bounded", nullptr), bytes(target) {}
    void write(unsigned char const* data, size_t length) override {
        if (bytes->size() + length > PdfDocument::kMaxDecodedBytes)
            throw std::length_error("stream too large");
        bytes->insert(bytes->end(), data, data + length);
    }
    void finish() override {}

private:
    std::vector<unsigned char>* bytes;
};

class ContentCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit ContentCallbacks(PdfContentHandler& target) : handler(target) {}
    void handleObject(QPDFObjectHandle object) override {
        if (!handler.handleObject(wrap(object)))
            terminateParsing();
    }
    void handleEOF() override {}

private:
    PdfContentHandler& handler;
};

void setError(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
}

} // namespace

PdfObject::PdfObject() : impl(std::make_shared<Impl>(Impl{QPDFObjectHandle::newNull()})) {}
PdfObject::PdfObject(std::shared_ptr<Impl> value) : impl(std::move(value)) {}
PdfObject::~PdfObject() = default;
PdfObject::PdfObject(const PdfObject&) = default;
PdfObject& PdfObject::operator=(const PdfObject&) = default;

PdfObject PdfObject::parse(const std::string& text) {
    return guarded(PdfObject(), [&text] { return wrap(QPDFObjectHandle::parse(text)); });
}

bool PdfObject::isNull() const {
    return guarded(true, [this] { return impl->handle.isNull(); });
}
bool PdfObject::isBool() const {
    return guarded(false, [this] { return impl->handle.isBool(); });
}
bool PdfObject::isInteger() const {
    return guarded(false, [this] { return impl->handle.isInteger(); });
}
bool PdfObject::isNumber() const {
    return guarded(
        false, [this] { return impl->handle.isNumber() && std::isfinite(impl->handle.getNumericValue()); });
}
bool PdfObject::isName() const {
    return guarded(false, [this] { return impl->handle.isName(); });
}
bool PdfObject::isString() const {
    return guarded(false, [this] { return impl->handle.isString(); });
}
bool PdfObject::isArray() const {
    return guarded(false, [this] { return impl->handle.isArray(); });
}
bool PdfObject::isDictionary() const {
    return guarded(false, [this] { return impl->handle.isDictionary(); });
}
bool PdfObject::isStream() const {
    return guarded(false, [this] { return impl->handle.isStream(); });
}
bool PdfObject::isOperator() const {
    return guarded(false, [this] { return impl->handle.isOperator(); });
}

bool PdfObject::boolValue() const {
    return guarded(false, [this] { return impl->handle.isBool() && impl->handle.getBoolValue(); });
}
long long PdfObject::integerValue() const {
    return guarded(0LL, [this] { return impl->handle.isInteger() ? impl->handle.getIntValue() : 0LL; });
}
double PdfObject::numberValue() const {
    return guarded(0.0, [this] { return impl->handle.isNumber() ? impl->handle.getNumericValue() : 0.0; });
}
std::string PdfObject::name() const {
    return guarded(std::string(), [this] {
        if (!impl->handle.isName())
            return std::string();
        const std::string full = impl->handle.getName();
        return full.empty() || full[0] != '/' ? full : full.substr(1);
    });
}
std::string PdfObject::stringValue() const {
    return guarded(std::string(), [this] {
        return impl->handle.isString() ? impl->handle.getStringValue() : std::string();
    });
}
std::string PdfObject::operatorValue() const {
    return guarded(std::string(), [this] {
        return impl->handle.isOperator() ? impl->handle.getOperatorValue() : std::string();
    });
}

int PdfObject::count() const {
    return guarded(0, [this] { return impl->handle.isArray() ? impl->handle.getArrayNItems() : 0; });
}
PdfObject PdfObject::at(int index) const {
    return guarded(PdfObject(), [this, index] {
        if (!impl->handle.isArray() || index < 0 || index >= impl->handle.getArrayNItems())
            return PdfObject();
        return wrap(impl->handle.getArrayItem(index));
    });
}

namespace {

QPDFObjectHandle dictionaryOf(const QPDFObjectHandle& handle) {
    QPDFObjectHandle object = handle;
    if (object.isStream())
        return object.getDict();
    return object;
}

} // namespace

bool PdfObject::has(const std::string& key) const {
    return guarded(false, [this, &key] {
        QPDFObjectHandle dict = dictionaryOf(impl->handle);
        return dict.isDictionary() && dict.hasKey("/" + key) && !dict.getKey("/" + key).isNull();
    });
}
PdfObject PdfObject::get(const std::string& key) const {
    return guarded(PdfObject(), [this, &key] {
        QPDFObjectHandle dict = dictionaryOf(impl->handle);
        if (!dict.isDictionary() || !dict.hasKey("/" + key))
            return PdfObject();
        return wrap(dict.getKey("/" + key));
    });
}
PdfObject PdfObject::streamDict() const {
    return guarded(PdfObject(),
                   [this] { return impl->handle.isStream() ? wrap(impl->handle.getDict()) : PdfObject(); });
}

bool PdfObject::streamData(std::vector<unsigned char>* bytes, bool raw) const {
    bytes->clear();
    const bool read = guarded(false, [this, bytes, raw] {
        QPDFObjectHandle stream = impl->handle;
        if (!stream.isStream())
            return false;
        if (raw) {
            // Stored bytes are no larger than the file they are in.
            const std::shared_ptr<Buffer> stored = stream.getRawStreamData();
            bytes->assign(stored->getBuffer(), stored->getBuffer() + stored->getSize());
            return true;
        }
        BoundedSink sink(bytes);
        return stream.pipeStreamData(&sink, 0, qpdf_dl_generalized, true, false);
    });
    if (!read)
        bytes->clear();
    return read;
}

std::pair<int, int> PdfObject::objectId() const {
    return guarded(std::pair<int, int>{0, 0}, [this] {
        const QPDFObjGen id = impl->handle.getObjGen();
        return std::pair<int, int>{id.getObj(), id.getGen()};
    });
}

std::string PdfObject::description() const {
    return guarded(std::string("unreadable"),
                   [this] { return std::string(impl->handle.getTypeName()) + " " + impl->handle.unparse(); });
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> value) : impl(std::move(value)) {}
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::openData(const unsigned char* data, std::size_t length,
                                                   std::string* error) {
    try {
        auto made = std::make_unique<Impl>();
        made->pdf.setSuppressWarnings(true);
        made->pdf.processMemoryFile("drawing", reinterpret_cast<const char*>(data), length);
        made->pages = QPDFPageDocumentHelper(made->pdf).getAllPages();
        return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(made)));
    } catch (const std::exception& failure) {
        setError(error, failure.what());
        return nullptr;
    }
}

std::size_t PdfDocument::pageCount() const {
    return impl->pages.size();
}

double PdfDocument::mediaBoxHeight(std::size_t page) const {
    if (page >= impl->pages.size())
        return 0;
    return guarded(0.0, [this, page] {
        QPDFObjectHandle box = impl->pages[page].getMediaBox();
        if (!box.isRectangle())
            return 0.0;
        const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
        const double height = std::fabs(r.ury - r.lly);
        return std::isfinite(height) ? height : 0.0;
    });
}

PdfObject PdfDocument::pageDictionary(std::size_t page) const {
    if (page >= impl->pages.size())
        return PdfObject();
    return guarded(PdfObject(), [this, page] { return wrap(impl->pages[page].getObjectHandle()); });
}

PdfObject PdfDocument::pageResources(std::size_t page) const {
    if (page >= impl->pages.size())
        return PdfObject();
    return guarded(PdfObject(),
                   [this, page] { return wrap(impl->pages[page].getAttribute("/Resources", false)); });
}

bool PdfDocument::scanPage(std::size_t page, PdfContentHandler& handler, std::string* error) const {
    if (page >= impl->pages.size())
        return false;
    try {
        ContentCallbacks callbacks(handler);
        impl->pages[page].parseContents(&callbacks);
        return true;
    } catch (const std::exception& failure) {
        setError(error, failure.what());
        return false;
    }
}

bool PdfDocument::scanStream(const PdfObject& stream, PdfContentHandler& handler, std::string* error) {
    try {
        QPDFObjectHandle handle = stream.implementation().handle;
        if (!handle.isStream())
            return false;
        ContentCallbacks callbacks(handler);
        handle.parseAsContents(&callbacks);
        return true;
    } catch (const std::exception& failure) {
        setError(error, failure.what());
        return false;
    }
}

} // namespace platform
