// Skin bitmaps of the bar windows, loaded and drawn through the skinned controls library's DIB
// objects (libMorvaGDI.so). The library is bound once per process by whoever owns it (the
// program, a demo, a test: morvagdi::Library) and handed here as its table of exports.
#pragma once

#include <QSize>
#include <QString>

#include <memory>

#include "controls/morvagdi_loader.h"

class QPainter;

namespace zt {

// The key colour of the player's skin, 0x00BBGGRR as the library takes it (magenta either way).
inline constexpr uint32_t kSkinKeyColour = 0xFF00FF;

// True when every export the bars use is bound.
bool controlsUsable(const morvagdi::Api& api);

// One DIB object of the controls library. Unloaded (a missing file, no library) it draws
// nothing and has size 0 x 0, so a bar with a partial skin still works.
class SkinBitmap {
  public:
    SkinBitmap() = default;
    SkinBitmap(const morvagdi::Api& api, const QString& path, bool keyed);
    ~SkinBitmap();
    SkinBitmap(SkinBitmap&& other) noexcept;
    SkinBitmap& operator=(SkinBitmap&& other) noexcept;
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    bool loaded() const { return size_.width() > 0; }
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    void draw(QPainter& painter, int x, int y) const;
    // Repeats the image from x0 to x1 (exclusive) at row y; the last copy is cut at x1.
    void tile(QPainter& painter, int x0, int x1, int y) const;

  private:
    void release();

    // The two exports a loaded bitmap needs, copied so that the caller's table may go away;
    // the library itself stays mapped for the life of the process.
    decltype(&::DeleteDibObject) delete_ = nullptr;
    decltype(&::ShowDibImage) show_ = nullptr;
    void* dib_ = nullptr;  // owned DIB object of the library
    QSize size_;
};

// Paths of the skin folder: "<program folder>/vdk_image/<name>". Only read while bitmaps are
// loaded: the export table it points to need not outlive the windows built from it.
class SkinFolder {
  public:
    SkinFolder(const morvagdi::Api& api, QString programFolder)
        : api_(&api), programFolder_(std::move(programFolder)) {}

    // `name` is the file name inside vdk_image, e.g. "b_play_n.bmp".
    SkinBitmap load(const QString& name, bool keyed = true) const;
    QString path(const QString& name) const;
    const morvagdi::Api& api() const { return *api_; }

  private:
    const morvagdi::Api* api_;
    QString programFolder_;
};

}  // namespace zt
