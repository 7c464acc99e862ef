/*
 * Builds the XML lists the player reads for video-phone numbers, from an in-memory map of user id
 * to number. Each list is a "zintar" root holding zero or one row element written by listDocument.
 * Lookups only read the map; registerList is the one call that changes it. A free number is found
 * by counting up from next_ past numbers already held, so the same number is offered again until
 * someone registers it.
 */
#include "taluvo_directory.h"

#include <QXmlStreamWriter>

namespace portal {

namespace {

// One list document with `tag` rows of the given attributes (none: an empty list).
QByteArray listDocument(const char* comment, const QString& tag,
                        const QList<QList<std::pair<QString, QString>>>& rows) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeComment(QString::fromUtf8(comment));
    xml.writeStartElement(QStringLiteral("zintar"));
    for (const auto& row : rows) {
        // writeEmptyElement leaves the start tag open, so the attributes written next land on this
        // row.
        xml.writeEmptyElement(tag);
        for (const auto& [name, value] : row) {
            xml.writeAttribute(name, value);
        }
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

const QString kNumberTag = QStringLiteral("zintar_taluvo");

}  // namespace

TaluvoDirectory::TaluvoDirectory() {
    numbers_.insert(QStringLiteral("진"), QStringLiteral("07012345678"));
}

QString TaluvoDirectory::freeNumber() const {
    // next_ never advances. With only the seeded 07012345678 held, 7012345679 gives 07012345679 at
    // once. After that number is registered, the next call skips to 07012345680.
    qint64 candidate = next_;
    const auto taken = numbers_.values();
    while (taken.contains(QStringLiteral("0") + QString::number(candidate))) {
        ++candidate;
    }
    return QStringLiteral("0") + QString::number(candidate);
}

QByteArray TaluvoDirectory::userNumberList(const QUrlQuery& query) const {
    const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const QString number = numbers_.value(id);
    // An id missing from the query and an id with no number both give the empty list.
    if (id.isEmpty() || number.isEmpty()) {
        return listDocument(" No number for this user. ", kNumberTag, {});
    }
    return listDocument(" The video-phone number of user \"id\" (column 0). ", kNumberTag,
                        {{{QStringLiteral("number"), number},
                          {QStringLiteral("id"), id},
                          {QStringLiteral("name"), QStringLiteral("진타로 사용자")}}});
}

QByteArray TaluvoDirectory::freeNumberList(const QUrlQuery&) const {
    return listDocument(" A free video-phone number (column 0). ", kNumberTag,
                        {{{QStringLiteral("number"), freeNumber()},
                          {QStringLiteral("state"), QStringLiteral("사용 가능")}}});
}

QByteArray TaluvoDirectory::registerList(const QUrlQuery& query) {
    const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const QString number = query.queryItemValue(QStringLiteral("num"), QUrl::FullyDecoded);
    const bool free = !numbers_.values().contains(number);
    // Refused when id or num is empty, when num is held by anyone, or when id already holds a
    // number. For example, id "진" is refused whatever num is.
    const bool ok = !id.isEmpty() && !number.isEmpty() && free && !numbers_.contains(id);
    if (ok) {
        numbers_.insert(id, number);
    }
    return listDocument(
        " Registers number \"num\" for user \"id\"; the answer is not read. ", QStringLiteral("up"),
        {{{QStringLiteral("result"), ok ? QStringLiteral("1") : QStringLiteral("0")},
          {QStringLiteral("id"), id},
          {QStringLiteral("num"), number},
          {QStringLiteral("message"),
           ok ? QStringLiteral("등록되었습니다") : QStringLiteral("등록할 수 없습니다")}}});
}

}  // namespace portal
