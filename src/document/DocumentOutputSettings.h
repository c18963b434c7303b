#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

class DocumentGrids;
class VLDDocument;

// Output that must not show the grids or must show a chosen page background changes those settings only
// for as long as this scope lives: the grids' shown and printed flags, the page layout's print-background
// flag and its background colour are put back exactly when it ends, on every path out.
class DocumentOutputSettings {
public:
    explicit DocumentOutputSettings(VLDDocument& document);
    ~DocumentOutputSettings();
    DocumentOutputSettings(const DocumentOutputSettings&) = delete;
    DocumentOutputSettings& operator=(const DocumentOutputSettings&) = delete;

    // Both grids neither shown nor printed.
    void hideGrids();
    void setPrintBackground(bool print);
    // Without a page layout nothing is drawn behind the graphics, so there is nothing to set.
    void setBackgroundColor(platform::Ref<const platform::Color> color);

private:
    VLDDocument& document;
    DocumentGrids* grids = nullptr;
    bool majorShows = false;
    bool majorPrints = false;
    bool minorShows = false;
    bool minorPrints = false;
    bool printBackground = false;
    platform::Ref<const platform::Color> background;
};
