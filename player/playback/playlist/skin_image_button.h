// A push button drawn from three skin images: "<name>_n.bmp" released, "_p" pressed (also
// while checked) and "_s" under the pointer, with magenta as the transparent key colour.
// Without its images it draws a plain framed box with `fallbackText`.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <filesystem>

namespace zt {

class SkinImageButton : public QAbstractButton {
  public:
    SkinImageButton(const std::filesystem::path& skinFolder, const QString& name,
                    const QString& fallbackText, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasImages() const { return !normal_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap pointed_;
    QString fallbackText_;
    bool hovered_ = false;
};

}  // namespace zt
