// The "다운로드" window shown while MorvaFinder fetches an installer: one line of text
// ("다운로드중", then "파일수신중 %d / %d%") and "취소", which closes the window (the transfer
// goes on).
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zt::finder {

class DownloadProgressWindow : public QDialog {
  public:
    explicit DownloadProgressWindow(QWidget* parent = nullptr);

    void setPercent(int percent);
    QString text() const;
    QPushButton* cancelButton() const { return cancel_; }

    // Called once when the user closes the window with "취소" (or its close box).
    std::function<void()> onCancel;

  protected:
    void reject() override;

  private:
    QLabel* text_;
    QPushButton* cancel_;
};

}  // namespace zt::finder
