// Binds libMorvaGDI.so by name at run time: opens it from the program folder and resolves
// every export into a table of function pointers. Callers need no link-time dependency on the
// library; this loader is the one place of the tree that opens it.
//
//     morvagdi::Library gdi;
//     if (gdi.load()) {
//         void* text = gdi.api().CreateStaticObject("안녕", MORVA_WS_VISIBLE, 0, 0, 80, 20, w, 1);
//     }
#pragma once

#include "controls/morvagdi.h"

#include <string>

namespace morvagdi {

// Every export of morvagdi.h; all null until a library is loaded.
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
    // every pointer null and error() telling why, when the library is missing or lacks an
    // export.
    bool load(const std::string& folder = {});
    void unload();

    bool loaded() const { return handle_ != nullptr; }
    const Api& api() const { return api_; }
    // Why the last load failed (the loader's message or the missing export); empty after a
    // load that succeeded.
    const std::string& error() const { return error_; }

    // The folder of the running executable ("." when it cannot be read).
    static std::string programFolder();

  private:
    void* handle_ = nullptr;  // dlopen handle, null when not loaded
    Api api_;
    std::string error_;
};

}  // namespace morvagdi
