// Small helpers shared by the configuration pages.
#pragma once

#include <QString>
#include <cstddef>
#include <span>
#include <string>

class QComboBox;

namespace zt {

// Fills `combo` with `values` in order; `current` is inserted in order when it is not among them
// (a value edited into the file by hand stays visible and is not replaced on the next write).
void fillNumberCombo(QComboBox* combo, std::span<const int> values, int current);
int comboNumber(const QComboBox* combo);

// The installed font families; `current` is added first when no family of that name exists (the
// Korean faces of the settings are names that the program substitutes at start).
void fillFontCombo(QComboBox* combo, const QString& current);

// `text` as UTF-8, cut to at most `maxBytes` bytes at a character boundary (0 = no limit).
std::string utf8Cut(const QString& text, size_t maxBytes);

}  // namespace zt
