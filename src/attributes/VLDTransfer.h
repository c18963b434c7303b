#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>

// Transfer reference, position, size, format and interaction codes.
inline constexpr std::int32_t kTransferReferenceScreen = 7321;
inline constexpr std::int32_t kTransferPositionCenter = 7321;
inline constexpr std::int32_t kTransferSizeMediumScreen = 7021;
inline constexpr std::int32_t kTransferFormatNative = 7221;
inline constexpr std::int32_t kTransferInteractionUniformScale = 7121;

// The transfer instructions that travel with a library graphic: whether the whole graphic is placed or
// only some of its attributes are handed to the selection, and how a placed graphic is sized, positioned,
// formatted and edited. A settings object that each graphic owns and copies, not a shared value; it is
// stored under the graphic's "VLDTransfer" key.
class VLDTransfer : public platform::Object, public VLDPersistence {
public:
    struct Settings {
        bool useInstructionsTransfer = true;
        std::int32_t referenceTransfer = kTransferReferenceScreen;
        std::int32_t positionTransfer = kTransferPositionCenter;
        std::int32_t sizeTransfer = kTransferSizeMediumScreen;
        std::int32_t formatTransfer = kTransferFormatNative;
        std::int32_t interactionTransfer = kTransferInteractionUniformScale;
        // Which attributes travel.
        bool fillColorScopeTransfer = false;
        bool lineStyleScopeTransfer = false;
        bool graphicScopeTransfer = true;
        bool colorAndStyleScopeTransfer = true;
        bool gradientScopeTransfer = true;
        bool patternScopeTransfer = true;
        bool hatchScopeTransfer = true;
        bool dashesScopeTransfer = true;
        bool crossOverScopeTransfer = true;
        bool arrowsScopeTransfer = true;
        bool brushScopeTransfer = false;
        bool shadowScopeTransfer = false;
        bool annotationScopeTransfer = false;
        bool dimensionScopeTransfer = false;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    // The factory settings.
    VLDTransfer() = default;
    platform::Ref<VLDTransfer> copy() const {
        platform::Ref<VLDTransfer> copied = platform::make<VLDTransfer>();
        copied->values = values;
        return copied;
    }

    const Settings& settings() const { return values; }
    void setSettings(const Settings& settings) { values = settings; }

    // Flags as "YES"/"NO", codes by their English names.
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present sets its setting (a name that matches no code gives the kind's lowest code); a
    // missing key leaves its setting.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    Settings values;
};
