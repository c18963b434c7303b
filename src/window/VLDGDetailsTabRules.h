#pragma once

#include <cstdint>
#include <string_view>
#include <typeinfo>

class VLDGraphic;

// Which tab of the details drawer a focus graphic shows: the rules tried in order, the first that holds
// deciding. A rule on a class exactly holds for that class alone; one on a kind of class admits its
// subclasses too, and the order puts each subclass before its base wherever both have tabs. Classes the
// program does not have yet are tested by their stored class name, so they take their tabs when they
// arrive. Stateless.
class VLDGDetailsTabRules {
public:
    // What fills the chosen tab.
    enum class Loader : std::int32_t {
        none,        // nothing more (rule 38: the tab view keeps its tab)
        drawer,      // the drawer itself, from the tab's own fields
        pathLoaders, // the path, bezier, polygon, line and orthogonal-path loaders
        gridTicker,
        text,
        labelText,
        image,
        wall,
        window,
        bayWindow,
        door,
    };

    struct Choice {
        // 1 to 38.
        int rule = 38;
        // The tab's identifier; empty when the rule selects none here.
        std::string_view identifier;
        Loader loader = Loader::none;
    };

    // The choice for graphic; editingText says whether the drawing view has a graphic in text editing.
    static Choice choiceForGraphic(const VLDGraphic& graphic, bool editingText);
};

// Class tests of the tab rules: exactly a class, or a kind of it (the class or a subclass).
namespace gdetails_class {
template <typename T, typename Graphic> bool exactly(const Graphic& graphic) {
    return typeid(graphic) == typeid(T);
}
template <typename T, typename Graphic> bool kindOf(const Graphic& graphic) {
    return dynamic_cast<const T*>(&graphic) != nullptr;
}
} // namespace gdetails_class

// The identifiers of the drawer's tabs.
namespace gdetails_tab {
inline constexpr std::string_view kNone = "None";
inline constexpr std::string_view kRect = "Rect";
inline constexpr std::string_view kRoundRect = "RoundRect";
inline constexpr std::string_view kRadiusRectangle = "RadiusRectangle";
inline constexpr std::string_view kBoundedShape = "BoundedShape";
inline constexpr std::string_view kBrace = "Brace";
inline constexpr std::string_view kSquare = "Square";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kOval = "Oval";
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kGIF = "GIF";
inline constexpr std::string_view kEqPly = "EqPly";
inline constexpr std::string_view kStar = "Star";
inline constexpr std::string_view kCrossStar = "CrossStar";
inline constexpr std::string_view kStellate = "Stellate";
inline constexpr std::string_view kCircle = "Circle";
inline constexpr std::string_view kCog = "Cog";
inline constexpr std::string_view kFlatCircle = "FlatCircle";
inline constexpr std::string_view kArc = "Arc";
inline constexpr std::string_view kPie = "Pie";
inline constexpr std::string_view kSpiral = "Spiral";
inline constexpr std::string_view kGroup = "Group";
inline constexpr std::string_view kInteractive = "Interactive";
inline constexpr std::string_view kPivot = "Pivot";
inline constexpr std::string_view kConnector = "Connector";
inline constexpr std::string_view kRotRect = "RotRect";
inline constexpr std::string_view kMath = "Math";
inline constexpr std::string_view kCorner = "Corner";
inline constexpr std::string_view kGridRect = "GridRect";
inline constexpr std::string_view kHexGrid = "HexGrid";
inline constexpr std::string_view kGridTicker = "GridTicker";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kLabelText = "LabelText";
inline constexpr std::string_view kWall = "Wall";
inline constexpr std::string_view kWindow = "Window";
inline constexpr std::string_view kBayWindow = "BayWindow";
inline constexpr std::string_view kDoor = "Door";
} // namespace gdetails_tab
