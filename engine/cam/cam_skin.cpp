/*
 * Loads the cam skin's 44 bitmaps through the bound drawing library and hands them out by name.
 * load frees any earlier images, binds the library, then creates one DIB per name from imageNames.
 * image returns only those the library reports as loaded. size and draw turn a null image into 0 x
 * 0 and into no drawing. Images are freed only while the library is loaded, so freeAll runs before
 * anything unloads it.
 */
#include "engine/cam/cam_skin.h"

#include <dlfcn.h>

#include <QPainter>
#include <filesystem>

namespace cam {

namespace {

// Every image name: two backgrounds, two zoom frames of five pieces, 8 buttons x 4 looks.
std::vector<std::string> imageNames() {
    std::vector<std::string> names;
    static constexpr const char* kFrame[] = {"lefttop", "righttop", "left", "middle", "right"};
    static constexpr const char* kLooks[] = {"n", "p", "s", "n2"};
    for (int side = 0; side < 2; ++side) {
        const std::string base = "cam_bk" + std::to_string(side);
        names.push_back(base);
        for (const char* piece : kFrame) {
            names.push_back(base + "_" + piece);
        }
        for (int n = 0; n < 4; ++n) {
            for (const char* look : kLooks) {
                names.push_back(base + "_" + std::to_string(n) + "_" + look);
            }
        }
    }
    return names;
}

std::string engineFolder() {
    Dl_info info{};
    // dladdr on a function of this module gives the path of the binary holding it, so its folder
    // is the engine's own folder; the result is empty when the lookup fails.
    if (dladdr(reinterpret_cast<void*>(&engineFolder), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

}  // namespace

CamSkin::~CamSkin() {
    freeAll();
}

void CamSkin::freeAll() {
    for (auto& [name, dib] : images_) {
        if (dib && library_.loaded()) {
            library_.api().DeleteDibObject(dib);
        }
    }
    images_.clear();
}

bool CamSkin::load(const QString& skinBase, const std::string& libraryFolder) {
    freeAll();
    const QString base = skinBase.isEmpty() ? QStringLiteral(".") : skinBase;
    // The program folder holds the library beside the skin's folders.
    const bool bound = libraryFolder.empty() ? library_.load(engineFolder()) || library_.load() ||
                                                   library_.load(base.toStdString())
                                             : library_.load(libraryFolder);
    if (!bound) {
        return false;
    }
    for (const std::string& name : imageNames()) {
        const QString path = base + "/vdk_image/" + QString::fromStdString(name) + ".bmp";
        // Every name gets an entry even when its file is missing; image filters out the failed
        // ones.
        images_[name] = library_.api().CreateDibObject(path.toUtf8().constData());
    }
    return true;
}

void* CamSkin::image(const std::string& name) const {
    const auto it = images_.find(name);
    if (it == images_.end() || !it->second ||
        library_.api().GetDibOneProperty(it->second, MORVA_DIB_GET_LOADED) == 0) {
        return nullptr;
    }
    return it->second;
}

QSize CamSkin::size(void* image) const {
    if (!image) {
        return {0, 0};
    }
    // The size property comes back as a pointer to a MorvaDibSize, and a null pointer measures 0 x
    // 0.
    const auto* s = reinterpret_cast<const MorvaDibSize*>(
        library_.api().GetDibOneProperty(image, MORVA_DIB_GET_SIZE));
    return s ? QSize(s->width, s->height) : QSize(0, 0);
}

void CamSkin::draw(QPainter& painter, void* image, int x, int y) const {
    if (image) {
        library_.api().ShowDibImage(image, &painter, x, y);
    }
}

}  // namespace cam
