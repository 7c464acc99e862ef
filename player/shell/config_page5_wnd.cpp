/*
 * Shows the file-association page, whose rows match the entries of fileTypes() by index and take
 * their marks from FileAssociations. A double-click or either button writes the EXTENSION key
 * through the settings store and changes the association. The desktop is notified once if anything
 * changed, and reload then reads every mark back. reload also runs at construction, rewriting each
 * type's key from the current state.
 */
#include "player/shell/config_page5_wnd.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "player/shell/extension_keys.h"
#include "player/shell/file_associations.h"
#include "player/shell/file_type_table.h"

namespace zt {

namespace {

// The size is passed along, so the view needs no terminating null.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

ConfigPage5Wnd::ConfigPage5Wnd(const SettingsStore& store, FileAssociations& associations,
                               QWidget* parent)
    : QWidget(parent),
      store_(store),
      associations_(associations),
      list_(new QListWidget(this)),
      selectAll_(new QPushButton(QStringLiteral("모두선택"), this)),
      clearAll_(new QPushButton(QStringLiteral("모두취소"), this)) {
    list_->setFont(QFont(QStringLiteral("굴림체")));  // the columns line up in a fixed pitch
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(selectAll_);
    buttons->addWidget(clearAll_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { toggleRow(list_->row(item)); });
    connect(selectAll_, &QPushButton::clicked, this, [this] { registerAll(true); });
    connect(clearAll_, &QPushButton::clicked, this, [this] { registerAll(false); });
    reload();
    list_->setCurrentRow(0);
}

QString ConfigPage5Wnd::rowText(bool registered, const QString& extension,
                                const QString& description) {
    const QString mark = registered ? QStringLiteral("■") : QStringLiteral("□");
    // leftJustified pads to 10 characters but never truncates. For example, "avi" gets seven
    // spaces, giving "■ avi" plus padding, a space and then the description.
    return mark + QLatin1Char(' ') + extension.leftJustified(10) + QLatin1Char(' ') + description;
}

void ConfigPage5Wnd::reload() {
    const auto types = fileTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        const bool registered = associations_.isRegistered(types[i]);
        // The key is written even when nothing changed, keeping it in step with the desktop's
        // answer.
        writeExtensionKey(store_, types[i], registered);
        const QString row =
            rowText(registered, text(types[i].extension), text(types[i].description));
        // Existing rows are retitled in place, so the current row survives; missing rows are
        // appended. reload never removes a row.
        if (QListWidgetItem* item = list_->item(int(i))) {
            item->setText(row);
        } else {
            list_->addItem(row);
        }
    }
}

void ConfigPage5Wnd::toggleRow(int row) {
    const auto types = fileTypes();
    // Out-of-range rows, including the -1 that row() gives for an item not in the list, do
    // nothing.
    if (row < 0 || size_t(row) >= types.size()) {
        return;
    }
    const FileType& type = types[size_t(row)];
    const bool on = !associations_.isRegistered(type);
    writeExtensionKey(store_, type, on);
    // The desktop is told only when setRegistered reports a change; reload runs either way.
    if (associations_.setRegistered(type, on)) {
        associations_.notifyDesktop();
    }
    reload();
}

void ConfigPage5Wnd::registerAll(bool on) {
    bool changed = false;
    for (const FileType& type : fileTypes()) {
        // Types already in the wanted state are skipped, so their keys are not rewritten.
        if (associations_.isRegistered(type) != on) {
            writeExtensionKey(store_, type, on);
            // setRegistered sits left of the ||, so it still runs after changed has become true.
            changed = associations_.setRegistered(type, on) || changed;
        }
    }
    if (changed) {
        associations_.notifyDesktop();
    }
    reload();
}

}  // namespace zt
