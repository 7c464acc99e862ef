/*
 * Registers Qt font substitutions so four Korean family names resolve to installed Nanum families,
 * one QFont::insertSubstitution call per table entry.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QString>

namespace platform {

void installKoreanFontSubstitutes() {
    static const struct {
        const char* name;
        const char* substitute;
    } table[] = {
        {"굴림", "NanumGothic"},
        {"돋움", "NanumGothic"},
        {"굴림체", "NanumGothicCoding"},
        {"돋움체", "NanumGothicCoding"},
    };
    for (const auto& entry : table) {
        QFont::insertSubstitution(QString::fromUtf8(entry.name),
                                  QString::fromUtf8(entry.substitute));
    }
}

}  // namespace platform
