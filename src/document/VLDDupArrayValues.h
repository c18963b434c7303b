#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

template <typename Owner> struct VLDStoredField;

// The user-defaults key of the settings new duplicate-array sheets start from.
inline constexpr std::string_view kDupArrayDefaultsKey = "DupArrayValues.Tobrenn";
// The document-dictionary key of the settings a drawing carries when "SaveWithDrawing" is on.
inline constexpr std::string_view kDupArrayDocumentKey = "DupArrayValues";

// Every setting of the duplicate-array sheet: the rectangular array, the polar array, the linear series,
// the copy to other layers, the tab last used and whether the settings travel with the drawing. Each
// drawing keeps one; one more, shared by the application, holds the defaults new drawings start from.
// Offsets, centre and radius are drawing lengths in points, angles degrees. Main thread only.
class VLDDupArrayValues : public platform::Object, public VLDPersistence {
public:
    // The sheet's tabs, in order.
    enum : std::int64_t { kTabArray = 0, kTabPolar = 1, kTabLayers = 2, kTabLinear = 3, kTabManage = 4 };
    // Which layers a copy to layers goes to; any other value means the named layer.
    enum : std::int32_t { kToAllLayers = 0, kToOnLayers = 1, kToSelectedLayer = 2 };
    // No count read from anywhere goes beyond this: one duplication makes at most this many graphics.
    static constexpr std::uint64_t kMostGraphicsPerDuplication = 10000;
    // The scale fraction is held within these magnitudes, so that its powers up to the most copies stay
    // finite and above zero for the copies a duplication may make.
    static constexpr double kSmallestScaleFraction = 0.001;
    static constexpr double kLargestScaleFraction = 1000;

    // The factory values (the base offset is 20 mm where the locale is metric, an inch otherwise).
    static platform::Ref<VLDDupArrayValues> initDefaultDefault();
    // A copy of the shared defaults.
    static platform::Ref<VLDDupArrayValues> init();
    platform::Ref<VLDDupArrayValues> copy() const;
    // Every field of other.
    void takeValuesFrom(const VLDDupArrayValues& other);

    // The application-wide defaults: the factory values overlaid with the user defaults'
    // "DupArrayValues.Tobrenn" when that holds a dictionary, made at the first call and kept.
    static VLDDupArrayValues& sharedDefaults();
    // Forgets the shared defaults, so that the next call reads the user defaults again (tests).
    static void resetSharedDefaults();

    bool arrayXDuplicate() const { return arrayXOn; }
    void setArrayXDuplicate(bool on) { arrayXOn = on; }
    bool arrayYDuplicate() const { return arrayYOn; }
    void setArrayYDuplicate(bool on) { arrayYOn = on; }
    double arrayXOffset() const { return arrayX; }
    void setArrayXOffset(double points) { arrayX = vld_stored::heldReal(points, arrayX); }
    double arrayYOffset() const { return arrayY; }
    void setArrayYOffset(double points) { arrayY = vld_stored::heldReal(points, arrayY); }
    std::uint64_t arrayXCopies() const { return arrayXCount; }
    void setArrayXCopies(std::int64_t copies) { arrayXCount = heldCount(copies); }
    std::uint64_t arrayYCopies() const { return arrayYCount; }
    void setArrayYCopies(std::int64_t copies) { arrayYCount = heldCount(copies); }
    bool polarRelative() const { return relative; }
    void setPolarRelative(bool on) { relative = on; }
    bool polarSpin() const { return spin; }
    void setPolarSpin(bool on) { spin = on; }
    double polarXCenter() const { return centerX; }
    void setPolarXCenter(double points) { centerX = vld_stored::heldReal(points, centerX); }
    double polarYCenter() const { return centerY; }
    void setPolarYCenter(double points) { centerY = vld_stored::heldReal(points, centerY); }
    double polarStartDegrees() const { return startDegrees; }
    void setPolarStartDegrees(double degrees) { startDegrees = vld_stored::heldReal(degrees, startDegrees); }
    double polarStepDegrees() const { return stepDegrees; }
    void setPolarStepDegrees(double degrees) { stepDegrees = vld_stored::heldReal(degrees, stepDegrees); }
    double polarRadius() const { return radius; }
    void setPolarRadius(double points) { radius = vld_stored::heldReal(points, radius); }
    std::uint64_t polarCopies() const { return polarCount; }
    void setPolarCopies(std::int64_t copies) { polarCount = heldCount(copies); }
    double linearXOffset() const { return linearX; }
    void setLinearXOffset(double points) { linearX = vld_stored::heldReal(points, linearX); }
    double linearYOffset() const { return linearY; }
    void setLinearYOffset(double points) { linearY = vld_stored::heldReal(points, linearY); }
    double linearScaleFraction() const { return scaleFraction; }
    // Held within the magnitudes above, keeping its sign; 0 stays 0 (performed as 1).
    void setLinearScaleFraction(double ratio);
    double linearRotationDegrees() const { return rotationDegrees; }
    void setLinearRotationDegrees(double degrees) { rotationDegrees = vld_stored::heldReal(degrees, rotationDegrees); }
    std::uint64_t linearCopies() const { return linearCount; }
    void setLinearCopies(std::int64_t copies) { linearCount = heldCount(copies); }
    bool saveWithDrawing() const { return saveWith; }
    void setSaveWithDrawing(bool on) { saveWith = on; }
    std::int64_t dupArrayTab() const { return tab; }
    void setDupArrayTab(std::int64_t index) { tab = index; }
    std::int32_t dupToLayers() const { return toLayers; }
    void setDupToLayers(std::int32_t which) { toLayers = which; }
    const std::optional<std::string>& dupToSelectedLayerName() const { return layerName; }
    void setDupToSelectedLayerName(std::optional<std::string> name) { layerName = std::move(name); }

    // Every key; YES and NO for the flags, decimal strings at the current number precision for the
    // numbers; the layer name only when there is one. Offsets, angles and the radius are held finite and
    // within what a drawing stores.
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present sets its field; a flag is on only for exactly "YES"; counts are held to the limit
    // above, a negative one taken as 0.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    static std::uint64_t heldCount(std::int64_t copies);
    static std::span<const VLDStoredField<VLDDupArrayValues>> storedFields();

    bool arrayXOn = true;
    bool arrayYOn = true;
    double arrayX = 72;
    double arrayY = 72;
    std::uint64_t arrayXCount = 4;
    std::uint64_t arrayYCount = 4;
    bool relative = true;
    bool spin = false;
    double centerX = 0;
    double centerY = 0;
    double startDegrees = 270;
    double stepDegrees = 315;
    double radius = 144;
    std::uint64_t polarCount = 8;
    double linearX = 36;
    double linearY = 36;
    double scaleFraction = 1;
    double rotationDegrees = 0;
    std::uint64_t linearCount = 4;
    bool saveWith = false;
    std::int64_t tab = kTabArray;
    std::int32_t toLayers = kToSelectedLayer;
    std::optional<std::string> layerName = std::string("Paper");
};
