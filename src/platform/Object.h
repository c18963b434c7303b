#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace platform {

// Root of every reference-counted class. The count is atomic because results built on worker threads
// are handed to the main thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void retain() const {
        if (!lasts())
            refCount.fetch_add(1, std::memory_order_relaxed);
    }
    void release() const {
        if (!lasts() && refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int retainCount() const { return refCount.load(std::memory_order_relaxed); }
    // Kept until the program ends (a shared default): counted no more. Every thread that builds graphics
    // takes such values, and one count written by all of them is a cache line passed from core to core.
    // The caller holds a reference, so no release can free it meanwhile.
    void keepForProgramLife() const;

private:
    // A count this high is never reached by references; retains and releases that raced with the
    // change above move it a little either way, and it still reads as lasting.
    static constexpr int kLasting = 1 << 30;
    bool lasts() const { return refCount.load(std::memory_order_relaxed) >= kLasting / 2; }

    mutable std::atomic<int> refCount{1};
};

// How a Ref counts its object. A class that many sources only hold, pass and compare (the graphic base)
// declares functions of its own beside its forward declaration that count it without its definition;
// then those sources need not see the class, and an edit of its header rebuilds only the sources that use
// it.
template <typename T> void refRetain(const T* object) { object->retain(); }
template <typename T> void refRelease(const T* object) { object->release(); }

// An owning pointer to an Object. Objects start with a count of one; make() adopts that reference.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref& other) : ptr(other.ptr) { retainIfSet(); }
    Ref(Ref&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    template <typename U> Ref(const Ref<U>& other) : ptr(other.get()) { retainIfSet(); }
    template <typename U> Ref(Ref<U>&& other) noexcept : ptr(other.leak()) {}
    ~Ref() { releaseIfSet(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(ptr, other.ptr);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static Ref adopt(T* object) {
        Ref ref;
        ref.ptr = object;
        return ref;
    }
    // Adds a reference to an object owned elsewhere (for back references turned into owners).
    static Ref retaining(T* object) {
        Ref ref;
        ref.ptr = object;
        ref.retainIfSet();
        return ref;
    }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    T* leak() { return std::exchange(ptr, nullptr); }
    void reset() { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(ptr, other.ptr); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr == b.ptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.ptr == nullptr; }

private:
    // Unqualified, so that a class's own refRetain and refRelease, found beside it, count it instead.
    void retainIfSet() const {
        if (ptr)
            refRetain(ptr);
    }
    void releaseIfSet() const {
        if (ptr)
            refRelease(ptr);
    }

    T* ptr = nullptr;
};

template <typename T, typename... Args> Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

template <typename T, typename U> Ref<T> refCast(const Ref<U>& ref) {
    return Ref<T>::retaining(dynamic_cast<T*>(ref.get()));
}

// As above, taking over ref's own reference: a value shared by many graphics built side by side is then
// counted once per lookup, not twice and back.
template <typename T, typename U> Ref<T> refCast(Ref<U>&& ref) {
    T* const cast = dynamic_cast<T*>(ref.get());
    if (!cast)
        return nullptr;
    ref.leak();
    return Ref<T>::adopt(cast);
}

} // namespace platform
