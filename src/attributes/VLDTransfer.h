#pragma once

#include "attributes/VLDDefaultValueSlot.h"

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTransferDefaultsKey = "Transfer.Tobrenn";

// The rectangle a placed graphic is sized and positioned against.
inline constexpr std::int32_t kTransferReferenceScreen = 7321;
inline constexpr std::int32_t kTransferReferenceDrawing = 7322;
inline constexpr std::int32_t kTransferReferencePage = 7323;
// Where in that rectangle it goes (the numbers are shared with the references).
inline constexpr std::int32_t kTransferPositionCenter = 7321;
inline constexpr std::int32_t kTransferPositionTopLeft = 7322;
inline constexpr std::int32_t kTransferPositionTopCenter = 7323;
inline constexpr std::int32_t kTransferPositionTopRight = 7324;
inline constexpr std::int32_t kTransferPositionCenterLeft = 7325;
inline constexpr std::int32_t kTransferPositionCenterRight = 7326;
inline constexpr std::int32_t kTransferPositionBottomLeft = 7327;
inline constexpr std::int32_t kTransferPositionBottomCenter = 7328;
inline constexpr std::int32_t kTransferPositionBottomRight = 7329;
// How large it becomes.
inline constexpr std::int32_t kTransferSizeMediumScreen = 7021;
inline constexpr std::int32_t kTransferSizeSmallScreen = 7022;
inline constexpr std::int32_t kTransferSizeLargeScreen = 7023;
inline constexpr std::int32_t kTransferSizeSmallDrawing = 7024;
inline constexpr std::int32_t kTransferSizeMediumDrawing = 7025;
inline constexpr std::int32_t kTransferSizeLargeDrawing = 7026;
inline constexpr std::int32_t kTransferSizeScaled = 7027;
inline constexpr std::int32_t kTransferSizeAsDrawn = 7028;
// The form it arrives in.
inline constexpr std::int32_t kTransferFormatNative = 7221;
inline constexpr std::int32_t kTransferFormatPDF = 7222;
inline constexpr std::int32_t kTransferFormatTIF = 7223;
// How it can be edited afterwards.
inline constexpr std::int32_t kTransferInteractionUniformScale = 7121;
inline constexpr std::int32_t kTransferInteractionFrozen = 7122;
inline constexpr std::int32_t kTransferInteractionScale = 7123;
inline constexpr std::int32_t kTransferInteractionEdit = 7124;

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

    struct FactoryTag {};
    // The settings of the default transfer for new graphics.
    VLDTransfer();
    explicit VLDTransfer(FactoryTag) {}
    static platform::Ref<VLDTransfer> initDefaultDefault();
    // The factory settings overlaid with stored.
    static platform::Ref<const VLDTransfer> defaultFromStoredDictionary(const platform::PlistValue& stored);
    platform::Ref<VLDTransfer> copy() const;

    const Settings& settings() const { return values; }
    void setSettings(const Settings& settings) { values = settings; }

    // The constructors of library elements made from one attribute value. noneTransfer: the default's
    // codes, instructions in force, every scope off; the others start from it.
    static platform::Ref<VLDTransfer> noneTransfer();
    // The whole graphic, centred on the screen at medium size, natively, freely editable.
    static platform::Ref<VLDTransfer> defaultGraphicTransfer();
    static platform::Ref<VLDTransfer> fillColorTransfer();
    static platform::Ref<VLDTransfer> lineStyleTransfer();
    static platform::Ref<VLDTransfer> colorAndStyleTransfer();
    static platform::Ref<VLDTransfer> gradientTransfer();
    static platform::Ref<VLDTransfer> patternTransfer();
    static platform::Ref<VLDTransfer> hatchTransfer();
    static platform::Ref<VLDTransfer> dashesTransfer();
    static platform::Ref<VLDTransfer> crossOverTransfer();
    static platform::Ref<VLDTransfer> arrowsTransfer();
    static platform::Ref<VLDTransfer> brushTransfer();
    static platform::Ref<VLDTransfer> shadowTransfer();
    static platform::Ref<VLDTransfer> annotationTransfer();
    static platform::Ref<VLDTransfer> dimensionTransfer();

    // The instructions are in force.
    bool activeTransfer() const { return values.useInstructionsTransfer; }
    // In force, the graphic itself does not travel, and some attribute does (the hatch flag does not
    // count: nothing hands a hatch over).
    bool propertiesOnlyTransfer() const;

    // Code names, localised when asked; nothing for a code outside the kind's table. A name that matches
    // none reads as the kind's lowest code. The menu lists are in the palette's order.
    static std::optional<std::string> nameFromReferenceTransfer(std::int32_t code, bool localize);
    static std::int32_t referenceTransferFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& referenceTransfers();
    static std::optional<std::string> nameFromPositionTransfer(std::int32_t code, bool localize);
    static std::int32_t positionTransferFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& positionTransfers();
    static std::optional<std::string> nameFromSizeTransfer(std::int32_t code, bool localize);
    static std::int32_t sizeTransferFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& sizeTransfers();
    static std::optional<std::string> nameFromFormatTransfer(std::int32_t code, bool localize);
    static std::int32_t formatTransferFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& formatTransfers();
    static std::optional<std::string> nameFromInteractionTransfer(std::int32_t code, bool localize);
    static std::int32_t interactionTransferFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& interactionTransfers();

    // Flags as "YES"/"NO", codes by their English names.
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present sets its setting (a name that matches no code gives the kind's lowest code); a
    // missing key leaves its setting.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    Settings values;
};

// Every setting of source into target.
void copyTransferSettings(VLDTransfer& target, const VLDTransfer& source);

// The default for new graphics: the factory settings overlaid from "Transfer.Tobrenn"; the transfer
// palette replaces it through the slot.
platform::Ref<const VLDTransfer> defaultTransfer();
VLDDefaultValueSlot<VLDTransfer, VLDSettingsDefaultReader<VLDTransfer>>& defaultTransferSlot();
