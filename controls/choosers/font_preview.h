// The sample text of the font chooser, "가나다라 AaBbCcDd", drawn in the font being chosen.
#pragma once

#include <QFont>
#include <QWidget>

namespace skivo {

class CFontPreview : public QWidget {
  public:
    static constexpr int kControlId = 20001;

    explicit CFontPreview(QWidget* parent = nullptr);

    // The font to show: face, height in pixels, weight 400 or 700, and the three flags.
    void setSampleFont(const QString& face, int height, int weight, bool italic, bool underline,
                       bool strikeOut);
    const QFont& sampleFont() const { return font_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont font_;
};

}  // namespace skivo
