#pragma once

#include "platform/qt/Application.h"

// One application object for all tests of the program, made on first use.
inline platform::qt::Application& testApplication() {
    static int argc = 1;
    static char name[] = "velonmar-tests";
    static char* argv[] = {name, nullptr};
    static platform::qt::Application* application = new platform::qt::Application(argc, argv);
    return *application;
}
