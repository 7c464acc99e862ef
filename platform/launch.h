// Starting our own programs and opening web addresses in the user's browser.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts `program` detached with `arguments` (no shell: nothing in them is interpreted).
// A relative program path is taken from the program folder. Returns false when it cannot
// start.
bool startProgram(const QString& program, const QStringList& arguments = {});

// Opens `url` with the desktop's browser. Returns false for an invalid address or when no
// handler took it.
bool openUrl(const QString& url);

}  // namespace platform
