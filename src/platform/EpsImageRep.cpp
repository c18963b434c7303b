#include "platform/EpsImageRep.h"

#include "platform/ErrorInfo.h"
#include "platform/ExternalProgram.h"
#include "platform/PdfImageRep.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kEpsErrorDomain = "EpsImageRep";
constexpr long kUnreadableEps = 1;
// The interpreter gets this long for one file; a hostile file cannot hold the program longer.
constexpr std::chrono::seconds kConversionLimit{20};
// A converted page larger than this is not read back.
constexpr std::uintmax_t kMaxConvertedBytes = std::uintmax_t(256) << 20;
// The binary header of a PostScript file with a preview: magic, then offset and length of the PostScript.
constexpr unsigned char kBinaryMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
constexpr std::size_t kBinaryHeaderLength = 30;
// The bounding box comment is looked for in the first part of the PostScript only (the header comments).
constexpr std::size_t kHeaderSearchLength = 64 * 1024;

bool unreadable(Ref<const ErrorInfo>* error, std::string_view reason) {
    if (error)
        *error = ErrorInfo::make(kEpsErrorDomain, kUnreadableEps, "The EPS data could not be read.", reason);
    return false;
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The PostScript part of the data: all of it, or the section a binary header names.
std::string_view postScriptOf(const unsigned char* data, std::size_t length) {
    const std::string_view all(reinterpret_cast<const char*>(data), length);
    if (length >= kBinaryHeaderLength && std::equal(kBinaryMagic, kBinaryMagic + 4, data)) {
        const std::uint64_t offset = littleEndian32(data + 4);
        const std::uint64_t size = littleEndian32(data + 8);
        if (offset > length || size > length - offset)
            return {};
        return all.substr(offset, size);
    }
    return all;
}

std::optional<Rect> parseBoundingBox(std::string_view text) {
    constexpr std::string_view kComment = "%%BoundingBox:";
    std::size_t at = 0;
    while ((at = text.find(kComment, at)) != std::string_view::npos) {
        at += kComment.size();
        const std::size_t end = text.find_first_of("\r\n", at);
        std::istringstream line(std::string(text.substr(at, end == std::string_view::npos ? 64 : end - at)));
        line.imbue(std::locale::classic());
        double llx = 0, lly = 0, urx = 0, ury = 0;
        // "(atend)" defers the box to the trailer: the next comment of the kind is the one.
        if (line >> llx >> lly >> urx >> ury && urx > llx && ury > lly)
            return makeRect(llx, lly, urx - llx, ury - lly);
    }
    return std::nullopt;
}

} // namespace

EpsImageRep::EpsImageRep(Rect boundingBox, Ref<PdfImageRep> converted, std::vector<unsigned char> bytes)
    : box(boundingBox), pdf(std::move(converted)), pdfBytes(std::move(bytes)) {}

EpsImageRep::~EpsImageRep() = default;

std::optional<Rect> EpsImageRep::boundingBoxOfData(const unsigned char* data, std::size_t length) {
    if (data == nullptr)
        return std::nullopt;
    const std::string_view postScript = postScriptOf(data, length);
    if (!postScript.starts_with("%!"))
        return std::nullopt;
    std::optional<Rect> box = parseBoundingBox(postScript.substr(0, kHeaderSearchLength));
    if (!box && postScript.size() > kHeaderSearchLength)
        box = parseBoundingBox(postScript.substr(postScript.size() - kHeaderSearchLength));
    return box;
}

Ref<EpsImageRep> EpsImageRep::imageRepWithData(const unsigned char* data, std::size_t length,
                                               Ref<const ErrorInfo>* error) {
    const std::optional<Rect> box = boundingBoxOfData(data, length);
    if (!box) {
        unreadable(error, "The data is no PostScript with a bounding box.");
        return nullptr;
    }
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        unreadable(error, "No temporary folder could be made.");
        return nullptr;
    }
    const std::string input = folder.path() + "/input.eps";
    const std::string output = folder.path() + "/output.pdf";
    {
        const std::string_view postScript = postScriptOf(data, length);
        std::ofstream file(input, std::ios::binary);
        file.write(postScript.data(), static_cast<std::streamsize>(postScript.size()));
        if (!file) {
            unreadable(error, "The data could not be written for conversion.");
            return nullptr;
        }
    }
    // -dSAFER keeps the PostScript from reaching files; -f ends the options, so the name is only a file.
    const std::vector<std::string> arguments = {
        "gs",      "-dSAFER",   "-dBATCH",           "-dNOPAUSE",
        "-dQUIET", "-dEPSCrop", "-sDEVICE=pdfwrite", "-sOutputFile=" + output,
        "-f",      input};
    std::string reason;
    if (!runExternalProgram(arguments, kConversionLimit, &reason)) {
        unreadable(error, reason);
        return nullptr;
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(output, sizeError);
    if (sizeError || size == 0 || size > kMaxConvertedBytes) {
        unreadable(error, "The conversion gave no page.");
        return nullptr;
    }
    std::ifstream converted(output, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(converted)),
                                     std::istreambuf_iterator<char>());
    Ref<PdfImageRep> pdf = PdfImageRep::imageRepWithData(bytes.data(), bytes.size(), error);
    if (!pdf)
        return nullptr;
    return make<EpsImageRep>(*box, std::move(pdf), std::move(bytes));
}

void EpsImageRep::drawAtPoint(GraphicsContext& context, Point point) const {
    pdf->drawPage(context, 0, point);
}

} // namespace platform
