// Writes the factory quick keys: a quick-keys file (an XML property list whose root is an array of
// user-tool dictionaries) binding letters to common tools, each with its palette icon and tool tip. Run by
// the build; the argument is the file to write.

#include "document/GraphicClasses.h"
#include "library/VLDUserTool.h"
#include "tools/VLDToolArtwork.h"
#include "tools/VLDToolMatrix.h"

#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct FactoryKey {
    char letter;
    std::string_view classOrAction;
    bool creation;
    std::string_view image;
    std::string_view toolTip;
};

// Letters a drawing program's users expect: the tool's initial, or its usual key where two share one.
constexpr FactoryKey kFactoryKeys[] = {
    {'v', "ArrowActionTool", false, "VLDArrow", "Default selection tool"},
    {'h', "HandActionTool", false, "VLDHandTool", "Move Tool\nAlt Key to Pan\nSpace Bar Pans With Arrow"},
    {'k', "KnifeActionTool", false, "VLDKnifeTool",
     "Knife, cut - remove vertex:\nCtrl, suppress intersections,\nAlt, suppress vertices"},
    {'r', "VLDRectangle", true, "VLDRectangleTool", "Rectangle"},
    {'s', "VLDSquare", true, "VLDSquareTool", "Square"},
    {'e', "VLDOval", true, "VLDOvalTool", "Oval - Ellipse"},
    {'c', "VLDCircle", true, "VLDCircleTool", "Circle"},
    {'a', "VLDArc", true, "VLDArcTool", "Arc of a circle"},
    {'l', "VLDLine", true, "VLDLineTool", "Line"},
    {'p', "VLDPath", true, "VLDPathTool", "Path, lines joined with multiple vertices"},
    {'b', "VLDBezier", true, "VLDBezierTool", "Free Bezier Curve, discontinuous vertices"},
    {'g', "VLDPolygon", true, "VLDPolygonTool", "Closed Polygon"},
    {'t', "VLDTextArea", true, "VLDTextTool", "Text, drag out boundary then enter text"},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <factoryQuickKeys.txt>\n", argv[0]);
        return 2;
    }
    // The tools take their classes' menu names.
    registerGraphicClasses();
    platform::PlistArray tools;
    for (const FactoryKey& key : kFactoryKeys) {
        const platform::Ref<platform::Image> icon = toolArtworkNamed(key.image);
        const std::optional<platform::PlistData> data =
            key.creation ? VLDToolMatrix::toolDataWithClass(key.classOrAction, icon.get(), key.toolTip)
                         : VLDToolMatrix::toolDataWithIdentifier(key.classOrAction, icon.get(), key.toolTip);
        platform::PlistValue record;
        if (!data ||
            !platform::PropertyListSerialization::propertyListFromData(*data, &record, nullptr, nullptr) ||
            !record.asDictionary()) {
            std::fprintf(stderr, "no tool record for %.*s\n", static_cast<int>(key.classOrAction.size()),
                         key.classOrAction.data());
            return 1;
        }
        const platform::Ref<const VLDUserTool> tool = VLDUserTool::withCreateToolDictionary(
            *record.asDictionary(), static_cast<std::uint16_t>(key.letter));
        tools.push_back(platform::PlistValue::dictionary(tool->propertyListRepresentation()));
    }
    platform::Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::writeFile(argv[1],
                                                        platform::PlistValue::array(std::move(tools)),
                                                        platform::PropertyListFormat::xml, &error)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
