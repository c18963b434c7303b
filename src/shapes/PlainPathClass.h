#pragma once

#include "shapes/VLDLine.h"

#include <type_traits>
#include <typeinfo>

// Whether graphic is exactly a path, a drawn path or a line, the classes most of an imported drawing is
// made of: a type comparison tells them, where a cast to a class they are not searches every base of theirs.
inline bool isPlainPathClass(const VLDGraphic& graphic) {
    const std::type_info& type = typeid(graphic);
    return type == typeid(VLDBezier) || type == typeid(VLDPath) || type == typeid(VLDLine);
}

// Whether none of the plain path classes derives from Base, so that a cast of one to Base always fails.
template <class Base>
inline constexpr bool kNoPlainPathClassIs =
    !std::is_base_of_v<Base, VLDBezier> && !std::is_base_of_v<Base, VLDPath> &&
    !std::is_base_of_v<Base, VLDLine>;
