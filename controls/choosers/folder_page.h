// The content of the folder chooser: the folder tree, the label "선택된 경로 :" and the display
// of the chosen path.
#pragma once

#include <QWidget>

namespace skivo {

class CFolderTree;
class CStaticObject;

class CFolderPage : public QWidget {
  public:
    static constexpr int kLabelId = 22116;
    static constexpr int kPathId = 22113;

    // Lays the page out for `size`, puts the mounted volumes in the tree and opens it at the
    // current folder.
    CFolderPage(QSize size, QWidget* parent = nullptr);

    // The folder selected last, ending with "/"; empty before any selection.
    const QString& chosenPath() const { return chosenPath_; }
    CFolderTree* tree() const { return tree_; }
    CStaticObject* pathDisplay() const { return path_; }

  private:
    void choose(const QString& path);

    QString chosenPath_;
    CFolderTree* tree_ = nullptr;  // children of the page
    CStaticObject* label_ = nullptr;
    CStaticObject* path_ = nullptr;
};

}  // namespace skivo
