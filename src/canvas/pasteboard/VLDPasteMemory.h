#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class VLDDocumentView;
class VLDGraphic;

// Where the next paste of the same copy lands: one cascade step (five nudges) further per paste, or, once
// the first pasted copy has been moved, that copy's offset from the copied graphic repeated. Each drawing
// view owns one. Main thread only.
class VLDPasteMemory : public platform::Object {
public:
    // The change count of a fresh memory, which no pasteboard has.
    static constexpr std::int64_t kNoChangeCount = -1;
    // The change count paste in place leaves, so the next paste of the same content starts afresh.
    static constexpr std::int64_t kInPlaceChangeCount = 0;

    VLDPasteMemory();
    ~VLDPasteMemory() override;

    // The view whose nudge step and document the memory uses; not owned.
    void setGraphicView(VLDDocumentView* view) { graphicView = view; }

    std::int64_t pasteboardChangeCount() const { return changeCount; }
    void setPasteboardChangeCount(std::int64_t count) { changeCount = count; }
    std::int64_t pasteCascadeNumber() const { return cascadeNumber; }
    void setPasteCascadeNumber(std::int64_t number) { cascadeNumber = number; }
    platform::Point pasteCascadeDelta() const { return cascadeDelta; }
    void setPasteCascadeDelta(platform::Point delta) { cascadeDelta = delta; }
    std::uint64_t masterGraphicTag() const { return masterTag; }
    std::uint64_t referenceGraphicTag() const { return referenceTag; }

    // Every offset is zero until the next reset.
    void zeroDelta() { zero = true; }
    // A new cascade for content of that change count: no pastes, no master, no reference.
    void resetPasteMemoryForChangeCount(std::int64_t count);
    // The offset of the paste being made (the cascade number already raised for it).
    platform::Point delta() const;
    // The cascade's own steps alone (five nudges per paste made), whatever a master graphic says.
    platform::Point cascadeStepDelta() const;
    // The copied graphic that later pastes measure their offset from.
    void rememberMasterGraphic(const VLDGraphic& graphic);
    // The first graphic pasted while a master is known becomes the reference for the rest of the cascade.
    void rememberReferenceGraphic(const VLDGraphic& graphic);

private:
    platform::Point nudgeStep() const;

    std::int64_t changeCount = kNoChangeCount;
    std::int64_t cascadeNumber = 0;
    platform::Point cascadeDelta;
    std::uint64_t masterTag = 0;
    std::uint64_t referenceTag = 0;
    bool zero = false;
    VLDDocumentView* graphicView = nullptr;
};
