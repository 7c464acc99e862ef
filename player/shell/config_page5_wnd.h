// Configuration page "파일 연결": one row per file type, "■" registered or "□" not, followed by
// the extension and its description. A double-click flips a row; "모두선택" registers every
// type, "모두취소" unregisters every one. Every change writes the row's EXTENSION key and tells
// the desktop. Rows that share a MIME type change together, so the marks are re-read from the
// desktop after each change.
#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zt {

class FileAssociations;
class SettingsStore;

class ConfigPage5Wnd : public QWidget {
    Q_OBJECT
  public:
    // `store` and `associations` outlive the page.
    ConfigPage5Wnd(const SettingsStore& store, FileAssociations& associations,
                   QWidget* parent = nullptr);

    // Reads every row's state, writes its EXTENSION key and shows its mark (also the
    // General category's "초기화").
    void reload();
    // Flips the row at `row` (what a double-click does).
    void toggleRow(int row);
    void registerAll(bool on);

    QListWidget* list() const { return list_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* clearAllButton() const { return clearAll_; }

    // The row text: "%-2s %s" of the mark and "%-10s %-s" of the extension and description.
    static QString rowText(bool registered, const QString& extension, const QString& description);

  private:
    const SettingsStore& store_;
    FileAssociations& associations_;
    QListWidget* list_;
    QPushButton* selectAll_;
    QPushButton* clearAll_;
};

}  // namespace zt
