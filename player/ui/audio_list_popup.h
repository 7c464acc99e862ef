// The small play list of audio mode: a borderless window under (or above) the compact bar that
// lists the play list's names, marks the entry playing and plays the one double-clicked or
// chosen with Enter. It shows the names it is given and knows nothing of the play list.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QListWidgetItem;

namespace zt {

class AudioListPopup : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 160;

    explicit AudioListPopup(QWidget* owner);

    // Fills the list; `current` is the entry playing (-1 for none).
    void setEntries(const QStringList& names, int current);
    // Shows it as wide as `bar` (global coordinates), right under it, or right above it when the
    // screen has no room below. While shown it follows the owner window when that moves.
    void showBeside(const QRect& bar, const QRect& screen);

    QListWidget* list() const { return list_; }

    // The entry the user asked to play.
    std::function<void(int index)> onPlay;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void play(QListWidgetItem* item);

    QListWidget* list_;
};

}  // namespace zt
