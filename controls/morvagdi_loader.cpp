/*
 * Opens libMorvaGDI.so with dlopen and resolves every name in the header's two export lists into
 * the Api table. Failures leave a message in error_; unload empties the table and closes the
 * handle, so a failed load leaves every pointer null.
 */
#include "controls/morvagdi_loader.h"

#include <dlfcn.h>
#include <unistd.h>

namespace morvagdi {

bool Library::load(const std::string& folder) {
    // Starts clean, so a second load closes the first library and drops the old error.
    unload();
    const std::string path = (folder.empty() ? programFolder() : folder) + "/libMorvaGDI.so";
    // The library stays mapped after dlclose: its widgets may outlive this object.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_) {
        const char* reason = dlerror();
        error_ = reason ? reason : path + ": cannot be opened";
        return false;
    }
    std::string missing;
// Every name is looked up even after one fails, but only the first missing name is kept for the
// message.
#define MORVAGDI_RESOLVE(name)                                                \
    api_.name = reinterpret_cast<decltype(api_.name)>(dlsym(handle_, #name)); \
    if (!api_.name && missing.empty()) {                                      \
        missing = #name;                                                      \
    }
    MORVAGDI_EXPORTS(MORVAGDI_RESOLVE)
    MORVAGDI_DIALOG_EXPORTS(MORVAGDI_RESOLVE)
#undef MORVAGDI_RESOLVE
    if (!missing.empty()) {
        // unload clears error_, so the message must be written after it.
        unload();
        error_ = path + ": export " + missing + " missing";
        return false;
    }
    return true;
}

void Library::unload() {
    api_ = Api{};
    error_.clear();
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

std::string Library::programFolder() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return ".";
    }
    const std::string exe(buffer, size_t(n));
    const auto slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace morvagdi
