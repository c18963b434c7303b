#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDAnnotation;
class VLDArchiveStore;
class VLDArrow;
class VLDBrush;
class VLDCrossOver;
class VLDDashPattern;
class VLDDimension;
class VLDGradientFill;
class VLDGraphic;
class VLDGraphicStyle;
class VLDHatch;
class VLDPattern;
class VLDShadow;
namespace platform {
class BezierPath;
class Color;
class GraphicsContext;
class Image;
} // namespace platform

// An element of a library: a stored graphic, a creation tool, an arrange tool button, or a collection of
// elements. Each writes and reads its property list; the class a stored dictionary names under
// "ClassElement" chooses the element made from it. Main thread only.
class VLDLibElement : public platform::Object {
public:
    static constexpr std::string_view kClassName = "VLDLibElement";
    // An index that names no member, and as a target index: after the last member.
    static constexpr std::size_t kNotFound =
        static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());

    // The element a stored dictionary describes, its class chosen by "ClassElement" and its graphics
    // built with store (null for none); null for anything but a dictionary naming one of the element
    // classes.
    static platform::Ref<VLDLibElement>
    elementLibWithPropertyListRepresentation(const platform::PlistValue& list, VLDArchiveStore* store);

    virtual std::string_view className() const { return kClassName; }
    // A new element of the same class sharing the name, with its own copy of the icon graphic.
    virtual platform::Ref<VLDLibElement> copy() const;
    const std::optional<std::string>& nameElement() const { return name; }
    void setNameElement(std::optional<std::string> value) { name = std::move(value); }
    // The icon graphic; null when there is none.
    VLDGraphic* iconLibElement() const { return icon.get(); }
    void setIconLibElement(platform::Ref<VLDGraphic> graphic);
    // Whether using the element hands attributes to the selected graphics instead of placing a graphic.
    virtual bool propertiesOnlyTransfer() const { return false; }
    // Draws the element's picture into rect; the base draws nothing.
    virtual void drawInRect(platform::GraphicsContext&, const platform::Rect&) const {}
    // Scales and moves the icon graphic to fit and centre in rect (only when it is not there yet), then
    // draws it; without an icon, drawInRect.
    void drawIconInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    // The icon drawn into a picture of rect's size; null for a rect 2 points or less wide or high.
    platform::Ref<platform::Image> graphicIconImageWithRect(const platform::Rect& rect) const;
    // The icon on a dashed, rounded plate: the picture of an element that only hands attributes over.
    platform::Ref<platform::Image> transferIconImageWithRect(const platform::Rect& rect) const;
    // The plate picture for an element that only hands attributes over, else the plain picture.
    platform::Ref<platform::Image> iconImageWithRect(const platform::Rect& rect) const;
    // Draws the dashed plate and the icon on it into rect of context.
    void drawTransferIconInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    // The outline of the last tool button or plate drawn.
    const platform::BezierPath& buttonPath() const { return *button; }
    // Appends the element's name when it has one; a collection appends its members' names.
    virtual void loadElementNames(std::vector<std::string>* names) const;
    // The store shared values are written into and read from while a library is written or read; not
    // owned, and meaningful only during that pass.
    virtual void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }
    VLDArchiveStore* archiveStoreRef() const { return archiveStore; }

    virtual platform::PlistValue propertyListRepresentation() const;
    virtual void loadPropertyListRepresentation(const platform::PlistValue& list);

    VLDLibElement();
    ~VLDLibElement() override;

protected:
    // Gives copy the name and a copy of the icon of this element.
    void copyBaseInto(VLDLibElement& copy) const;
    // A tool's button: the icon picture on a rounded plate in the tool kind's colours.
    void drawToolButtonInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                              const platform::Color& fill, const platform::Color& outline) const;

private:
    static std::span<const VLDStoredField<VLDLibElement>> storedFields();

    std::optional<std::string> name;
    platform::Ref<platform::BezierPath> button;
    platform::Ref<VLDGraphic> icon;
    VLDArchiveStore* archiveStore = nullptr;
};

// An element holding a graphic.
class VLDLibGraphicElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibGraphicElement";

    // An element holding graphic under name, with the picture an image graphic gives it (may be null).
    static platform::Ref<VLDLibGraphicElement> withGraphic(platform::Ref<VLDGraphic> graphic,
                                                           std::optional<std::string> name,
                                                           platform::Ref<VLDGraphic> iconImage);

    // One attribute value as the graphics dictionary of a holder graphic that carries it, named after it,
    // with a transfer that hands over only that value.
    static platform::PlistValue colorAndStyleGraphicsListDictWithGraphicStyle(const VLDGraphicStyle& style);
    static platform::PlistValue lineStyleGraphicsListDictWithGraphicStyle(const VLDGraphicStyle& style);
    static platform::PlistValue gradientGraphicsListDictWithGradientFill(const VLDGradientFill& gradient);
    static platform::PlistValue dashGraphicsListDictWithDashPattern(const VLDDashPattern& dashes);
    static platform::PlistValue shadowGraphicsListDictWithShadow(const VLDShadow& shadow);
    static platform::PlistValue hatchGraphicsListDictWithHatch(const VLDHatch& hatch);
    // A pattern that does not fill is switched to filling first.
    static platform::PlistValue patternGraphicsListDictWithPattern(const VLDPattern& pattern);
    static platform::PlistValue arrowGraphicsListDictWithGraphicArrow(const VLDArrow& arrow);
    static platform::PlistValue crossOverGraphicsListDictWithCrossOver(const VLDCrossOver& crossOver);
    // Named after the colour when the colour lists know it.
    static platform::PlistValue colorGraphicsListDictWithColor(const platform::Color& color);
    // A brush painted with its host's style gets a dark grey holder when the holder's fill would differ.
    static platform::PlistValue brushGraphicsListDictWithGraphicBrush(const VLDBrush& brush);
    static platform::PlistValue annotationGraphicsListDictWithAnnotation(const VLDAnnotation& annotation);
    static platform::PlistValue dimensionGraphicsListDictWithDimension(const VLDDimension& dimension);

    std::string_view className() const override { return kClassName; }
    // The graphic and the picture are copied too.
    platform::Ref<VLDLibElement> copy() const override;
    VLDGraphic* graphicElement() const { return graphic.get(); }
    void setGraphicElement(platform::Ref<VLDGraphic> value);
    // The element's picture as an image graphic; null when there is none.
    VLDGraphic* graphicIconImage() const { return iconImage.get(); }
    void setGraphicIconImage(platform::Ref<VLDGraphic> value);
    // The graphic's transfer is in force and hands over attributes only.
    bool propertiesOnlyTransfer() const override;
    // The graphic's library picture, fitted into rect.
    void drawInRect(platform::GraphicsContext& context, const platform::Rect& rect) const override;
    // Passes the store to the graphic too, so its shared values are written as references into it.
    void setArchiveStoreRef(VLDArchiveStore* store) override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    VLDLibGraphicElement();
    ~VLDLibGraphicElement() override;

private:
    static std::span<const VLDStoredField<VLDLibGraphicElement>> storedFields();

    platform::Ref<VLDGraphic> graphic;
    platform::Ref<VLDGraphic> iconImage;
};

// An element standing for a creation tool: the class name of the graphic it makes.
class VLDLibCreateToolElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibCreateToolElement";

    // The element for a creation tool a tool palette describes ("ToolClass", "ToolIcon"): named by the
    // class's menu name when the program knows the class, its icon the tool's picture at one point a
    // pixel. Anything but a dictionary gives an element with neither.
    static platform::Ref<VLDLibCreateToolElement>
    initWithCreateToolDictionary(const platform::PlistValue& tool);

    std::string_view className() const override { return kClassName; }
    platform::Ref<VLDLibElement> copy() const override;
    // The tool's button in the creation-tool colours.
    void drawInRect(platform::GraphicsContext& context, const platform::Rect& rect) const override;
    const std::optional<std::string>& classStringLibCreateToolElement() const { return classString; }
    void setClassStringLibCreateToolElement(std::optional<std::string> value) {
        classString = std::move(value);
    }
    // A new default graphic of the tool's class at every call, with the default graphic transfer (a text
    // bubble's also hands over fill, line and style values); null when the class is unset or unknown.
    platform::Ref<VLDGraphic> graphicElement() const;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDLibCreateToolElement>> storedFields();

    std::optional<std::string> classString;
};

// An element standing for an arrange tool button.
class VLDLibArrangeToolElement : public VLDLibElement {
public:
    static constexpr std::string_view kClassName = "VLDLibArrangeToolElement";

    // The element for an arrange button a tool palette describes ("ToolTag", "ToolIcon"), named as the
    // arrange palette names the button.
    static platform::Ref<VLDLibArrangeToolElement>
    initWithArrangeToolDictionary(const platform::PlistValue& tool);

    std::string_view className() const override { return kClassName; }
    platform::Ref<VLDLibElement> copy() const override;
    // The tool's button in the arrange-tool colours.
    void drawInRect(platform::GraphicsContext& context, const platform::Rect& rect) const override;
    // The button's tag; -1 before one is set or read.
    std::int64_t arrangeButtonTag() const { return buttonTag; }
    void setArrangeButtonTag(std::int64_t tag) { buttonTag = tag; }
    // An arrange tool acts on the selection; it places nothing.
    bool propertiesOnlyTransfer() const override { return true; }
    // The button tag of the element stored as list when it is an arrange tool; nothing for another kind
    // of element or one that cannot be read. What a paste of a library element reads.
    static std::optional<std::int64_t> arrangeButtonTagOfPropertyList(const platform::PlistValue& list,
                                                                      VLDArchiveStore* store);

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDLibArrangeToolElement>> storedFields();

    std::int64_t buttonTag = -1;
};
