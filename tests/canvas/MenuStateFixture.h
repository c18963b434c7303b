#pragma once

#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"

#include "document/VLDLayer.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <initializer_list>
#include <string>
#include <vector>

// A drawing of one active layer of shapes tagged g0, g1, ... shown by a view, with a main menu holding one
// submenu per given tag (items of the submenu's menu digit go into it), so that the view's preparations
// find their items.

// A shape that takes the attributes it is told to.
class AttributeShape : public LayerShape {
public:
    bool acceptsStyle() const override { return style; }
    bool acceptsArrow() const override { return arrows; }
    bool acceptsDashes() const override { return dashes; }
    bool acceptsMarkCenter() const override { return true; }
    bool acceptsLengthLock() const override { return lengthLock; }
    bool acceptsAnnotation() const override { return annotation; }
    bool acceptsDimension() const override { return dimension; }
    std::vector<platform::Ref<VLDGraphic>> connectedGraphics() const override {
        return connected.empty() ? LayerShape::connectedGraphics() : connected;
    }
    bool annotation = false;
    bool dimension = false;
    // Stands in for the graphic's connections when set.
    std::vector<platform::Ref<VLDGraphic>> connected;
    bool style = false;
    bool arrows = false;
    bool dashes = false;
    bool lengthLock = true;
};

inline platform::Ref<VLDLayer> taggedLayer(const std::string& name, std::int32_t state, std::size_t count,
                                           const std::string& prefix = "g") {
    platform::Ref<VLDLayer> layer = namedLayer(name, state);
    for (std::size_t i = 0; i < count; ++i) {
        platform::Ref<AttributeShape> shape = platform::make<AttributeShape>();
        shape->shape = platform::makeRect(10.0 * static_cast<double>(i), 0, 10, 10);
        shape->setGraphicTagString(prefix + std::to_string(i));
        layer->addGraphic(shape);
    }
    return layer;
}

// Installs a main menu whose submenus carry the tags given, each with the item tags that follow it, for
// its lifetime.
class TestMainMenu {
public:
    struct Submenu {
        std::int64_t tag;
        std::vector<std::int64_t> items;
    };
    explicit TestMainMenu(std::initializer_list<Submenu> submenus) {
        platform::Ref<platform::Menu> bar = platform::make<platform::Menu>("Main Menu");
        for (const Submenu& sub : submenus) {
            platform::Ref<platform::MenuItem> holder =
                platform::make<platform::MenuItem>("Submenu " + std::to_string(sub.tag));
            holder->setTag(sub.tag);
            platform::Ref<platform::Menu> menu = platform::make<platform::Menu>(holder->title());
            for (const std::int64_t tag : sub.items) {
                platform::Ref<platform::MenuItem> item =
                    platform::make<platform::MenuItem>("Item " + std::to_string(tag));
                item->setTag(tag);
                menu->addItem(item);
            }
            holder->setSubmenu(menu);
            bar->addItem(holder);
        }
        platform::Menu::setMainMenu(bar);
    }
    ~TestMainMenu() { platform::Menu::setMainMenu(nullptr); }

    static platform::MenuItem& item(std::int64_t tag) {
        return *platform::Menu::mainMenu()->itemWithTagInTree(tag);
    }
    static platform::ControlState state(std::int64_t tag) { return item(tag).state(); }
    static platform::Menu& submenu(std::int64_t tag) { return *item(tag).submenu(); }
};

// Selects the graphics with the tags, in that order.
inline void selectTags(CanvasFixture& f, std::initializer_list<std::string> tags) {
    f.view->clearSelection();
    for (const std::string& tag : tags)
        f.view->selectGraphic(f.ref(tag));
}

// Runs command as one undo group and answers the name the group took.
inline std::string runAsUndoStep(CanvasFixture& f, const std::function<void()>& command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    command();
    undo.endUndoGrouping();
    return undo.undoActionName();
}

// The tags of a layer's graphics, bottom first, joined by spaces.
inline std::string layerOrder(const VLDLayer& layer) {
    std::string order;
    for (const platform::Ref<VLDGraphic>& graphic : layer.layerGraphics())
        order += (order.empty() ? "" : " ") + graphic->graphicTagString();
    return order;
}
