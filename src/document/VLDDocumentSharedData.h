#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GraphicView;
class VLDGraphic;
class VLDLayer;
class VLDSharedData;

// A drawing's shared data records: bytes kept once under a tag string for the graphics that subscribe to
// them (the PDF of PDF images), read with the drawing under "SharedData", handed to the graphics once
// loading is over, and matched up again for pasted graphics. The list is absent until the first record
// and released with the last. Owned by its document. Main thread only.
class VLDDocumentSharedData {
public:
    // Absent until the first record; released with the last.
    const std::optional<std::vector<platform::Ref<VLDSharedData>>>& sharedDataArray() const {
        return sharedRecords;
    }
    void addSharedData(const platform::Ref<VLDSharedData>& record);
    VLDSharedData* sharedDataWithTag(const std::optional<std::string>& tagString) const;
    const std::vector<std::uint8_t>* sharedDataDataWithTag(const std::optional<std::string>& tagString) const;
    // The data is taken only when no record has the shared tag string yet.
    void subscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                 const std::optional<std::string>& sharedTagString,
                                 std::vector<std::uint8_t> data);
    // The record goes with its last subscriber.
    void unsubscribeGraphicWithTag(const std::optional<std::string>& graphicTagString,
                                   const std::optional<std::string>& sharedTagString);
    // A new list from the stored records of "SharedData"; none for a value that is no array.
    void loadSharedDataFromArchiveArray(const platform::PlistValue& records);
    // The records' stored forms, written under "SharedData"; null without a list.
    platform::PlistValue sharedDataArchiveArray() const;
    // The records of a pasted "SharedDataArchiveArray" whose tag finds no bytes here yet.
    void installSharedDataWithArray(const platform::PlistValue& records);
    // Every PDF image graphic of the layers takes the shared bytes it needs as its own, redrawn in view
    // when given; then the list is dropped, so the graphics stand on their own after loading.
    void buildSharedPDFImages(const std::vector<platform::Ref<VLDLayer>>& layers, GraphicView* view);
    // Pasted PDF image graphics that carry a shared-data tag take their bytes from the records pasted
    // with them, else from this drawing's.
    void resolvePastedSharedData(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                 const platform::PlistValue& pastedRecords) const;

private:
    std::optional<std::vector<platform::Ref<VLDSharedData>>> sharedRecords;
};
