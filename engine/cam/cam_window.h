// The cam window: the local and the remote pane, each with four skinned buttons, or one of the
// two pictures enlarged to the window (zoom). It paints what the call's state says (read
// through CamModel when painting) and reports button clicks; the call decides what they do.
//
// Threads: UI thread only; pictures arrive here already copied onto the UI thread.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/cam/cam_layout.h"
#include "engine/cam/cam_skin.h"

namespace cam {

class CamButton;

// What the window shows, owned by the call.
class CamModel {
  public:
    virtual ~CamModel() = default;
    virtual bool buttonOn(int button) const = 0;
    virtual int zoomSide() const = 0;
    virtual bool capturing() const = 0;
    virtual bool remoteShown() const = 0;
    virtual QString localLabel() const = 0;
    virtual QString remoteLabel() const = 0;
};

class CamWindow : public QWidget {
  public:
    static constexpr int kFirstControlId = 20310;

    // `gdiFolder`: where libMorvaGDI.so is (empty: beside the engine).
    CamWindow(QWidget* parent, const CamModel& model, std::function<void(int)> clicked);
    ~CamWindow() override;

    // Loads the skin from `skinBase` and builds the eight buttons.
    void build(const QString& skinBase, const std::string& gdiFolder = {});
    // Layout from the model, then a repaint of the window and its buttons.
    void refresh();

    // Pictures as QCIF bytes (byte 0 red, rows bottom-up).
    void setLocalPicture(const uint8_t* rgb);
    void setRemotePicture(const uint8_t* rgb);
    void clearPictures();

    const CamLayout& layout() const { return layout_; }
    CamButton* button(int index) const { return buttons_[size_t(index)]; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void layOutButtons();
    // Where the picture of `side` (kLocalZoom or kRemoteZoom) goes now; empty when not shown.
    QRect pictureRect(int side) const;
    void paintNormal(QPainter& p);
    void paintZoomed(QPainter& p, int side);
    void paintLabel(QPainter& p, const QRect& box, const QString& text);
    void paintPicture(QPainter& p, const QImage& picture, const QRect& target);

    const CamModel& model_;
    std::function<void(int)> clicked_;
    CamSkin skin_;
    std::array<CamButton*, kButtonCount> buttons_{};  // children, deleted by Qt before skin_
    CamLayout layout_;
    QFont labelFont_;
    QImage local_, remote_;  // upright copies, null until the first picture
};

}  // namespace cam
