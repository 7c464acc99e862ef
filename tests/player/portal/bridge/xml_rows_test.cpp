#include "player/portal/bridge/xml_rows.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

QList<QByteArray> rows(const char* xml, const char* tag) {
    return xmlListRows(QByteArray(xml), QString::fromUtf8(tag));
}

TEST(XmlRows, OneRowPerElementAtAnyDepthInDocumentOrder) {
    const char* xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<list><brivo_playlist url=\"mms://a/1.wmv\" n=\"1\">ignored<x a=\"no\"/></brivo_playlist>"
        "<group><brivo_playlist url=\"mms://a/2.wmv\"/></group>"
        "<brivo_playlist/></list>";
    const QList<QByteArray> got = rows(xml, "brivo_playlist");
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], "mms://a/1.wmv;1;");
    EXPECT_EQ(got[1], "mms://a/2.wmv;");
    EXPECT_EQ(got[2], "");
}

TEST(XmlRows, AttributeValuesEachFollowedBySemicolon) {
    const QList<QByteArray> got = rows("<r><t a=\"one\" b=\"two\" c=\"three\"/></r>", "t");
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], "one;two;three;");
    struct Case {
        int column;
        const char* expected;
    };
    for (const Case& c : {Case{0, "one"}, Case{1, "two"}, Case{2, "three"}, Case{3, ""},
                          Case{9, ""}, Case{-1, ""}}) {
        EXPECT_EQ(xmlRowCell(got[0], c.column), QByteArray(c.expected)) << c.column;
    }
}

TEST(XmlRows, ValuesAreDecodedAndASemicolonSplitsThem) {
    const QList<QByteArray> got = rows("<r><t v=\"a;b\" w=\"&lt;&amp;&#xD55C;\"/></r>", "t");
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], "a;b;<&한;");
    EXPECT_EQ(xmlRowCell(got[0], 1), "b");
    EXPECT_EQ(xmlRowCell(got[0], 2), "<&한");
}

TEST(XmlRows, NoRows) {
    struct Case {
        const char* xml;
        const char* tag;
    };
    const std::vector<Case> cases = {
        {"<r><a x=\"1\"/></r>", "b"},                      // tag found nowhere
        {"<r><a x=\"1\"/></r>", ""},                       // no tag
        {"<r><a x=\"1\"/><a x=\"2\"></r>", "a"},           // malformed: no rows at all
        {"<r><a x=\"1\"/>", "a"},                          // cut off
        {"", "a"},                                         // nothing
        {"<html><body>404 Not Found</body></html>", "a"},  // an error page
        {"<r><a x=\"&undefined;\"/></r>", "a"},            // unknown entity
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(rows(c.xml, c.tag).isEmpty()) << c.xml;
    }
}

TEST(XmlRows, TagNameIsCaseSensitiveAndQualified) {
    const char* xml = "<r xmlns:p=\"urn:x\"><A v=\"1\"/><a v=\"2\"/><p:a v=\"3\"/></r>";
    EXPECT_EQ(rows(xml, "a"), QList<QByteArray>{"2;"});
    EXPECT_EQ(rows(xml, "p:a"), QList<QByteArray>{"3;"});
}

TEST(XmlRows, RowAndCellLimitsCutAtCharacterBoundaries) {
    // 1000 three-byte letters in one value: the row keeps 682 of them (2046 bytes) and the
    // column 85 (255 bytes); no letter is cut in half.
    QString longValue(1000, QChar(0xD55C));
    QByteArray xml = "<r><t a=\"" + longValue.toUtf8() + "\" b=\"x\"/></r>";
    const QList<QByteArray> got = xmlListRows(xml, "t");
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].size(), 2046);
    EXPECT_EQ(QString::fromUtf8(got[0]), QString(682, QChar(0xD55C)));
    const QByteArray cell = xmlRowCell(got[0], 0);
    EXPECT_EQ(cell.size(), 255);
    EXPECT_EQ(QString::fromUtf8(cell), QString(85, QChar(0xD55C)));
    EXPECT_EQ(xmlRowCell(got[0], 1), "");  // "x" lies beyond the row's limit

    // ASCII fills the limits exactly.
    const QByteArray ascii(3000, 'a');
    EXPECT_EQ(xmlListRows("<r><t a=\"" + ascii + "\"/></r>", "t")[0].size(), kMaxRowBytes);
    EXPECT_EQ(xmlRowCell(ascii, 0).size(), kMaxCellBytes);
}

// The updater's version list: the texts of the child elements are the columns.
TEST(XmlRows, ChildTextColumns) {
    const QByteArray xml =
        "<r><brivo_update a=\"ignored\"><ver> 1.0.7 </ver><url>http://h/setup.exe</url>"
        "<name>setup.exe</name><size><b>12</b>34</size><empty/></brivo_update>"
        "<x><brivo_update><ver>1.0.8</ver></brivo_update></x>"
        "<brivo_update>loose text<![CDATA[<v>]]></brivo_update></r>";
    const QList<QByteArray> got = xmlListRows(xml, "brivo_update", RowSource::ChildTexts);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], "1.0.7;http://h/setup.exe;setup.exe;1234;;");
    EXPECT_EQ(got[1], "1.0.8;");
    EXPECT_EQ(got[2], "");  // text that is not inside a child element does not count
    EXPECT_EQ(xmlRowCell(got[0], 1), "http://h/setup.exe");
}

TEST(XmlRows, ChildTextRowsNestedInRows) {
    // A row element inside another is a row of its own and, as a child, one column of the
    // outer row (its whole text).
    const QByteArray xml = "<t><a>1</a><t><b>2</b><c>3</c></t><d>4</d></t>";
    const QList<QByteArray> got = xmlListRows(xml, "t", RowSource::ChildTexts);
    EXPECT_EQ(got, (QList<QByteArray>{"1;23;4;", "2;3;"}));
}

TEST(XmlRows, ChildTextRowsOfHostileDocuments) {
    QByteArray deep;
    for (int i = 0; i < 300; ++i) {
        deep += "<t>";
    }
    deep += "x";
    for (int i = 0; i < 300; ++i) {
        deep += "</t>";
    }
    EXPECT_TRUE(xmlListRows(deep, "t", RowSource::ChildTexts).isEmpty());
    EXPECT_EQ(xmlListRows(deep, "t").size(), 300);

    const QByteArray longText(5000, 'z');
    const QList<QByteArray> got =
        xmlListRows("<t><a>" + longText + "</a><b>y</b></t>", "t", RowSource::ChildTexts);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], QByteArray(kMaxRowBytes, 'z'));
}

TEST(XmlRows, CutUtf8) {
    const QByteArray text = QStringLiteral("a한b").toUtf8();  // 1 + 3 + 1 bytes
    EXPECT_EQ(cutUtf8(text, 5), text);
    EXPECT_EQ(cutUtf8(text, 4), QStringLiteral("a한").toUtf8());
    EXPECT_EQ(cutUtf8(text, 3), "a");
    EXPECT_EQ(cutUtf8(text, 1), "a");
    EXPECT_EQ(cutUtf8(text, 0), "");
}

}  // namespace
}  // namespace zt
