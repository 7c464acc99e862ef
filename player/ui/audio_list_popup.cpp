/*
 * Builds the popup as a frameless tool window around one QListWidget. setEntries fills it,
 * showBeside places it, and activating an item calls onPlay with the item's row. An event filter
 * on the owner places the popup again beside the owner's frame each time the owner moves or
 * resizes while the popup is visible.
 */
#include "player/ui/audio_list_popup.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace zt {

AudioListPopup::AudioListPopup(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("audioListPopup"));
    setWindowTitle(QStringLiteral("재생목록"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(list_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: #202020; color: #d8d8d8; }"
                       "QListWidget::item:selected { background: #3a5a8a; color: white; }"));
    setStyleSheet(QStringLiteral("zt--AudioListPopup { background: #505050; }"));
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { play(item); });
    if (owner) {
        owner->installEventFilter(this);
    }
}

bool AudioListPopup::eventFilter(QObject* watched, QEvent* event) {
    auto* owner = qobject_cast<QWidget*>(watched);
    if (owner && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        const QScreen* screen = owner->screen();
        // Without a screen, the empty rectangle turns off the flip above the bar.
        showBeside(owner->frameGeometry(), screen ? screen->availableGeometry() : QRect());
    }
    return QWidget::eventFilter(watched, event);
}

void AudioListPopup::setEntries(const QStringList& names, int current) {
    list_->clear();
    for (int i = 0; i < names.size(); ++i) {
        // Rows are numbered from 1: names {"a", "b"} become "1. a" and "2. b".
        auto* item = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(names[i]), list_);
        if (i == current) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setForeground(QColor(0x9c, 0xc8, 0xff));
        }
    }
    // A current of -1, or any out-of-range value, sets no current row.
    if (current >= 0 && current < names.size()) {
        list_->setCurrentRow(current);
    }
}

void AudioListPopup::showBeside(const QRect& bar, const QRect& screen) {
    // Example: a bar with top 900 and height 61 has bottom 960, so the popup would span rows
    // 961..1120. On a screen of rows 0..1039 that overflows, and because 900 - 160 >= 0 it moves
    // to rows 740..899.
    QRect place(bar.left(), bar.bottom() + 1, bar.width(), kHeight);
    // It flips only when it fits above; otherwise it stays below, even when that runs off the
    // screen.
    if (!screen.isEmpty() && place.bottom() > screen.bottom() &&
        bar.top() - kHeight >= screen.top()) {
        place.moveBottom(bar.top() - 1);
    }
    setGeometry(place);
    show();
    raise();
}

void AudioListPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AudioListPopup::play(QListWidgetItem* item) {
    const int row = list_->row(item);
    // A row of -1 means the item is not in the list; onPlay may also be unset.
    if (row >= 0 && onPlay) {
        onPlay(row);
    }
}

}  // namespace zt
