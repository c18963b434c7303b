#include "platform/GzipData.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Window bits of deflate: 15, plus 16 for the gzip wrapper in place of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;

} // namespace

std::optional<std::vector<std::uint8_t>> gzipCompressData(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > std::numeric_limits<uLong>::max())
        return std::nullopt;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // The bound holds every input, incompressible and tiny ones too, so one finishing call suffices; the
    // gzip header and trailer come on top of it.
    constexpr uLong kGzipWrapperBytes = 18;
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + kGzipWrapperBytes);
    stream.next_in = const_cast<Bytef*>(data.data());
    int status = Z_OK;
    std::size_t fed = 0;
    // The counters of the stream are 32-bit: large data goes in parts.
    while (status == Z_OK) {
        if (stream.avail_in == 0 && fed < data.size()) {
            const std::size_t part =
                std::min<std::size_t>(data.size() - fed, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data.data() + fed);
            stream.avail_in = static_cast<uInt>(part);
            fed += part;
        }
        const std::size_t produced = stream.total_out;
        if (produced >= out.size())
            break;
        stream.next_out = out.data() + produced;
        stream.avail_out =
            static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
        status = deflate(&stream, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
    }
    const std::size_t produced = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<std::vector<std::uint8_t>> gzipReadFile(const std::filesystem::path& path,
                                                      std::size_t chunkSize, std::size_t maxBytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    const unsigned chunk =
        static_cast<unsigned>(std::clamp<std::size_t>(chunkSize, 1, std::numeric_limits<int>::max()));
    std::vector<std::uint8_t> buffer(chunk);
    std::vector<std::uint8_t> data;
    for (int count = gzread(file, buffer.data(), chunk); count > 0;
         count = gzread(file, buffer.data(), chunk)) {
        if (static_cast<std::size_t>(count) > maxBytes - data.size()) {
            gzclose(file);
            return std::nullopt;
        }
        data.insert(data.end(), buffer.begin(), buffer.begin() + count);
    }
    gzclose(file);
    return data;
}

std::optional<std::vector<std::uint8_t>> gzipExpandData(std::span<const std::uint8_t> data,
                                                        std::size_t maxBytes) {
    // The expansion grows by at most this much per step, so that a small stream cannot ask for much.
    constexpr std::size_t kExpandStep = 65536;
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
        return std::nullopt;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), std::numeric_limits<uInt>::max()));
    std::vector<std::uint8_t> out;
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t produced = out.size();
        if (produced >= maxBytes)
            break;
        out.resize(produced + std::min(kExpandStep, maxBytes - produced));
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

} // namespace platform
