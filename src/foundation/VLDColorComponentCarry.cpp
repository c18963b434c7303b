#include "foundation/VLDColorComponentCarry.h"

#include "foundation/VLDColorPlists.h"

#include <cmath>

using platform::Color;
using platform::ColorSpace;
using platform::ColorSpaceModel;
using platform::PlistValue;
using platform::Ref;

namespace {

// Components within this are unchanged when an edit is described; hue, saturation and brightness move
// further for the same edit, so they get a wider margin.
constexpr double kComponentChangeTolerance = 0.001;
constexpr double kHSBChangeTolerance = 0.04;
constexpr int kMaxCarriedComponents = 5;

int modelOfSpaceName(std::string_view spaceName) {
    ColorSpace space;
    return ColorSpace::fromName(spaceName, &space) ? static_cast<int>(space.colorSpaceModel())
                                                   : static_cast<int>(ColorSpaceModel::unknown);
}

} // namespace

PlistValue colorComponentChange(const Color& oldColor, const Color& newColor) {
    const int count = newColor.numberOfComponents();
    if (oldColor.colorSpaceModel() != newColor.colorSpaceModel() || oldColor.numberOfComponents() != count ||
        count > kMaxCarriedComponents)
        return {};
    auto carried = [&](int index, std::string_view valueKey, double value) {
        PlistValue change = colorToPropertyList(&newColor);
        change.set(platform::PlistKey::constant(kCarryColorSpaceKey),
                   PlistValue::string(newColor.colorSpaceName()));
        change.set(platform::PlistKey::constant(kCarryNComponentsKey), PlistValue::integer(count));
        change.set(platform::PlistKey::constant(kCarryComponentIndexKey), PlistValue::integer(index));
        change.set(std::string(valueKey), PlistValue::real(value));
        return change;
    };
    const std::vector<double> before = oldColor.components();
    const std::vector<double> after = newColor.components();
    int changed = -1;
    int changes = 0;
    for (int i = 0; i < count; ++i) {
        if (std::fabs(before[i] - after[i]) > kComponentChangeTolerance) {
            changed = i;
            ++changes;
        }
    }
    if (changes == 1)
        return carried(changed, kCarryNewValueKey, after[changed]);
    if (newColor.colorSpaceModel() == ColorSpaceModel::rgb) {
        double hsbBefore[3], hsbAfter[3];
        oldColor.getHSB(&hsbBefore[0], &hsbBefore[1], &hsbBefore[2], nullptr);
        newColor.getHSB(&hsbAfter[0], &hsbAfter[1], &hsbAfter[2], nullptr);
        changes = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(hsbBefore[i] - hsbAfter[i]) > kHSBChangeTolerance) {
                changed = i;
                ++changes;
            }
        }
        if (changes == 1)
            return carried(changed, kCarryHSBComponentKey, hsbAfter[changed]);
    }
    return {};
}

void applyColorComponentChange(const PlistValue& change, Ref<const Color>* slot) {
    if (!slot)
        return;
    auto replaceByCarried = [&] {
        // A change that holds no readable colour leaves the slot as it was.
        if (Ref<const Color> carried = colorFromPropertyList(change))
            *slot = carried;
    };
    const Color* color = slot->get();
    const PlistValue space = change[kCarryColorSpaceKey];
    const PlistValue countValue = change[kCarryNComponentsKey];
    const PlistValue indexValue = change[kCarryComponentIndexKey];
    const int n = color ? color->numberOfComponents() : 0;
    if (!color || space.isNull() || countValue.isNull() || indexValue.isNull() || n > kMaxCarriedComponents) {
        replaceByCarried();
        return;
    }
    const std::int64_t carriedCount = countValue.integerValue();
    const std::int64_t i = indexValue.integerValue();
    const PlistValue newValue = change[kCarryNewValueKey];
    const double v = newValue.doubleValue();
    const bool valueInRange = !newValue.isNull() && v >= 0 && v <= 1;
    if (valueInRange && n == carriedCount && i >= 0 && i < n &&
        static_cast<int>(color->colorSpaceModel()) == modelOfSpaceName(space.stringValue())) {
        std::vector<double> components = color->components();
        components[static_cast<std::size_t>(i)] = v;
        if (Ref<const Color> edited = Color::withColorSpaceName(color->colorSpaceName(), components)) {
            *slot = edited;
            return;
        }
    }
    const PlistValue hsbValue = change[kCarryHSBComponentKey];
    if (newValue.isNull() && color->colorSpaceModel() == ColorSpaceModel::rgb && !hsbValue.isNull() &&
        i >= 0 && i <= 3) {
        double hsba[4];
        color->getHSB(&hsba[0], &hsba[1], &hsba[2], &hsba[3]);
        hsba[i] = hsbValue.doubleValue();
        *slot = Color::calibratedHSB(hsba[0], hsba[1], hsba[2], hsba[3]);
        return;
    }
    // A change of the carried colour's last component is a change of alpha, which every colour has.
    if (i > 0 && i + 1 == carriedCount && valueInRange && n > 0) {
        std::vector<double> components = color->components();
        components.back() = v;
        if (Ref<const Color> edited = Color::withColorSpaceName(color->colorSpaceName(), components)) {
            *slot = edited;
            return;
        }
    }
    replaceByCarried();
}
