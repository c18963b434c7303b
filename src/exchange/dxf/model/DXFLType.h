#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFHeaderSection;
class VLDDashPattern;
class VLDLayer;

// The kind of element a complex line type embeds.
enum DXFEmbeddedKind : std::int32_t {
    DXFEmbeddedNone = 8721,
    DXFEmbeddedShape = 8722,
    DXFEmbeddedText = 8723,
};

// One record of the LTYPE table: a named dash pattern. DXF lengths are positive for dashes, negative for
// gaps and zero for dots; the program's pattern is positive lengths in points, on and off in turn,
// starting with on, with a phase as a fraction of the whole.
class DXFLType : public DXFLinePairBase {
public:
    // Reads the record at mark and moves mark past it.
    DXFLType(const DXFLinePairList& pairs, std::size_t* mark);
    // The line type an export writes for pattern, its lengths in the master layer's drawing units, its
    // handle new from the registry. A pattern that does not dash with at least two lengths makes a solid
    // line type.
    DXFLType(const platform::Ref<const VLDDashPattern>& pattern, const VLDLayer& masterLayer,
             DXFHandleRegistry& registry);
    ~DXFLType() override;

    const std::optional<std::string>& nameLineTypeStr() const { return name; }
    void setNameLineTypeStr(std::optional<std::string> newName) { name = std::move(newName); }
    const std::optional<std::string>& descriptionLineTypeStr() const { return description; }
    const std::optional<std::string>& textLineTypeStr() const { return text; }
    const std::vector<double>& dashLengthsLineType() const { return dashLengths; }
    double totalDashPatternLength() const { return totalLength; }
    bool solidLineType() const { return solid; }
    std::uint64_t nDashesLineType() const { return dashCount; }
    std::uint64_t shapeNumberLineType() const { return shapeNumber; }
    bool relativeEmbeddedRotation() const { return relativeRotation; }
    DXFEmbeddedKind embeddedLineType() const { return embedded; }
    double rotationLineType() const { return rotation; }
    double xOffsetLineType() const { return xOffset; }
    double yOffsetLineType() const { return yOffset; }
    const platform::Ref<const VLDDashPattern>& vldDashPattern() const { return pattern; }
    void setVLDDashPattern(platform::Ref<const VLDDashPattern> newPattern);
    bool loadOnExport() const { return onExport; }

    // Whether the pattern this line type stands for draws the same dashes as other, phase included.
    bool matchesVLDDash(const VLDDashPattern& other) const;

    // Scales the DXF lengths into points by the header's unit scale, once; the element count becomes the
    // number of lengths the record really holds.
    void crosslinkLineTypeWithHeader(const DXFHeaderSection& header);
    void crosslinkLineTypeWithScale(double pointsPerUnit);

    // The program's lengths, phase length and total, built once from the DXF lengths.
    void loadDashPatternData();
    const std::vector<double>& vldDashPatternData() const { return programLengths; }
    double vldPhase() const { return phaseLength; }
    double vldTotalPatternLength() const { return programTotal; }
    // The program pattern of an imported line type; the shared solid pattern for a solid one or one of
    // fewer than two elements.
    platform::Ref<const VLDDashPattern> rtnDashPatternLType();
    // The same pattern with its DXF lengths scaled first (the drawing's and the entity's line type
    // scales), so that dots stay dots.
    platform::Ref<const VLDDashPattern> rtnDashPatternLType(double scale);

    // Appends the record's pairs, owned by tableHandle; nothing for a line type without a name.
    void loadLineTypeLinePairs(DXFLinePairList& pairs, std::uint64_t tableHandle) const;

private:
    // The program's lengths of the DXF lengths scaled by scale, with their phase length and total.
    void programPattern(double scale, std::vector<double>* lengths, double* phase, double* total) const;
    platform::Ref<const VLDDashPattern> dashPatternOf(const std::vector<double>& program, double phase,
                                                      double total) const;

    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<std::string> text;
    std::vector<double> dashLengths;
    double totalLength = 0;
    bool solid = true;
    std::uint64_t dashCount = 0;
    std::uint64_t shapeNumber = 0;
    bool relativeRotation = false;
    DXFEmbeddedKind embedded = DXFEmbeddedNone;
    double rotation = 0;
    double xOffset = 0;
    double yOffset = 0;
    std::vector<double> programLengths;
    double phaseLength = 0;
    double programTotal = 0;
    bool programDataBuilt = false;
    bool scaled = false;
    platform::Ref<const VLDDashPattern> pattern;
    bool onExport = false;
};
