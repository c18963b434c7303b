// A palette-layout file chosen by the user: what holds a layout reads into a record whose heights and
// points stay in range and whose hidden panels have no order, and the record's layout reads back to
// itself.
#include "FuzzTarget.h"

#include "app/VLDPaletteLayoutFile.h"
#include "panels/VLDPanelStates.h"

#include <cmath>
#include <string_view>

VELONMAR_FUZZ_TARGET(palette_layout) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const platform::PlistValue layout = VLDPaletteLayoutFile::layoutFromData(text, nullptr);
    if (layout.isNull())
        return;
    fuzz::check(layout.isDictionary(), "a palette layout is a dictionary");
    const platform::Ref<VLDPanelStates> record = platform::make<VLDPanelStates>();
    record->loadPropertyListPalettesLayout(layout);
    for (int i = 0; i < VLDPanelStates::kPanelCount; ++i) {
        const VLDPanelStates::PanelState& state = record->panelState(static_cast<VLDPanelStates::Panel>(i));
        fuzz::check(state.height >= 0 && state.height <= VLDPanelStates::kMaxLayoutHeight,
                    "palette heights stay in range");
        fuzz::check(std::abs(state.topLeft.x) <= VLDPanelStates::kMaxLayoutCoordinate &&
                        std::abs(state.topLeft.y) <= VLDPanelStates::kMaxLayoutCoordinate,
                    "palette origins stay near the screens");
        fuzz::check(state.visible || state.windowOrder == -1 || i == VLDPanelStates::kSpellingPanel,
                    "hidden palettes have no order");
    }
    const platform::PlistValue written = record->propertyListPalettesLayout();
    const platform::Ref<VLDPanelStates> back = platform::make<VLDPanelStates>();
    back->loadPropertyListPalettesLayout(written);
    fuzz::check(back->propertyListPalettesLayout() == written, "a palette layout reads back to itself");
}
