/*
 * Drops a library reference exactly once: a move leaves the source null, copying is deleted, and
 * Reset does nothing on null.
 */
#pragma once
// Owns a handle from dlopen and closes it.

#include <dlfcn.h>

#include <utility>

class LibraryHandle {
public:
    LibraryHandle() = default;
    explicit LibraryHandle(void* owned) : handle(owned) {}
    ~LibraryHandle() { Reset(); }
    LibraryHandle(LibraryHandle&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    LibraryHandle& operator=(LibraryHandle&& other) noexcept {
        // Without this test a self-move would close the library it is meant to keep.
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    void* Get() const { return handle; }
    void Reset() {
        if (handle != nullptr) {
            ::dlclose(handle);
            handle = nullptr;
        }
    }

private:
    void* handle = nullptr;
};
