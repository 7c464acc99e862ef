/*
 * Helpers that fill combos with their signals blocked and read them back, plus a UTF-8 cutter for
 * key byte limits.
 */
#include "player/config/config_widgets.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace zt {

void fillNumberCombo(QComboBox* combo, std::span<const int> values, int current) {
    const QSignalBlocker blocker(combo);
    std::vector<int> numbers(values.begin(), values.end());
    // An unlisted value is inserted at its sorted place, e.g. 13 into {12,14} lands between them;
    // this needs values in ascending order.
    if (std::find(numbers.begin(), numbers.end(), current) == numbers.end()) {
        numbers.insert(std::upper_bound(numbers.begin(), numbers.end(), current), current);
    }
    combo->clear();
    for (int n : numbers) {
        combo->addItem(QString::number(n), n);
    }
    combo->setCurrentIndex(combo->findData(current));
}

int comboNumber(const QComboBox* combo) {
    // With no current item the data is invalid and toInt gives 0.
    return combo->currentData().toInt();
}

void fillFontCombo(QComboBox* combo, const QString& current) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    QStringList families = QFontDatabase::families();
    // An empty name is never prepended; a named one missing from the system goes first, so it
    // stays selectable.
    if (!current.isEmpty() && !families.contains(current)) {
        families.prepend(current);
    }
    combo->addItems(families);
    combo->setCurrentIndex(combo->findText(current));
}

std::string utf8Cut(const QString& text, size_t maxBytes) {
    const std::string utf8 = text.toStdString();
    return maxBytes == 0 ? utf8 : std::string(platform::truncateUtf8(utf8, maxBytes));
}

}  // namespace zt
