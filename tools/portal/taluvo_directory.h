// The demo portal's video-phone numbers: which user holds which number, and the next free one.
// Answers the three lists the player reads for the number assignment:
//   g_s_taluvo.xml?id=ID            the user's number (one "zintar_taluvo" row), or no row
//   g_s_newtaluvo.xml?id=1          a free number (one row); it stays free until registered
//   g_u_taluvo.xml?id=ID&num=NUM    registers NUM for ID ("up" row, result 1), or result 0 when
//                                   the id is empty, the number taken or the id already holds one
// In memory only: a restart of the portal forgets every assignment but the seeded ones.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrlQuery>

namespace portal {

class TaluvoDirectory {
  public:
    // The demo's one user who already has a number.
    TaluvoDirectory();

    QByteArray userNumberList(const QUrlQuery& query) const;
    QByteArray freeNumberList(const QUrlQuery& query) const;
    QByteArray registerList(const QUrlQuery& query);

    QString numberOf(const QString& userId) const { return numbers_.value(userId); }

  private:
    QString freeNumber() const;

    QMap<QString, QString> numbers_;  // by user id
    qint64 next_ = 7012345679;        // the first number offered, as digits after a leading 0
};

}  // namespace portal
