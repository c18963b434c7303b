#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The details drawer's "GridTicker" tab: a pattern ticker's base line (shown), its tick pattern by name,
// and its interval, start phase, tick height and offset. The offset is stored as zero or negative and
// shown and typed as its magnitude. Lengths and ratios within kTickerChangeLimit of the current value
// change nothing; the interval must be positive. Main thread only.
class VLDGDetailsTickerTab : public VLDGDetailsShapeTab {
public:
    static constexpr double kTickerChangeLimit = 0.001;

    explicit VLDGDetailsTickerTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // Fills the tab from the ticker; the base-line fields only while its path starts with a move (and a
    // line for the end, length and direction).
    void gridTickerLoadTabViewForGraphic(VLDGraphic& ticker);
    void gridTickerPatternPopupAction(const std::string& title);
    // A localised pattern name.
    void setTickerPatternFromString(const std::string& name);
    void gridTickerIntervalTextFieldAction(const VLDFieldEntry& entry);
    void gridTickerPhaseTextFieldAction(const VLDFieldEntry& entry);
    void gridTickerHeightTextFieldAction(const VLDFieldEntry& entry);
    void gridTickerOffsetTextFieldAction(const VLDFieldEntry& entry);

    platform::TextField& gridTickerXStartTextField() const { return *xStart; }
    platform::TextField& gridTickerYStartTextField() const { return *yStart; }
    platform::TextField& gridTickerXEndTextField() const { return *xEnd; }
    platform::TextField& gridTickerYEndTextField() const { return *yEnd; }
    platform::TextField& gridTickerLengthTextField() const { return *length; }
    platform::TextField& gridTickerAngleTextField() const { return *direction; }
    platform::PopUpButton& gridTickerPatternPopUpButton() const { return *pattern; }
    platform::TextField& gridTickerIntervalTextField() const { return *interval; }
    platform::TextField& gridTickerPhaseTextField() const { return *phase; }
    platform::TextField& gridTickerHeightTextField() const { return *height; }
    platform::TextField& gridTickerOffsetextField() const { return *offset; }

private:
    // How one ticker value is read (a length in native units, or a ratio), stored and changed.
    struct TickerValue {
        bool isRatio = false;
        bool mustBePositive = false;
        std::function<double(const VLDGraphic&)> current;
        // The value to store for the one read; the read one by default.
        std::function<double(double)> stored;
        std::function<void(VLDGraphic&, double)> set;
        // The replayed value for the stored one, in the field's own units.
        std::function<double(double, const VLDGraphic&)> shown;
        std::string_view undoName;
    };
    void tickerValueAction(const VLDFieldEntry& entry, const TickerValue& value,
                           const std::function<void(const VLDFieldEntry&)>& replay);
    std::optional<double> nativeLength(const VLDFieldEntry& entry, const VLDGraphic& ticker);
    void announce(VLDGraphic& ticker);

    Field xStart = makeField();
    Field yStart = makeField();
    Field xEnd = makeField();
    Field yEnd = makeField();
    Field length = makeField();
    Field direction = makeField();
    platform::Ref<platform::PopUpButton> pattern = platform::make<platform::PopUpButton>();
    Field interval = makeField();
    Field phase = makeField();
    Field height = makeField();
    Field offset = makeField();
};
