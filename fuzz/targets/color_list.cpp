// Colour-list files: what reads must write again, and reading that gives the same bytes once more.
#include "FuzzTarget.h"

#include "platform/ColorList.h"

using namespace platform;

VELONMAR_FUZZ_TARGET(color_list) {
    const Ref<ColorList> list = ColorList::colorListWithData(data, "fuzz");
    if (!list)
        return;
    PlistData first;
    fuzz::check(list->fileRepresentation(&first, nullptr), "a list that was read writes");
    const Ref<ColorList> back = ColorList::colorListWithData(first, "fuzz");
    fuzz::check(static_cast<bool>(back), "a written list reads back");
    PlistData second;
    fuzz::check(back->fileRepresentation(&second, nullptr), "a list read back writes");
    fuzz::check(first == second, "writing a list read back gives the same bytes");
}
