// Qt's own texts (the standard file, colour and font dialogs, message-box buttons) in Korean,
// from the translations that come with Qt, whatever the user's locale: the program speaks only
// Korean.
#pragma once

class QCoreApplication;

namespace platform {

// Loads Qt's Korean catalogue into `app` (once; later calls return the first answer). False when
// the catalogue is not installed: Qt's texts then stay English.
bool installKoreanQtTranslations(QCoreApplication& app);

}  // namespace platform
