// The module that holds the PDF library, loaded when a PDF is first read (platform/PdfReaderModule.h).
// Built as C++17, the level the library's headers build at with every compiler we use. Nothing of the
// library leaves this file, its exceptions included.
#include "platform/PdfReaderModule.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace platform::pdfmodule {
namespace {

// Every question to the library may throw on a damaged object; a damaged object answers as null would.
template <class Answer, class Fn> Answer guarded(Answer fallback, Fn&& fn) {
    // The fallback is built before fn runs, so an expression such as null() is evaluated on each
    // call, outside the try. Only exceptions derived from std::exception are turned into the
    // fallback.
    try {
        return fn();
    } catch (const std::exception&) {
        return fallback;
    }
}

// A null error means the caller doesn't want the reason.
void setError(std::string* error, const std::string& reason) {
    if (error)
        *error = reason;
}

// Lets has and get treat a stream like the dictionary it carries. Other kinds come back unchanged,
// so callers still have to check isDictionary.
QPDFObjectHandle dictionaryOf(const QPDFObjectHandle& handle) {
    QPDFObjectHandle object = handle;
    if (object.isStream())
        return object.getDict();
    return object;
}

// Collects a stream's bytes and stops once they pass the limit.
class BoundedSink : public Pipeline {
public:
    // There is no next pipeline: the bytes end here. The limit counts what target already holds
    // too, so streamData clears it first.
    BoundedSink(std::vector<unsigned char>* target, std::size_t limit)
        : Pipeline("bounded", nullptr), bytes(target), limit(limit) {}
    void write(unsigned char const* data, size_t length) override {
        // Checked before appending, so the vector never grows past the limit. With a limit of 10
        // and 8 bytes held, a chunk of 2 is accepted, while a chunk of 3 throws and adds nothing.
        if (bytes->size() + length > limit)
            throw std::length_error("stream too large");
        bytes->insert(bytes->end(), data, data + length);
    }
    // Nothing is held back in write, so there is nothing to flush.
    void finish() override {}

private:
    std::vector<unsigned char>* bytes;
    std::size_t limit;
};

class QpdfValue final : public Value {
public:
    explicit QpdfValue(QPDFObjectHandle handle)
        : handle(std::move(handle)), knownKind(guarded(Kind::Null, [this] { return kindOf(); })) {}
    static std::shared_ptr<Value> wrap(QPDFObjectHandle handle) {
        return std::make_shared<QpdfValue>(std::move(handle));
    }
    // Stands for a missing or unreadable object in at, get and streamDict. It is a real Value and
    // not a null pointer, so lookups can be chained without testing each step.
    static std::shared_ptr<Value> null() { return wrap(QPDFObjectHandle::newNull()); }

    Kind kind() const override { return knownKind; }
    // A value of another kind answers false, as the boolean false does; kind() tells them apart.
    bool boolValue() const override {
        return guarded(false, [this] { return handle.isBool() && handle.getBoolValue(); });
    }
    // Reals are not truncated: 1.5 answers 0 here, while numberValue takes integers and reals
    // alike.
    long long integerValue() const override {
        return guarded(0LL, [this] { return handle.isInteger() ? handle.getIntValue() : 0LL; });
    }
    double numberValue() const override {
        return guarded(0.0, [this] { return handle.isNumber() ? handle.getNumericValue() : 0.0; });
    }
    // Strings come back as their bytes, with no conversion to UTF-8. Kinds without text give an
    // empty string, which an empty PDF string gives too.
    std::string text() const override {
        return guarded(std::string(), [this] {
            if (handle.isName()) {
                // The library keeps the slash in names, so "/Type" is returned as "Type". has and
                // get put the slash back, which lets a name's text serve directly as a key.
                const std::string full = handle.getName();
                return full.empty() || full[0] != '/' ? full : full.substr(1);
            }
            if (handle.isString())
                return handle.getStringValue();
            if (handle.isOperator())
                return handle.getOperatorValue();
            return std::string();
        });
    }

    int count() const override {
        return guarded(0, [this] { return handle.isArray() ? handle.getArrayNItems() : 0; });
    }
    std::shared_ptr<Value> at(int index) const override {
        return guarded(null(), [this, index] {
            // The array test comes first, so the library is asked for an item count only on
            // arrays.
            if (!handle.isArray() || index < 0 || index >= handle.getArrayNItems())
                return null();
            return wrap(handle.getArrayItem(index));
        });
    }
    bool has(const std::string& key) const override {
        return guarded(false, [this, &key] {
            QPDFObjectHandle dict = dictionaryOf(handle);
            // In PDF an entry whose value is null is the same as no entry, so it counts as absent
            // here.
            return dict.isDictionary() && dict.hasKey("/" + key) && !dict.getKey("/" + key).isNull();
        });
    }
    std::shared_ptr<Value> get(const std::string& key) const override {
        return guarded(null(), [this, &key] {
            QPDFObjectHandle dict = dictionaryOf(handle);
            if (!dict.isDictionary() || !dict.hasKey("/" + key))
                return null();
            return wrap(dict.getKey("/" + key));
        });
    }
    std::shared_ptr<Value> streamDict() const override {
        return guarded(null(), [this] { return handle.isStream() ? wrap(handle.getDict()) : null(); });
    }
    // With raw set, the bytes are delivered with their filters still applied, and limit is not
    // consulted. bytes must not be null, and its earlier content is lost even when the read fails.
    bool streamData(std::vector<unsigned char>* bytes, bool raw, std::size_t limit) const override {
        bytes->clear();
        const bool read = guarded(false, [this, bytes, raw, limit] {
            QPDFObjectHandle stream = handle;
            if (!stream.isStream())
                return false;
            if (raw) {
                // Stored bytes are no larger than the file they are in.
                const std::shared_ptr<Buffer> stored = stream.getRawStreamData();
                bytes->assign(stored->getBuffer(), stored->getBuffer() + stored->getSize());
                return true;
            }
            BoundedSink sink(bytes, limit);
            // The 0 asks for no re-encoding. The generalized level undoes general-purpose filters
            // such as Flate but not image compression such as DCT.
            return stream.pipeStreamData(&sink, 0, qpdf_dl_generalized, true, false);
        });
        // Bytes may have arrived before the failure; a false result goes with an empty vector.
        if (!read)
            bytes->clear();
        return read;
    }

    // Direct objects have no number and give {0, 0}, the same answer as a failure.
    std::pair<int, int> objectId() const override {
        return guarded(std::pair<int, int>{0, 0}, [this] {
            const QPDFObjGen id = handle.getObjGen();
            return std::pair<int, int>{id.getObj(), id.getGen()};
        });
    }
    // An indirect object is written as its reference, so an array may read "array 12 0 R" without
    // its items.
    std::string description() const override {
        return guarded(std::string("unreadable"),
                       [this] { return std::string(handle.getTypeName()) + " " + handle.unparse(); });
    }

    // Mutable: the library's handles resolve indirect objects lazily behind a const face.
    mutable QPDFObjectHandle handle;

private:
    // One question to the library, asked once: the callers ask each object's kind several times over.
    Kind kindOf() const {
        // Asking for the type code resolves an indirect object, which may throw on a damaged file;
        // the constructor's guard then settles on Kind::Null.
        switch (handle.getTypeCode()) {
        case ot_null:
            return Kind::Null;
        case ot_boolean:
            return Kind::Bool;
        case ot_integer:
            return Kind::Integer;
        case ot_real:
            return Kind::Real;
        case ot_name:
            return Kind::Name;
        case ot_string:
            return Kind::String;
        case ot_array:
            return Kind::Array;
        case ot_dictionary:
            return Kind::Dictionary;
        case ot_stream:
            return Kind::Stream;
        case ot_operator:
            return Kind::Operator;
        // Inline image data from a content stream, for one, ends up here.
        default:
            return Kind::Other;
        }
    }

    // Must stay declared after handle: members are initialized in declaration order, and kindOf
    // reads handle.
    Kind knownKind;
};

// Passes each object the library's content parser finds to a ValueHandler, in stream order, so
// operands come before their operator. The handler is only referenced and must outlive the parse.
class ContentCallbacks : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit ContentCallbacks(ValueHandler& target) : handler(target) {}
    void handleObject(QPDFObjectHandle object) override {
        // The library catches this termination itself, so a scan that the handler stops early
        // still returns true from scanPage or scanStream.
        if (!handler.handleValue(QpdfValue::wrap(object)))
            terminateParsing();
    }
    void handleEOF() override {}

private:
    ValueHandler& handler;
};

class QpdfDocument final : public Document {
public:
    // Indirect objects are resolved through pdf, so Values taken from this document depend on it
    // staying alive. It is declared before pages so that the page helpers are destroyed first.
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;

    std::size_t pageCount() const override { return pages.size(); }

    double mediaBoxHeight(std::size_t page) const override {
        if (page >= pages.size())
            return 0;
        return guarded(0.0, [this, page] {
            // The box may be inherited from a parent node of the page tree.
            QPDFObjectHandle box = pageAt(page).getMediaBox();
            if (!box.isRectangle())
                return 0.0;
            const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
            // The corners may be given in either order: [0 792 612 0] is 792 high, just as [0 0
            // 612 792] is.
            const double height = std::fabs(r.ury - r.lly);
            return std::isfinite(height) ? height : 0.0;
        });
    }
    std::shared_ptr<Value> pageDictionary(std::size_t page) const override {
        if (page >= pages.size())
            return QpdfValue::null();
        return guarded(QpdfValue::null(),
                       [this, page] { return QpdfValue::wrap(pageAt(page).getObjectHandle()); });
    }
    std::shared_ptr<Value> pageResources(std::size_t page) const override {
        if (page >= pages.size())
            return QpdfValue::null();
        return guarded(QpdfValue::null(), [this, page] {
            // Resources may also be inherited. The false asks for no private copy, so several
            // pages can answer with the same dictionary.
            return QpdfValue::wrap(pageAt(page).getAttribute("/Resources", false));
        });
    }
    // A page out of range returns false and leaves error untouched. After a parse failure the
    // handler has already received the values that came before the damage.
    bool scanPage(std::size_t page, ValueHandler& handler, std::string* error) const override {
        if (page >= pages.size())
            return false;
        try {
            ContentCallbacks callbacks(handler);
            pageAt(page).parseContents(&callbacks);
            return true;
        } catch (const std::exception& failure) {
            setError(error, failure.what());
            return false;
        }
    }

private:
    // The library's page helpers answer through non-const members.
    QPDFPageObjectHelper& pageAt(std::size_t page) const {
        // openData makes documents as non-const objects, so the cast is well defined. There is no
        // range check here; each caller makes its own first.
        return const_cast<QPDFPageObjectHelper&>(pages[page]);
    }
};

class QpdfReader final : public Reader {
public:
    std::shared_ptr<Value> null() const override { return QpdfValue::null(); }

    // Text that cannot be parsed gives the same null value as the text "null".
    std::shared_ptr<Value> parse(const std::string& text) const override {
        return guarded(null(), [&text] { return QpdfValue::wrap(QPDFObjectHandle::parse(text)); });
    }

    // The library reads from data without copying it, so the buffer must stay valid and unchanged
    // as long as the returned document lives.
    std::unique_ptr<Document> openData(const unsigned char* data, std::size_t length,
                                       std::string* error) const override {
        try {
            auto made = std::make_unique<QpdfDocument>();
            // Set before the data is processed, so that warnings raised while opening are silenced
            // too.
            made->pdf.setSuppressWarnings(true);
            made->pdf.processMemoryFile("drawing", reinterpret_cast<const char*>(data), length);
            // The page tree is flattened once, so page indexes stay fixed for the document's life.
            // A tree that cannot be walked fails the opening here.
            made->pages = QPDFPageDocumentHelper(made->pdf).getAllPages();
            return made;
        } catch (const std::exception& failure) {
            setError(error, failure.what());
            return nullptr;
        }
    }

    bool scanStream(const Value& stream, ValueHandler& handler, std::string* error) const override {
        try {
            // The cast is unchecked: stream must be a Value made by this module. Copying the
            // handle does not copy the stream.
            QPDFObjectHandle handle = static_cast<const QpdfValue&>(stream).handle;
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
};

} // namespace
} // namespace platform::pdfmodule

// C linkage keeps the symbol name plain and the visibility attribute exports it, so it can be
// looked up by name. The reader is made on the first call and shared by later ones; callers must
// not delete it.
extern "C" __attribute__((visibility("default"))) const platform::pdfmodule::Reader* velonmar_pdf_reader() {
    static const platform::pdfmodule::QpdfReader reader;
    return &reader;
}
