// The cam window's skin: every vdk_image/cam_bk* bitmap under the skin base folder, loaded as
// DIB objects of the controls library (bound by name) and drawn through it. Images that are
// missing draw nothing and measure 0 x 0.
//
// Threads: UI thread only.
#pragma once

#include <QSize>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "controls/morvagdi_loader.h"

class QPainter;

namespace cam {

class CamSkin {
  public:
    CamSkin() = default;
    ~CamSkin();  // frees every image through the library, then unloads it
    CamSkin(const CamSkin&) = delete;
    CamSkin& operator=(const CamSkin&) = delete;

    // Binds libMorvaGDI.so from `libraryFolder` (empty: beside the engine, else in the program
    // folder, else in the skin base) and loads the images from `skinBase` ("." when empty).
    // False without the library.
    bool load(const QString& skinBase, const std::string& libraryFolder = {});

    // `name` without folder and extension, e.g. "cam_bk0_2_n2".
    void* image(const std::string& name) const;
    QSize size(void* image) const;
    void draw(QPainter& painter, void* image, int x, int y) const;

  private:
    void freeAll();

    morvagdi::Library library_;
    std::map<std::string, void*> images_;  // freed before library_ is unloaded
};

}  // namespace cam
