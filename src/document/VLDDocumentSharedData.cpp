/*
 * Keeps byte records in one optional list and searches it front to back by tag string, so the
 * first record with a tag answers for it. Records arrive from a stored array, a paste or a
 * graphic's first subscription, and leave one by one on unsubscribing or all together once the PDF
 * images are built. Lookups hand out pointers into the records, so a caller must not keep them
 * across a change to the list. Loading needs the list filled before the images are built, because
 * building ends by dropping it.
 */
#include "document/VLDDocumentSharedData.h"

#include "document/VLDLayer.h"
#include "images/VLDPDFImage.h"
#include "images/VLDSharedData.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"

#include <memory>

using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

void VLDDocumentSharedData::addSharedData(const Ref<VLDSharedData>& record) {
    if (!record)
        return;
    // The tag isn't checked here: a second record under the same tag would sit behind the first,
    // out of reach of lookups. The callers in this class look the tag up beforehand.
    if (!sharedRecords)
        sharedRecords.emplace();
    sharedRecords->push_back(record);
}

VLDSharedData* VLDDocumentSharedData::sharedDataWithTag(const std::optional<std::string>& tagString) const {
    if (!tagString || !sharedRecords)
        return nullptr;
    for (const Ref<VLDSharedData>& record : *sharedRecords)
        if (record->sharedDataTagString() == *tagString)
            return record.get();
    return nullptr;
}

const std::vector<std::uint8_t>*
VLDDocumentSharedData::sharedDataDataWithTag(const std::optional<std::string>& tagString) const {
    const VLDSharedData* record = sharedDataWithTag(tagString);
    // Null covers both a missing record and a record without bytes. Otherwise the pointer leads
    // into the record itself, not to a copy.
    return record && record->sharedData() ? &*record->sharedData() : nullptr;
}

void VLDDocumentSharedData::subscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                                    const std::optional<std::string>& sharedTagString,
                                                    std::vector<std::uint8_t> data) {
    if (VLDSharedData* record = sharedDataWithTag(sharedTagString)) {
        // Without a graphic tag, an existing record is left just as it was.
        if (graphicTagString)
            record->subscribeGraphicWithTagString(*graphicTagString);
        return;
    }
    std::optional<std::vector<std::string>> subscribers;
    if (graphicTagString)
        subscribers.emplace(1, *graphicTagString);
    addSharedData(platform::make<VLDSharedData>(std::move(data), sharedTagString.value_or(std::string()),
                                                std::move(subscribers)));
}

void VLDDocumentSharedData::unsubscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                                      const std::optional<std::string>& sharedTagString) {
    if (!sharedTagString || !sharedRecords)
        return;
    auto& records = *sharedRecords;
    for (auto it = records.begin(); it != records.end(); ++it) {
        if ((*it)->sharedDataTagString() != *sharedTagString)
            continue;
        // Without a graphic tag nobody is unsubscribed, yet the record still goes if it already
        // reports itself clear.
        if (graphicTagString)
            (*it)->unsubscribeGraphicWithTagString(*graphicTagString);
        if ((*it)->sharedDataClear())
            records.erase(it);
        if (records.empty())
            sharedRecords.reset();
        // The loop must end here: erasing invalidates the iterator, and the reset destroys the
        // vector that records refers to.
        return;
    }
}

void VLDDocumentSharedData::loadSharedDataFromArchiveArray(const PlistValue& records) {
    // Cleared before the type check, so a value that is no array still discards the previous list.
    sharedRecords.reset();
    const platform::PlistArray* list = records.asArray();
    if (!list)
        return;
    sharedRecords.emplace();
    for (const PlistValue& record : *list)
        if (record.isDictionary())
            sharedRecords->push_back(VLDSharedData::sharedDataWithPropertyList(record));
}

PlistValue VLDDocumentSharedData::sharedDataArchiveArray() const {
    if (!sharedRecords)
        return {};
    platform::PlistArray list;
    for (const Ref<VLDSharedData>& record : *sharedRecords)
        list.push_back(record->propertyListRepresentation());
    return PlistValue::array(std::move(list));
}

void VLDDocumentSharedData::installSharedDataWithArray(const PlistValue& records) {
    const platform::PlistArray* list = records.asArray();
    if (!list)
        return;
    for (const PlistValue& record : *list) {
        // Bytes already here win: if this drawing has bytes for A and the paste brings A and B,
        // only B is added.
        if (!record.isDictionary() ||
            sharedDataDataWithTag(std::string(record["SharedDataTag"].stringValue())))
            continue;
        addSharedData(VLDSharedData::sharedDataWithPropertyList(record));
    }
}

void VLDDocumentSharedData::buildSharedPDFImages(const std::vector<Ref<VLDLayer>>& layers,
                                                 GraphicView* view) {
    if (!sharedRecords)
        return;
    const Ref<PDFImageList> found = platform::make<PDFImageList>();
    for (const Ref<VLDLayer>& layer : layers)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            graphic->loadPDFImages(found.get());
    // Drawn empty until now: each is drawn again with its page.
    for (const Ref<VLDPDFImage>& image : found->images) {
        image->buildImageFromImageData();
        if (view)
            view->invalidateGraphic(*image);
    }
    // Dropped only after the last image is built. A second call then returns at the top until
    // records are added again.
    sharedRecords.reset();
}

// Pasted PDF image graphics that carry a shared-data tag take their bytes from the records pasted with
// them, else from this drawing's, so they hold their bytes themselves from the start.
void VLDDocumentSharedData::resolvePastedSharedData(const std::vector<Ref<VLDGraphic>>& graphics,
                                                    const PlistValue& pastedRecords) const {
    const Ref<PDFImageList> found = platform::make<PDFImageList>();
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->loadPDFImages(found.get());
    for (const Ref<VLDPDFImage>& image : found->images) {
        // An image that already has bytes keeps them, and one without a tag has nothing to look
        // up.
        if (image->imageData() || !image->sharedDataTag())
            continue;
        const std::string& tag = *image->sharedDataTag();
        std::shared_ptr<const PlistData> bytes;
        // A pasted record with the right tag but no data doesn't end the search, so a later one
        // may still supply the bytes.
        if (const platform::PlistArray* records = pastedRecords.asArray())
            for (const PlistValue& record : *records)
                if (record["SharedDataTag"].stringValue() == tag && record["SharedData"].asData()) {
                    bytes = std::make_shared<const PlistData>(*record["SharedData"].asData());
                    break;
                }
        if (!bytes)
            if (const std::vector<std::uint8_t>* own = sharedDataDataWithTag(tag))
                bytes = std::make_shared<const PlistData>(*own);
        // With no bytes from either source the image is left unchanged.
        if (bytes)
            image->buildImageRepWithData(std::move(bytes));
    }
}
