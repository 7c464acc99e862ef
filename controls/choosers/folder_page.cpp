/*
 * Lays out the folder chooser page: the tree on top, then a label, then a white path display along
 * the bottom. The page lists the mounted volumes and opens the tree at the current folder. Each
 * selection in the tree reaches choose, which records the path and shows it in the display.
 */
#include "controls/choosers/folder_page.h"

#include "controls/choosers/folder_tree.h"
#include "controls/choosers/mounted_volumes.h"
#include "controls/morvagdi.h"
#include "controls/static_object.h"

#include <QDir>

namespace skivo {

namespace {
constexpr int kLabelHeight = 16;  // pixels
constexpr int kPathHeight = 20;
constexpr int kGap = 6;
constexpr uint32_t kChild = MORVA_WS_CHILD | MORVA_WS_VISIBLE;
}  // namespace

CFolderPage::CFolderPage(QSize size, QWidget* parent) : QWidget(parent) {
    resize(size);
    const int w = size.width();
    // For a page 330 pixels high, the path display starts at 310, the label at 292, and the tree
    // takes 0 to 286.
    const int pathTop = size.height() - kPathHeight;
    const int labelTop = pathTop - kLabelHeight - 2;

    tree_ = new CFolderTree(this);
    tree_->setGeometry(0, 0, w, labelTop - kGap);

    label_ = new CStaticObject();
    label_->create(QStringLiteral("선택된 경로 :"), kChild,
                   {0, labelTop, w, labelTop + kLabelHeight}, this, kLabelId);
    label_->setOneProperty(MORVA_STATIC_CREATE_FONT, "굴림체", 0, 13);

    path_ = new CStaticObject();
    path_->create(QString(), kChild | MORVA_SS_CENTERIMAGE, {0, pathTop, w, size.height()}, this,
                  kPathId);
    path_->setOneProperty(MORVA_STATIC_CREATE_FONT, "굴림체", 0, 12);
    path_->setOneProperty(MORVA_STATIC_TRANSPARENT, nullptr, 0, 0);
    path_->setOneProperty(MORVA_STATIC_BACK_COLOUR, nullptr, 0xFFFFFF, 0);
    path_->setOneProperty(MORVA_STATIC_TEXT_OFFSET, nullptr, 5, 0);

    // This hook is set before the tree is filled and opened. The selection made by expandToFolder
    // therefore already reaches choose and shows the starting folder.
    tree_->onFolderSelected = [this](const QString& path) { choose(path); };
    tree_->setVolumes(mountedVolumes());
    tree_->expandToFolder(QDir::currentPath());
}

void CFolderPage::choose(const QString& path) {
    chosenPath_ = path;
    // The display takes its caption as UTF-8 bytes and shows it only after the repaint request
    // that follows.
    const QByteArray text = path.toUtf8();
    path_->setOneProperty(MORVA_STATIC_CAPTION, text.constData(), 0, 0);
    path_->setOneProperty(MORVA_STATIC_REPAINT, nullptr, 0, 0);
}

}  // namespace skivo
