// The time display of the control bar (window id 20251): the local date and time while nothing
// plays (clock mode), the duration and the position while something plays (play mode), drawn
// with the digit images of the skin onto a 150 x 50 off-screen surface.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "player/ui/skin_bitmap.h"

namespace zt {

class TimeDisplay : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWindowId = 20251;
    static constexpr int kColonImage = 10;  // m_time_big10 / m_time_small10

    using Clock = std::function<QDateTime()>;

    // One digit image to draw: index 0..9 a digit, 10 the colon.
    struct Glyph {
        int image;
        QPoint at;
        bool operator==(const Glyph&) const = default;
    };

    TimeDisplay(const SkinFolder& skin, QWidget* parent);

    // Replaces the local time source (QDateTime::currentDateTime by default) and refreshes.
    void setClock(Clock clock);
    // Play mode while something (local or portal) is loaded, else clock mode.
    void setPlayMode(bool playMode);
    void setPosition(int seconds);
    void setDuration(int seconds);
    // The cursor of the big digits follows the main window's width (wider than 430 or not).
    void setWide(bool wide);

    // The one-second tick: in clock mode the date and time are read again and drawn when they
    // changed. A repaint happens only for a change that shows.
    void refresh();

    bool playMode() const { return playMode_; }
    bool wide() const { return wide_; }
    // "%02d:%02d:%02d": the time of day in clock mode, else the position.
    QString bigText() const;
    // "%02d:%02d": month and day in clock mode, else the first five characters of the duration.
    QString smallText() const;
    // True while the date label (m_time_date) is drawn, false for the total label.
    bool showsDateLabel() const { return !playMode_; }

    static std::vector<Glyph> bigGlyphs(const QString& text, bool wide);
    static std::vector<Glyph> smallGlyphs(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void renderSurface();

    SkinBitmap background_, title_, totalLabel_, dateLabel_;
    std::array<SkinBitmap, 11> big_, small_;
    QImage surface_;  // 150 x 50, painted whole and copied in one step
    QTimer tick_;     // one second, for the clock
    Clock clock_;
    bool playMode_ = false;
    bool wide_ = true;
    int positionSec_ = 0;
    int durationSec_ = 0;
    QString clockDate_;  // "%02d:%02d" month, day
    QString clockTime_;  // "%02d:%02d:%02d"
};

}  // namespace zt
