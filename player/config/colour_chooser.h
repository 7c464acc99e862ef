// A colour option of a configuration page: a swatch and a "변경" button that opens the colour
// dialog. Holds the colour as stored (RRGGBB); emits colourChosen when the user picked one.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zt {

class ColourChooser : public QWidget {
    Q_OBJECT
  public:
    explicit ColourChooser(QWidget* parent = nullptr);

    // `rrggbb` as read from the file; shown as parsed (short texts leave components 0).
    void setColour(const QString& rrggbb);
    QString colour() const { return colour_; }  // "%02X%02X%02X" once chosen
    QPushButton* button() const { return button_; }

  signals:
    void colourChosen();

  private:
    void choose();

    QLabel* swatch_;
    QPushButton* button_;
    QString colour_;
};

}  // namespace zt
