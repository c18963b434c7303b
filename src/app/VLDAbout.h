#pragma once

#include "platform/PlistValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AboutFaceHooks;

// The About panel: one shared controller whose small floating window shows the running program's
// version and build identifier, filled from the program's information dictionary each time it opens.
// The window layer makes the window; without one nothing shows. Main thread only.
class VLDAbout {
public:
    static constexpr std::string_view kVersionKey = "CFBundleShortVersionString";
    static constexpr std::string_view kBuildIdentifierKey = "VLDBuildID";

    // The panel's window as the window layer shows it; the build field starts with its designed text.
    class Face {
    public:
        virtual ~Face() = default;
        virtual bool isVisible() const = 0;
        virtual void show() = 0;
        virtual void close() = 0;
        virtual void setVersionText(const std::string& text) = 0;
        virtual void setBuildText(const std::string& text) = 0;
    };

    ~VLDAbout();

    // The one shared controller, made on the first call.
    static VLDAbout& sharedPanelController();
    // Whether the shared controller exists, its window has loaded and shows; never makes the controller.
    static bool sharedPanelVisible();
    static bool sharedPanelControllerExists();
    // The About command: closes the panel when it shows, otherwise shows it filled anew.
    static void showVLDAboutAction();

    bool windowHasLoaded() const { return face != nullptr; }
    bool isWindowVisible() const { return face && face->isVisible(); }
    void showWindow();
    void close();
    // Shows the version, and the build identifier when the information has one (else the field keeps
    // its designed text).
    void loadAboutInfo();

private:
    VLDAbout() = default;
    // Makes the window on first need; false when no window layer makes one.
    bool loadWindow();
    // A hook run when the controller is made; it does nothing.
    void initPanel() {}
    // Installing other AboutFaceHooks drops the window the former made.
    friend void installAboutFaceHooks(AboutFaceHooks* hooks);

    std::unique_ptr<Face> face;
};

// The program's information dictionary: its short version and, when the build names one, its build
// identifier, both fixed when the program is built.
platform::PlistDictionary velonmarInfoDictionary();
// The short version, and the build: its identifier, or the version when the build names none.
std::string velonmarVersion();
std::string velonmarBuild();
