/*
 * Copies the document's grid flags and page-background settings on construction and writes the
 * copies back on destruction; the methods in between change only the live objects. The grids
 * pointer is fetched once and kept, while the page layout is asked for at each use. The document
 * and its grids must therefore outlive the scope.
 */
#include "document/DocumentOutputSettings.h"

#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"

DocumentOutputSettings::DocumentOutputSettings(VLDDocument& owner) : document(owner) {
    if (DocumentGridPair* pair = document.gridPair())
        grids = pair->grids();
    // Without grids the four flags keep their false defaults, and the destructor, testing the same
    // pointer, does not write them.
    if (grids != nullptr) {
        majorShows = grids->showsGrid(true);
        majorPrints = grids->printsGrid(true);
        minorShows = grids->showsGrid(false);
        minorPrints = grids->printsGrid(false);
    }
    if (const platform::Ref<VLDPagesSpec>& pages = document.pagesSpec()) {
        printBackground = pages->printBackground();
        background = pages->backgroundColor();
    }
}

// Scopes may nest: an inner one puts back what it found, the outer one's changes included, so they
// must end in reverse order.
DocumentOutputSettings::~DocumentOutputSettings() {
    if (grids != nullptr) {
        grids->setShowsGrid(true, majorShows);
        grids->setPrintsGrid(true, majorPrints);
        grids->setShowsGrid(false, minorShows);
        grids->setPrintsGrid(false, minorPrints);
    }
    if (const platform::Ref<VLDPagesSpec>& pages = document.pagesSpec()) {
        pages->setPrintBackground(printBackground);
        pages->setBackgroundColor(background);
    }
}

void DocumentOutputSettings::hideGrids() {
    if (grids == nullptr)
        return;
    for (const bool major : {true, false}) {
        grids->setShowsGrid(major, false);
        grids->setPrintsGrid(major, false);
    }
}

void DocumentOutputSettings::setPrintBackground(bool print) {
    if (const platform::Ref<VLDPagesSpec>& pages = document.pagesSpec())
        pages->setPrintBackground(print);
}

void DocumentOutputSettings::setBackgroundColor(platform::Ref<const platform::Color> color) {
    if (const platform::Ref<VLDPagesSpec>& pages = document.pagesSpec())
        pages->setBackgroundColor(std::move(color));
}
