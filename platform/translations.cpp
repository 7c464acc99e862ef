/*
 * Installs Qt's Korean translator once per process and caches whether that worked; the translator
 * is owned by the application object.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslations, "zintaro.platform.translations", QtWarningMsg)

namespace platform {

bool installKoreanQtTranslations(QCoreApplication& app) {
    // A function-local static runs its initialiser only on the first call, so a later call, even
    // with another application object, gets the first result.
    static const bool installed = [&app] {
        // "qt" is the meta catalogue that pulls in qtbase and the other modules' texts.
        auto* translator = new QTranslator(&app);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"),
                              QStringLiteral("_"), folder) ||
            !QCoreApplication::installTranslator(translator)) {
            qCWarning(lcTranslations) << "no Korean Qt translations in" << folder;
            // The translator was never installed, so it is freed here instead of being left to its
            // parent.
            delete translator;
            return false;
        }
        return true;
    }();
    return installed;
}

}  // namespace platform
