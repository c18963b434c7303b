#pragma once

#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Where a test may write a picture named name.png for a look: inside the folder named by
// VELONMAR_TEST_PICTURES, or nowhere (empty) when it is not set, so test runs leave no files behind.
inline std::string testPicturePath(const std::string& name) {
    const char* folder = std::getenv("VELONMAR_TEST_PICTURES");
    return folder ? std::string(folder) + "/" + name + ".png" : std::string();
}

// A small ARGB32 image surface to draw into and probe.
struct TestCanvas {
    int wide, high;
    std::vector<std::uint32_t> pixels;
    platform::Ref<platform::GraphicsContext> context;

    TestCanvas(int w, int h, double scale = 1) : wide(w), high(h), pixels(std::size_t(w) * h, 0) {
        context = platform::GraphicsContext::contextForImageBuffer(
            reinterpret_cast<unsigned char*>(pixels.data()), w, h, w * 4, scale);
    }
    std::uint32_t at(int x, int y) const {
        context->flushGraphics();
        return pixels[std::size_t(y) * wide + x];
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    // Unpremultiplied 0…255 red, green, blue of a pixel; zero where transparent.
    int channel(int x, int y, int shift) const {
        std::uint32_t p = at(x, y);
        int a = static_cast<int>(p >> 24);
        return a ? static_cast<int>(((p >> shift) & 0xff) * 255 + a / 2) / a : 0;
    }
    int red(int x, int y) const { return channel(x, y, 16); }
    int green(int x, int y) const { return channel(x, y, 8); }
    int blue(int x, int y) const { return channel(x, y, 0); }

    // With VELONMAR_TEST_PICTURES set to a folder, writes the canvas there as name.png for a look.
    void keep(const std::string& name) const {
        const std::string path = testPicturePath(name);
        if (path.empty())
            return;
        context->flushGraphics();
        auto rep =
            platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
        rep->setFromPremultipliedARGB32(reinterpret_cast<const unsigned char*>(pixels.data()), wide * 4);
        std::vector<unsigned char> png = rep->representationUsingType(platform::BitmapFileType::png);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
        }
    }
};
