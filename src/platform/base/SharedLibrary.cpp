#include "platform/base/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname)
{}

bool SharedLibrary::Open()
{
    std::call_once(once_, [this] {
        // Local: its symbols serve only the look-ups made through this object, so they cannot
        // stand in for another library's of the same name.
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            error_ = why != nullptr ? why : std::string("cannot open ") + soname_;
        }
    });
    return handle_ != nullptr;
}

void* SharedLibrary::Find(const char* name)
{
    if (!Open()) {
        return nullptr;
    }
    return dlsym(handle_, name);
}

} // namespace platform
