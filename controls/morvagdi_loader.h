// Binds libMorvaGDI.so by name at run time: opens it from the program folder and resolves
// every export into a table of function pointers. Callers need no link-time dependency.
//
//     morvagdi::Library gdi;
//     if (gdi.load()) {
//         void* text = gdi.api().CreateStaticObject("안녕", MORVA_WS_VISIBLE, 0, 0, 80, 20, w, 1);
//     }
#pragma once

#include "controls/morvagdi.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace morvagdi {

struct Api {
#define MORVAGDI_POINTER(name) decltype(&::name) name = nullptr;
    MORVAGDI_EXPORTS(MORVAGDI_POINTER)
    MORVAGDI_DIALOG_EXPORTS(MORVAGDI_POINTER)
#undef MORVAGDI_POINTER
};

class Library {
  public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() { unload(); }

    // Opens `folder`/libMorvaGDI.so (the running program's folder when empty). False, with
    // every pointer null, when the library is missing or lacks an export.
    bool load(const std::string& folder = {}) {
        unload();
        const std::string path = (folder.empty() ? programFolder() : folder) + "/libMorvaGDI.so";
        // The library stays mapped after dlclose: its widgets may outlive this object.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle_) {
            return false;
        }
        bool complete = true;
#define MORVAGDI_RESOLVE(name)                                                \
    api_.name = reinterpret_cast<decltype(api_.name)>(dlsym(handle_, #name)); \
    complete = complete && api_.name != nullptr;
        MORVAGDI_EXPORTS(MORVAGDI_RESOLVE)
        MORVAGDI_DIALOG_EXPORTS(MORVAGDI_RESOLVE)
#undef MORVAGDI_RESOLVE
        if (!complete) {
            unload();
        }
        return complete;
    }

    void unload() {
        api_ = Api{};
        if (handle_) {
            dlclose(handle_);
            handle_ = nullptr;
        }
    }

    bool loaded() const {
        return handle_ != nullptr;
    }
    const Api& api() const {
        return api_;
    }

    static std::string programFolder() {
        char buffer[4096];
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0) {
            return ".";
        }
        std::string exe(buffer, size_t(n));
        const auto slash = exe.rfind('/');
        return slash == std::string::npos ? "." : exe.substr(0, slash);
    }

  private:
    void* handle_ = nullptr;
    Api api_;
};

}  // namespace morvagdi
