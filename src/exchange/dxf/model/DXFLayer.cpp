/*
 * Builds a layer's state from a file's pairs, from a program layer or from defaults, and turns
 * that state back into pairs for an export. Reading keeps the colour number with its sign and
 * derives the off state from it, so entities take their colour through its magnitude while writing
 * restores the sign. Written records share their fixed opening pairs, and also hold references to
 * the master's remaining pairs rather than copies, so a change to such a pair shows in each record
 * that holds it.
 */
#include "exchange/dxf/model/DXFLayer.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFStringLinePair.h"

#include <climits>
#include <cstdlib>

using platform::Ref;

namespace {

constexpr std::int64_t kLayerFlagsCode = 70;
constexpr std::int64_t kColorCode = 62;
constexpr std::int64_t kLineTypeCode = 6;
constexpr std::int64_t kSubclassCode = 100;
constexpr std::uint64_t kFrozenBit = 1;
constexpr std::uint64_t kLockedBit = 4;
constexpr std::int64_t kExportColorNumber = 7;

Ref<DXFLinePair> keptPair(std::int64_t code, const char* text) {
    Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(code, text);
    made->keepForProgramLife();
    return made;
}

// The pairs every exported layer record opens with.
enum SharedPair { kLayerOpening, kSymbolTableMarker, kLayerMarker };

// The array is built on the first call and indexed by SharedPair, so its order must follow the
// enumerators.
const Ref<DXFLinePair>& layerSharedPair(SharedPair which) {
    static const Ref<DXFLinePair> pairs[] = {
        keptPair(kDXFSeparatorCode, "LAYER"),
        keptPair(kSubclassCode, "AcDbSymbolTableRecord"),
        keptPair(kSubclassCode, "AcDbLayerTableRecord"),
    };
    return pairs[which];
}

// The master's pairs that every exported record writes itself.
bool ownCode(std::int64_t code) {
    // Copying these from the master too would give a record a second name, colour or flags pair,
    // and the master's handle beside its own.
    return code == kDXFSeparatorCode || code == kDXFNameCode || code == kDXFHandleCode ||
           code == kColorCode || code == kLayerFlagsCode || code == kSubclassCode;
}

} // namespace

DXFLayer::DXFLayer(DXFHandleRegistry& registry)
    : DXFLinePairBase(std::nullopt, registry), layerName("Paper") {}

std::uint64_t DXFLayer::entityColorNumber() const {
    // The most negative number has no positive counterpart in 64 signed bits, so its magnitude,
    // 2^63, is formed unsigned; -3 simply gives 3.
    return colorNumber == INT64_MIN ? std::uint64_t(INT64_MAX) + 1
                                    : static_cast<std::uint64_t>(std::llabs(colorNumber));
}

DXFLayer::DXFLayer(const DXFLinePairList& pairs, std::size_t* mark) : DXFLinePairBase(pairs, mark) {
    // Only two bits are kept: flags of 69 (64 + 4 + 1) read as frozen and locked, and would be
    // written back as 5.
    std::uint64_t flags = 0;
    if (loadInteger(&flags, kLayerFlagsCode, false)) {
        frozen = (flags & kFrozenBit) != 0;
        locked = (flags & kLockedBit) != 0;
    }
    // A colour number of -3 means off with colour 3; the sign stays in colorNumber. Zero counts as
    // on.
    if (loadSignedInteger(&colorNumber, kColorCode, false))
        off = colorNumber < 0;
    std::string text;
    // Without a name pair layerName stays unset, which is how the index recognises a record to
    // skip.
    if (loadString(&text, kDXFNameCode, false))
        layerName = text;
    if (loadString(&text, kLineTypeCode, false))
        lineTypeName = text;
}

DXFLayer::DXFLayer(VLDLayer& layer, DXFHandleRegistry& registry)
    // A new handle from the registry: a layer's tag may be empty, or a handle the template already uses.
    : DXFLinePairBase(std::nullopt, registry), layerName(exportName(layer.layerName())),
      locked(layer.layerLock()), colorNumber(kExportColorNumber) {
    // Other states leave off and active false. Nothing here sets frozen, so an exported layer's
    // flags are 0 or 4.
    switch (layer.layerState()) {
    case VLDLayer::kLayerStateOff:
        off = true;
        break;
    case VLDLayer::kLayerStateActive:
        active = true;
        break;
    default:
        break;
    }
}

std::optional<std::string> DXFLayer::exportName(const std::optional<std::string>& name) {
    if (!name)
        return name;
    // Each reserved character is replaced by one other, so the length is kept: "A/B:1" becomes
    // "A_B_1".
    std::string allowed = *name;
    for (char& c : allowed)
        if (std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos)
            c = '_';
    return allowed;
}

void DXFLayer::loadLayerLinePairs(DXFLinePairList& pairs, const DXFLayer* master) const {
    pairs.push_back(layerSharedPair(kLayerOpening));
    if (DXFHandleLinePair* handle = handleEntity())
        pairs.push_back(Ref<DXFLinePair>::retaining(handle));
    pairs.push_back(layerSharedPair(kSymbolTableMarker));
    pairs.push_back(layerSharedPair(kLayerMarker));
    pairs.push_back(platform::make<DXFStringLinePair>(kDXFNameCode, layerName.value_or(std::string())));
    pairs.push_back(platform::make<DXFIntegerLinePair>(
        kLayerFlagsCode, static_cast<std::int64_t>((frozen ? kFrozenBit : 0) | (locked ? kLockedBit : 0))));
    // A number of the file may be the most negative one, whose negation does not exist.
    const std::int64_t magnitude = colorNumber == INT64_MIN ? INT64_MAX : std::abs(colorNumber);
    // The magnitude is negated, not the number itself, so a number already negative stays so: off
    // with -3 writes -3, and off with 7 writes -7.
    pairs.push_back(platform::make<DXFIntegerLinePair>(kColorCode, off ? -magnitude : colorNumber));
    if (!master)
        return;
    // The master's line type pair (6) is among those carried over, since lineTypeName is not
    // written above.
    for (const Ref<DXFLinePair>& pair : master->linePairsBase())
        if (!ownCode(pair->codeLinePair()))
            pairs.push_back(pair);
}
