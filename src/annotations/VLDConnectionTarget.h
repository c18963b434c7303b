#pragma once

#include "foundation/VLDArchiveStoreTargetO.h"
#include "model/ConnectorHooks.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class VLDConnectorSpec;
template <typename Owner> struct VLDStoredField;

// The record of how a connector's two ends are glued: per end (spot 0 the start, spot 1 the end) the
// target graphic, its connection index (kNoConnectionIndex when free), the target's tag string and tag,
// and the move-connection lock; beside them the connector spec that decides which connection points the
// targets offer. Whether an end is glued is told by its index alone.
//
// The graphic is the live link, held counted so that a record (a connector's, or one kept by an undo
// step) never names a freed graphic; the target's registry names the connector without holding it, so
// the two do not keep each other alive. The tag string is the durable link, written to files and the
// pasteboard. Only spots 0 and 1 exist: setters ignore any other spot. Main thread only.
class VLDConnectionTarget : public VLDArchiveStoreTargetO, public GraphicConnectionTarget {
public:
    static constexpr std::string_view kClassName = "VLDConnectionTarget";

    // Both ends free; a copy of the user's default connector spec.
    explicit VLDConnectionTarget(OwnedByRef owned);
    static platform::Ref<VLDConnectionTarget> make();

    static void initTargetInfo(VLDTargetInfo* info) { *info = VLDTargetInfo(); }
    // 1 for spot 0, 0 for any other value.
    static int otherSpotForSpot(int spot) { return spot == 0 ? 1 : 0; }

    // The same target graphics, a copy of the spec; locks off.
    platform::Ref<VLDConnectionTarget> copy() const;

    std::string_view className() const override { return kClassName; }

    // Per end
    VLDTargetInfo targetInfoForSpot(int spot) const override;
    VLDGraphic* targetGraphicOForSpot(int spot) const;
    void setTargetGraphicO(VLDGraphic* graphic, int spot) override;
    std::int64_t targetIndexForSpot(int spot) const;
    void setTargetIndex(std::int64_t index, int spot);
    std::string targetGraphicTagStringForSpot(int spot) const;
    void setTargetGraphicTagString(std::string tagString, int spot);
    std::uint32_t targetGraphicTagForSpot(int spot) const;
    void setTargetGraphicTag(std::uint32_t tag, int spot);
    bool moveConnectionLockForSpot(int spot) const;
    void setMoveConnectionLock(bool lock, int spot);
    // The graphic with its tag string and tag; none clears all three. The index is left alone.
    void loadTargetGraphic(VLDGraphic* graphic, int spot);
    // Whether the end is glued (its index is not kNoConnectionIndex).
    bool spotConnected(int spot) const { return targetIndexForSpot(spot) != kNoConnectionIndex; }

    // Whole records: the end's five fields copied out (another spot leaves info as it was), and
    // overwritten. Moving a record out into an undo step and back is this pair.
    void loadTargetInfoFromSpot(VLDTargetInfo* info, int spot) const;
    void loadTargetInfoToSpot(int spot, const VLDTargetInfo& info);

    const VLDConnectorSpec& connectorSpec() const override { return *spec; }
    const platform::Ref<VLDConnectorSpec>& connectorSpecRef() const { return spec; }
    // Keeps the given spec itself, not a copy.
    void setConnectorSpec(platform::Ref<VLDConnectorSpec> value);

    // Drops both ends' graphics, tag strings and tags; indices and locks stay.
    void deleteConnections();

    // Hands the store to the spec, then keeps it.
    void setArchiveStoreRef(VLDArchiveStore* store);
    // "ConnectorSpec", and for each glued end with a tag string its tag string and index.
    platform::PlistValue propertyListRepresentation() const override;
    // Reads the keys present; a start or end index is read first and only then its tag string. Graphics
    // are left for resolution by tag. An index below kNoConnectionIndex leaves the end free.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Debugging texts.
    std::string description() const;

private:
    void checkSpot(int spot) const;
    static std::span<const VLDStoredField<VLDConnectionTarget>> storedFields();
    template <int Spot> static constexpr VLDStoredField<VLDConnectionTarget> endTagField();
    template <int Spot> static constexpr VLDStoredField<VLDConnectionTarget> endIndexField();
    // Whether the end is written: glued, to a graphic that can be found again.
    bool endWritten(int spot) const;

    std::array<VLDTargetInfo, 2> ends;
    // The graphics the ends' plain pointers name, held.
    std::array<platform::Ref<VLDGraphic>, 2> held;
    platform::Ref<VLDConnectorSpec> spec;
};
