/*
 * Builds a PDF object by object in one QPDF document and serializes it on request. Dictionaries
 * and values arrive as PDF syntax and are parsed against that document, so they can name streams
 * added before. Streams therefore come first, then the pages that use them, then the annotations
 * of the last page, and bytes at the end.
 */
#include "images/PDFBuilder.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

PDFBuilder::PDFBuilder() : pdf(std::make_unique<QPDF>()) {
    // Sets up the catalog and page tree that page and pageTreeResources rely on.
    pdf->emptyPDF();
}

// Defined here because the header only declares QPDF, and unique_ptr needs the complete type to
// delete it.
PDFBuilder::~PDFBuilder() = default;

std::string PDFBuilder::stream(const std::string& dict, const std::string& data) {
    QPDFObjectHandle made = QPDFObjectHandle::newStream(pdf.get(), data);
    QPDFObjectHandle parsed = QPDFObjectHandle::parse(pdf.get(), dict);
    // Entries are copied one at a time, so those the stream already has stay unless dict names
    // them.
    for (const std::string& key : parsed.getKeys())
        made.getDict().replaceKey(key, parsed.getKey(key));
    made = pdf->makeIndirectObject(made);
    return std::to_string(made.getObjectID()) + " 0 R";
}

void PDFBuilder::setKey(const std::string& reference, const std::string& key, const std::string& value) {
    // A reference alone is no object of the parser's; inside an array it is.
    QPDFObjectHandle parsed = QPDFObjectHandle::parse(pdf.get(), "[" + value + "]").getArrayItem(0);
    // stoi stops at the first space, so "7 0 R" gives object 7; the generation is taken as 0.
    pdf->getObjectByID(std::stoi(reference), 0).getDict().replaceKey(key, parsed);
}

void PDFBuilder::page(const std::string& content, const std::string& resources, double height) {
    QPDFObjectHandle dict = QPDFObjectHandle::parse(pdf.get(), "<< /Type /Page /MediaBox [0 0 612 " +
                                                                   std::to_string(height) + "] >>");
    if (!resources.empty())
        dict.replaceKey("/Resources", QPDFObjectHandle::parse(pdf.get(), resources));
    dict.replaceKey("/Contents", pdf->makeIndirectObject(QPDFObjectHandle::newStream(pdf.get(), content)));
    // The false appends the page at the end, which is what lets pageAnnotations find it with
    // back().
    QPDFPageDocumentHelper(*pdf).addPage(QPDFPageObjectHelper(pdf->makeIndirectObject(dict)), false);
}

void PDFBuilder::pageAnnotations(const std::string& annotations) {
    // Needs at least one page, as back() on an empty list is undefined.
    QPDFPageDocumentHelper(*pdf).getAllPages().back().getObjectHandle().replaceKey(
        "/Annots", QPDFObjectHandle::parse(pdf.get(), annotations));
}

void PDFBuilder::pageTreeResources(const std::string& resources) {
    pdf->getRoot().getKey("/Pages").replaceKey("/Resources", QPDFObjectHandle::parse(pdf.get(), resources));
}

std::vector<std::uint8_t> PDFBuilder::bytes() {
    QPDFWriter writer(*pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::vector<std::uint8_t>(buffer->getBuffer(), buffer->getBuffer() + buffer->getSize());
}
