// The skinned title bar of the main window: the title text and its image buttons. It knows
// nothing of what the buttons do: it reports the action and the window decides. Dragging it
// moves the window.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace zt {

enum class TitleAction {
    Menu,
    FullScreen,
    AudioMode,
    Minimize,
    MaxRestore,
    Close,
    Home,
    Help,
    Config
};

class TitleBar : public QWidget {
  public:
    static constexpr int kHeight = 26;

    // `skinFolder` holds "<name>_up.bmp", "<name>_on.bmp", "<name>_down.bmp" per button;
    // buttons without images are drawn plainly.
    TitleBar(const QString& skinFolder, QWidget* parent);

    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // Position of a button in the window (the menu opens below the menu button).
    QPoint buttonBottomLeft(TitleAction action) const;

    std::function<void(TitleAction)> onAction;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void layoutButtons();

    QString title_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace zt
