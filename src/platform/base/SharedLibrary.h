#pragma once

#include <mutex>
#include <string>

namespace platform {

// A system library opened on its first use rather than by the dynamic loader at process start:
// a process that never needs it does not map and relocate it, nor every library it pulls in.
// Opened once and kept for the life of the process; safe to use from any thread.
class SharedLibrary {
public:
    // `soname` is the library's versioned file name ("libcurl.so.4"), so that a development
    // symlink is not required and a different major version is never picked up.
    explicit SharedLibrary(const char* soname);

    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library on the first call; false when it cannot be opened (see Error()).
    bool Open();
    // The address of `name`, or null when the library is not open or has no such symbol.
    void* Find(const char* name);

    // Assigns the named function to `function` and returns whether it was found.
    template <class Function>
    bool Bind(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(Find(name));
        return function != nullptr;
    }

    // Why Open failed; empty while it has not.
    const std::string& Error() const { return error_; }
    const char* Name() const { return soname_; }

private:
    const char* soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace platform
