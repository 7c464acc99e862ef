/*
 * Shows a stored RRGGBB colour as a filled swatch and lets the button replace it. choose opens the
 * configuration colour dialog, writes the pick back as text through setColour and only then emits
 * colourChosen, so listeners already read the new colour().
 */
#include "player/config/colour_chooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "player/config/config_dialog_hooks.h"
#include "player/core/player_settings.h"

namespace zt {

namespace {

QColor toQColor(const QString& rrggbb) {
    // The swatch shows what parseColour makes of the stored text, while colour_ keeps the text
    // exactly as given.
    const Rgb c = parseColour(rrggbb.toStdString());
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

ColourChooser::ColourChooser(QWidget* parent)
    : QWidget(parent),
      swatch_(new QLabel(this)),
      button_(new QPushButton(QStringLiteral("변경"), this)) {
    swatch_->setFixedSize(40, 20);
    swatch_->setFrameShape(QFrame::Box);
    // Without auto-fill, the palette's Window colour set in setColour would not paint the label.
    swatch_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch_);
    layout->addWidget(button_);
    layout->addStretch();
    connect(button_, &QPushButton::clicked, this, &ColourChooser::choose);
}

void ColourChooser::setColour(const QString& rrggbb) {
    colour_ = rrggbb;
    QPalette palette = swatch_->palette();
    palette.setColor(QPalette::Window, toQColor(rrggbb));
    swatch_->setPalette(palette);
}

void ColourChooser::choose() {
    const auto chosen = pickConfigColour(this, toQColor(colour_));
    // A cancelled dialog leaves the colour as it was and emits nothing.
    if (!chosen) {
        return;
    }
    const Rgb rgb{uint8_t(chosen->red()), uint8_t(chosen->green()), uint8_t(chosen->blue())};
    setColour(QString::fromStdString(formatColour(rgb)));
    emit colourChosen();
}

}  // namespace zt
