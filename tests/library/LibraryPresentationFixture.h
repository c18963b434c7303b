/*
 * Gives library tests a palette over a new library, filled with named squares and read back as a
 * list of names. Elements are added to the library directly, so the view has to be told
 * afterwards.
 */
#pragma once

#include "images/VLDImage.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

inline platform::Ref<VLDBezier> squareNamed(const std::string& name, double size = 10) {
    platform::Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, size, size)));
    graphic->setNameGraphic(name);
    return graphic;
}

// A library shown in a palette, its presentation the element grid.
class LibraryPresentation : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first fixture is constructed, so the graphic
    // classes are registered by the time the members are made.
    static void SetUpTestSuite() {
        registerShapeGraphicClasses();
        registerImageGraphicClasses();
    }

    // The order of these four members matters: the palette is made from the library, and the two
    // references are bound to what palette and library return.
    platform::Ref<VLDLib> library = platform::make<VLDLib>();
    platform::Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibElementView& view = palette->libElementView();
    VLDLibCollectionElement& elements = library->libCollectionElement();

    void addNamed(std::initializer_list<const char*> names) {
        for (const char* name : names)
            elements.addLibElement(VLDLibGraphicElement::withGraphic(squareNamed(name), name, nullptr));
        // Told once after the loop, when the elements are complete.
        view.numberOfLibElementsChanged();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        elements.loadElementNames(&found);
        return found;
    }
};
