#pragma once

#include <any>
#include <map>
#include <string>

namespace platform {

class Object;

// What an observer receives: a name, the object that posted (may be null) and extra values by key.
struct Notification {
    std::string name;
    Object* object = nullptr;
    std::map<std::string, std::any> userInfo;
};

} // namespace platform
