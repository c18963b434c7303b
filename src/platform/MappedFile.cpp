#include "platform/MappedFile.h"

#include "platform/DrawingHeap.h"
#include "platform/StoredFileLimit.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// More files than any open reads at once (a package's layers are read a few at a time); past it, files
// are copied as before.
constexpr int kMappingSlots = 64;

// A mapping the bus-error handler may mend. Written under the registry's lock, read by the handler.
struct MappingSlot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> changed{false};
};

std::array<MappingSlot, kMappingSlots> mappingSlots;
std::mutex mappingRegistry;
struct sigaction earlierBusHandler {};
std::uintptr_t pageBytes = 0;

// A page of a mapping whose file was shortened: it becomes a page of zeros, marked so the read is
// refused. A fault anywhere else is handed to whoever handled bus errors before.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappingSlot& slot : mappingSlots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at >= slot.end.load(std::memory_order_acquire))
            continue;
        const std::uintptr_t page = at & ~(pageBytes - 1);
        ::mmap(reinterpret_cast<void*>(page), pageBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
               -1, 0);
        slot.changed.store(true, std::memory_order_release);
        return;
    }
    if ((earlierBusHandler.sa_flags & SA_SIGINFO) != 0 && earlierBusHandler.sa_sigaction != nullptr) {
        earlierBusHandler.sa_sigaction(signal, info, context);
    } else if (earlierBusHandler.sa_handler != SIG_DFL && earlierBusHandler.sa_handler != SIG_IGN) {
        earlierBusHandler.sa_handler(signal);
    } else {
        // The fault comes again on return and ends the program as it would have without us.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        ::sigaction(SIGBUS, &standard, nullptr);
    }
}

bool installBusHandler() {
    static const bool installed = [] {
        pageBytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction handler {};
        handler.sa_sigaction = onBusError;
        handler.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&handler.sa_mask);
        return ::sigaction(SIGBUS, &handler, &earlierBusHandler) == 0;
    }();
    return installed;
}

int registerMapping(const void* start, std::size_t size) {
    const std::lock_guard lock(mappingRegistry);
    for (int i = 0; i < kMappingSlots; ++i) {
        MappingSlot& slot = mappingSlots[static_cast<std::size_t>(i)];
        if (slot.begin.load(std::memory_order_relaxed) != 0)
            continue;
        slot.changed.store(false, std::memory_order_relaxed);
        slot.end.store(reinterpret_cast<std::uintptr_t>(start) + size, std::memory_order_release);
        slot.begin.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
        return i;
    }
    return -1;
}

bool mappedFileReadError(Ref<const ErrorInfo>* error, const std::filesystem::path& path,
                         std::string_view reason) {
    storeFirstError(error, ErrorInfo::platform(PlatformErrorCode::fileRead, "The file could not be read.",
                                               path.string() + ": " + std::string(reason)));
    return false;
}

} // namespace

std::unique_ptr<MappedFile> MappedFile::map(const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        mappedFileReadError(error, path, "cannot be opened");
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        mappedFileReadError(error, path, "is not a regular file");
        return nullptr;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > storedFileLimit()) {
        ::close(fd);
        mappedFileReadError(error, path, "is larger than any file this program writes");
        return nullptr;
    }
    if (size == 0) {
        ::close(fd);
        return std::unique_ptr<MappedFile>(new MappedFile(nullptr, 0, -1));
    }
    // The drawing read from a large file is large work.
    markHeapsForLargeWork(static_cast<std::size_t>(size));
    if (!installBusHandler()) {
        ::close(fd);
        return nullptr;
    }
    // Mapped as they are first read, not all at once: a reader hands back the pages it has read, so that a
    // large drawing's bytes are never all resident beside the tree read from them. The pages are in the
    // system's file cache after a save or an earlier open, and each fault maps several around it.
    void* const start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (start == MAP_FAILED)
        return nullptr;
    const int slot = registerMapping(start, size);
    if (slot < 0) {
        ::munmap(start, size);
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(start), size, slot));
}

MappedFile::~MappedFile() {
    if (slot < 0)
        return;
    {
        const std::lock_guard lock(mappingRegistry);
        MappingSlot& registered = mappingSlots[static_cast<std::size_t>(slot)];
        registered.begin.store(0, std::memory_order_release);
        registered.end.store(0, std::memory_order_release);
    }
    ::munmap(const_cast<std::uint8_t*>(start), size);
}

bool MappedFile::changed() const {
    return slot >= 0 && mappingSlots[static_cast<std::size_t>(slot)].changed.load(std::memory_order_acquire);
}

} // namespace platform
