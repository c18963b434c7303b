#include "exchange/dxf/model/DXFLinePair.h"

#include "platform/AddressChecked.h"

#include <array>
#include <charconv>
#include <cstring>
#include <new>

namespace {

// The address checker should see every pair freed.
constexpr bool kPoolPairs = !platform::kAddressChecked;

// Pair blocks are kept by the size the allocator gives them (steps of 16 bytes), up to the largest pair
// class; each thread keeps at most a piece's worth of each size, so that what it holds stays small when it
// reads no more.
constexpr std::size_t kPoolStep = 16;
constexpr std::size_t kPoolSizes = 12;
constexpr std::size_t kMostKeptBlocks = 4096;

struct FreeBlock {
    FreeBlock* next;
};

struct PairPool {
    std::array<FreeBlock*, kPoolSizes> free{};
    std::array<std::size_t, kPoolSizes> kept{};

    ~PairPool();
};

// Whether this thread's pool has gone with its thread: pairs let go after it (by a later thread-local or
// static value) go straight back to the allocator.
thread_local bool poolGone = false;
thread_local PairPool pool;

PairPool::~PairPool() {
    for (std::size_t step = 0; step < kPoolSizes; ++step)
        while (FreeBlock* block = free[step]) {
            free[step] = block->next;
            ::operator delete(block);
        }
    poolGone = true;
}

// The step of a block of size (none from kPoolSizes on keeps its blocks): sizes 16n - 7 to 16n + 8 share
// the allocator's block of 16n + 8 bytes, so that a pair takes no more than it would on its own.
std::size_t poolStep(std::size_t size) {
    return (size + 7) / kPoolStep;
}

std::size_t poolBlockBytes(std::size_t step) {
    return step * kPoolStep + 8;
}

// The longest decimal text of a 64-bit code, sign included.
constexpr std::size_t kMaxCodeDigits = 20;
constexpr std::uint8_t kLineFeed = '\n';

std::size_t codeDigits(std::int64_t code) {
    char digits[kMaxCodeDigits + 1];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
}

// Line ends inside a value take two bytes each in their caret form.
std::size_t escapedValueLength(const std::string& value) {
    std::size_t length = value.size();
    for (const char c : value)
        if (c == '\n' || c == '\r')
            ++length;
    return length;
}

} // namespace

void* DXFLinePair::operator new(std::size_t size) {
    const std::size_t step = poolStep(size);
    if (!kPoolPairs || step >= kPoolSizes || poolGone)
        return ::operator new(size);
    if (FreeBlock* block = pool.free[step]) {
        pool.free[step] = block->next;
        --pool.kept[step];
        return block;
    }
    return ::operator new(poolBlockBytes(step));
}

void DXFLinePair::operator delete(void* block, std::size_t size) noexcept {
    const std::size_t step = poolStep(size);
    if (!kPoolPairs || step >= kPoolSizes || poolGone || pool.kept[step] >= kMostKeptBlocks) {
        ::operator delete(block);
        return;
    }
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = pool.free[step];
    pool.free[step] = kept;
    ++pool.kept[step];
}

DXFLinePair::DXFLinePair(std::int64_t code, std::string value)
    : code(code), value(std::move(value)), length(writtenLength(code, this->value)) {}

DXFLinePair::DXFLinePair(std::int64_t code, std::string value, std::uint64_t length)
    : code(code), value(std::move(value)), length(length) {}

std::uint64_t DXFLinePair::writtenLength(std::int64_t code, const std::string& value) {
    return codeDigits(code) + escapedValueLength(value) + 2;
}

void DXFLinePair::loadAndComputeLengthWithCode(std::int64_t newCode, std::string newValue) {
    code = newCode;
    value = std::move(newValue);
    length = writtenLength(code, value);
}

void DXFLinePair::setCodeLinePair(std::int64_t newCode) {
    code = newCode;
    length = writtenLength(code, value);
}

void DXFLinePair::setStringLinePair(std::string newValue) {
    value = std::move(newValue);
    length = writtenLength(code, value);
}

void DXFLinePair::exportAtOffset(DXFBytes& buffer, std::size_t* offset) const {
    const std::size_t valueLength = escapedValueLength(value);
    const std::size_t needed = codeDigits(code) + valueLength + 2;
    if (buffer.size() < *offset + needed)
        buffer.resize(*offset + needed);
    std::uint8_t* at = buffer.data() + *offset;
    at = reinterpret_cast<std::uint8_t*>(
        std::to_chars(reinterpret_cast<char*>(at), reinterpret_cast<char*>(at) + kMaxCodeDigits, code).ptr);
    *at++ = kLineFeed;
    if (valueLength == value.size()) {
        std::memcpy(at, value.data(), value.size());
        at += value.size();
    } else {
        for (const char c : value) {
            if (c == '\n' || c == '\r') {
                *at++ = '^';
                *at++ = c == '\n' ? 'J' : 'M';
            } else {
                *at++ = static_cast<std::uint8_t>(c);
            }
        }
    }
    *at = kLineFeed;
    *offset += needed;
}
