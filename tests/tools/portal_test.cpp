/*
 * Tests the portal at two levels: the range parser and the template expander are called directly,
 * and the PortalTest fixture starts a real portal process for each test. SetUp fills a temporary
 * folder with a patterned clip and a Korean-named file inside media and a secret.txt beside media,
 * then starts the portal on that media folder. Each fixture test then checks HTTP answers, the
 * request log, byte ranges, path containment, XML templates, update files and concurrent downloads
 * against its own fresh process. The command-line test runs the binary directly and expects each
 * bad setup to be refused with exit code 1 and a message.
 */
#include "byte_range.h"
#include "portal_process.h"
#include "site_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using portal::RangeKind;
using zttest::PortalProcess;

// Every table case uses a 1000-byte file; for Whole and Unsatisfiable rows only the kind is
// checked, because their first and last are not read.
TEST(ParseRange, ReadsEachFormAndRefusesWhatItCannotServe) {
    const qint64 size = 1000;
    struct Case {
        const char* header;
        RangeKind kind;
        qint64 first;
        qint64 last;
    } cases[] = {
        {"", RangeKind::Whole, 0, -1},
        {"bytes=0-99", RangeKind::Partial, 0, 99},
        {"bytes=500-", RangeKind::Partial, 500, 999},
        {"bytes=990-5000", RangeKind::Partial, 990, 999},  // the end is clipped to the file
        {"bytes=-10", RangeKind::Partial, 990, 999},
        {"bytes=-5000", RangeKind::Partial, 0, 999},
        {"bytes=999-999", RangeKind::Partial, 999, 999},
        {"bytes=1000-", RangeKind::Unsatisfiable, 0, -1},
        {"bytes=-0", RangeKind::Unsatisfiable, 0, -1},
        {"bytes=5-2", RangeKind::Whole, 0, -1},      // malformed: ignored
        {"bytes=0-1,5-6", RangeKind::Whole, 0, -1},  // several ranges: whole file instead
        {"items=0-9", RangeKind::Whole, 0, -1},
        {"bytes=a-9", RangeKind::Whole, 0, -1},
        {"bytes=+1-9", RangeKind::Whole, 0, -1},
        {"bytes=-", RangeKind::Whole, 0, -1},
    };
    // Suffix forms count from the end: "bytes=-10" on 1000 bytes is 990..999, and "bytes=-5000"
    // asks for more than exists, so it becomes the whole file as a partial range 0..999.
    for (const Case& c : cases) {
        const portal::RangeRequest r = portal::parseRange(c.header, size);
        EXPECT_EQ(r.kind, c.kind) << c.header;
        if (c.kind == RangeKind::Partial) {
            EXPECT_EQ(r.range.first, c.first) << c.header;
            EXPECT_EQ(r.range.last, c.last) << c.header;
        }
    }
    // A zero-length file satisfies no range, not even a suffix or an open-ended one.
    EXPECT_EQ(portal::parseRange("bytes=-10", 0).kind, RangeKind::Unsatisfiable);
    EXPECT_EQ(portal::parseRange("bytes=0-", 0).kind, RangeKind::Unsatisfiable);
}

TEST(ExpandTemplate, FillsPlaceHoldersAndEscapesValues) {
    portal::TemplateValues values;
    values.host = QStringLiteral("127.0.0.1:8350");
    values.section = QStringLiteral("ZintarSection");
    // The %26 puts a literal '&' inside num's value, next to '<', '>' and '"', so all four must
    // come out escaped, while the Korean id passes through unchanged.
    values.query = QUrlQuery(QStringLiteral("num=7%26<x>\"&id=진타로"));
    // The template also checks the edge cases: spaces inside braces are accepted, a missing query
    // key or an unknown name becomes empty, and an unclosed "{{open" stays as plain text.
    const QByteArray out = portal::expandTemplate(
        "<a u=\"http://{{host}}/{{ section }}/\" n=\"{{query.num}}\" i=\"{{query.id}}\" "
        "z=\"{{query.none}}{{unknown}}\"/>{{open",
        values);
    EXPECT_EQ(QString::fromUtf8(out),
              QStringLiteral("<a u=\"http://127.0.0.1:8350/ZintarSection/\" "
                             "n=\"7&amp;&lt;x&gt;&quot;\" i=\"진타로\" z=\"\"/>{{open"));
}

// A portal with a media folder holding a clip of known bytes, a Korean-named file and a secret
// beside (not inside) the media folder.
class PortalTest : public ::testing::Test {
  protected:
    // Also the total size that the media tests expect after the slash in Content-Range.
    static constexpr qint64 kClipSize = 100000;

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("media")));
        clip_.resize(kClipSize);
        for (qint64 i = 0; i < kClipSize; ++i) {
            // The pattern (i * 7 + i / 256) mod 256 shifts every 256-byte block, so a body read
            // from the wrong offset, even 256 bytes off, fails the comparison.
            clip_[i] = char((i * 7 + i / 256) & 0xFF);
        }
        write(QStringLiteral("media/clip.webm"), clip_);
        // A space and Hangul in the name check that percent-encoded UTF-8 paths are decoded.
        write(QStringLiteral("media/데모 곡.ogg"), "OggS");
        // secret.txt sits in dir_, one level above the folder the portal serves, so any path that
        // escapes media could reach it.
        write(QStringLiteral("secret.txt"), "secret");
        portal_ = std::make_unique<PortalProcess>(
            QStringList{"--media", dir_.filePath(QStringLiteral("media"))});
        // On failure the portal's standard error is printed, which tells why it did not start.
        ASSERT_NE(portal_->port(), 0) << portal_->output().constData();
    }

    // An ASSERT inside this helper returns only from the helper, not from the calling test.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Members are destroyed in reverse order, so portal_ kills its process before dir_ removes the
    // folder it serves.
    QTemporaryDir dir_;
    QByteArray clip_;
    std::unique_ptr<PortalProcess> portal_;
};

TEST_F(PortalTest, AnswersHealthAndLogsEachRequest) {
    const auto answer = portal_->get("/health");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "ok\n");
    EXPECT_EQ(portal_->get("/nothing/here").status, 404);
    // /health accepts only some methods; DELETE gets 405, not 404, so an existing path with a
    // wrong method is told apart from a missing one.
    EXPECT_EQ(portal_->request("DELETE", "/health").status, 405);

    const QByteArray log = portal_->output();
    // A log line holds a prefix, the client address, method, target, status and body size; "ok\n"
    // is 3 bytes.
    EXPECT_TRUE(log.contains("zt-portal: 127.0.0.1 GET /health 200 3\n")) << log.constData();
    EXPECT_TRUE(log.contains("GET /nothing/here 404")) << log.constData();
}

// A form post's fields are shown on its log line; a line break in them cannot forge a line.
TEST_F(PortalTest, LogsTheFieldsOfAFormPost) {
    const QByteArray target = "/ZintarSection/Process/zt_movieplay.asp?force=5&caption=123";
    // The body holds an encoded space (%20), a '+' and a raw newline followed by text shaped like
    // a log line of the portal.
    const auto form =
        portal_->request("POST", target, {{"Content-Type", "application/x-www-form-urlencoded"}},
                         "sample=1&x=a+b%20c\nzt-portal: forged");
    EXPECT_EQ(form.status, 200);
    const QByteArray log = portal_->output();
    EXPECT_TRUE(log.contains("POST " + target + " 200 ")) << log.constData();
    // Fields are logged percent-encoded: the raw newline becomes %0A and the following space %20,
    // while the escapes already sent stay as they were.
    EXPECT_TRUE(log.contains(" form sample=1&x=a+b%20c%0Azt-portal:%20forged\n"))
        << log.constData();
    // Had the newline been written raw, the text after it would start a log line of its own.
    EXPECT_FALSE(log.contains("\nzt-portal: forged")) << log.constData();
}

TEST_F(PortalTest, ServesThePagesWithTheirScriptFunctions) {
    struct Case {
        QByteArray method;
        QByteArray target;
        const char* title;
    } cases[] = {
        {"GET", "/ZintarSection/Process/g_logo.asp", "<title>진타로(ZINTARO)</title>"},
        // The main page as the player asks for it, and a POST as film pages are fetched.
        {"GET",
         "/ZintarSection/Process/g_main.asp?page=0&subpage=0&tfont=%EA%B5%B4%EB%A6%BC"
         "&cfont=FFFFFF&sfont=2&bfont=bold&lang=Korea%20Captions&morva=",
         "<title>진타로(ZINTARO) 메인</title>"},
        {"POST", "/ZintarSection/Process/g_main.asp", "<title>진타로(ZINTARO) 메인</title>"},
    };
    for (const Case& c : cases) {
        // GET cases send an empty body and so no Content-Length, but the form Content-Type is sent
        // in both cases.
        const auto answer = portal_->request(
            c.method, c.target, {{"Content-Type", "application/x-www-form-urlencoded"}},
            c.method == "POST" ? "sample=1" : "");
        ASSERT_EQ(answer.status, 200) << c.target.constData();
        EXPECT_EQ(answer.headers.value("content-type"), "text/html; charset=utf-8");
        EXPECT_TRUE(answer.body.contains(c.title)) << c.target.constData();
        // Every page must embed these three script functions, whatever its method or query.
        for (const char* function :
             {"function GetWebPage0()", "function GetTipText()", "function GetPlayFile()"}) {
            EXPECT_TRUE(answer.body.contains(function)) << c.target.constData() << function;
        }
        // A "{{" left in a page means a placeholder was not expanded.
        EXPECT_FALSE(answer.body.contains("{{")) << c.target.constData();
    }
    const auto css = portal_->get("/common/portal.css");
    EXPECT_EQ(css.status, 200);
    EXPECT_EQ(css.headers.value("content-type"), "text/css; charset=utf-8");
}

TEST_F(PortalTest, ServesPagesOnlyUnderItsSection) {
    // Pages exist only under the ZintarSection path and only for names the portal knows.
    EXPECT_EQ(portal_->get("/OtherSection/Process/g_logo.asp").status, 404);
    EXPECT_EQ(portal_->get("/ZintarSection/Process/zt_none.asp").status, 404);
    const auto root = portal_->get("/");
    // The root is not a page; it redirects to the logo page.
    EXPECT_EQ(root.status, 302);
    EXPECT_EQ(root.headers.value("location"), "/ZintarSection/Process/g_logo.asp");
}

TEST_F(PortalTest, XmlTemplatesAreWellFormedAndCarryTheirRows) {
    // Query values come from the player unencoded; "&" and "<" must not break the document.
    const QByteArray port = QByteArray::number(portal_->port());
    struct Case {
        QByteArray target;
        QString tag;
        QString column0;  // empty: only that a row exists
    } cases[] = {
        {"/gxml/template/g_s_movie.xml?num=12%26%3C3", "brivo_playlist",
         "http://127.0.0.1:" + port + "/media/demo.avi"},
        {"/gxml/template/g_s_sample.xml?num=12", "brivo_playlist",
         "http://127.0.0.1:" + port + "/media/film_cd1.avi"},
        {"/gxml/template/g_s_ucc.xml?num=4", "zintar_ucc",
         "http://127.0.0.1:" + port + "/media/demo.webm"},
        {"/gxml/template/g_s_lastversion.xml", "brivo_update", "1.0.6"},
        {"/gxml/template/g_s_lastversion2.xml?ver=1.0.6", "brivo_update", ""},
        {"/gxml/template/g_i_zintaro.xml?userid=zintar_log&ip=127.0.0.1&type=3", "up", ""},
        {"/gxml/template/g_s_taluvo.xml?id=%EC%A7%84", "zintar_taluvo", "07012345678"},
        {"/gxml/template/g_s_newtaluvo.xml?id=1", "zintar_taluvo", "07012345679"},
        {"/gxml/template/g_u_taluvo.xml?id=a&num=07012345679", "up", ""},
    };
    for (const Case& c : cases) {
        const auto answer = portal_->get(c.target);
        ASSERT_EQ(answer.status, 200) << c.target.constData();
        EXPECT_EQ(answer.headers.value("content-type"), "text/xml; charset=utf-8");
        QXmlStreamReader xml(answer.body);
        int rows = 0;
        QString first;
        // The whole document is read, so a syntax error after the row still shows up in
        // hasError().
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == c.tag) {
                // rows++ counts every element with the tag, but only the first one's first
                // attribute is kept as column 0.
                if (rows++ == 0 && !xml.attributes().isEmpty()) {
                    first = xml.attributes().first().value().toString();
                }
            }
        }
        EXPECT_FALSE(xml.hasError())
            << c.target.constData() << ": " << xml.errorString().toStdString();
        // Exactly one row per template, so both a missing and a repeated row fail.
        EXPECT_EQ(rows, 1) << c.target.constData();
        if (!c.column0.isEmpty()) {
            EXPECT_EQ(first, c.column0) << c.target.constData();
        }
        // Checked for every case, including those with an empty column0.
        EXPECT_FALSE(first.contains(QLatin1Char(';'))) << "a ';' would split the column";
    }
    // %26%3C decodes to "&<", so num=12&<3 must come back escaped inside the attribute.
    EXPECT_TRUE(portal_->get("/gxml/template/g_s_movie.xml?num=12%26%3C3")
                    .body.contains("num=\"12&amp;&lt;3\""));
    EXPECT_EQ(portal_->get("/gxml/template/g_none.xml").status, 404);
}

TEST_F(PortalTest, MediaAnswersByteRanges) {
    struct Case {
        const char* range;
        int status;
        qint64 first;
        qint64 last;
    } cases[] = {
        {nullptr, 200, 0, kClipSize - 1},
        {"bytes=0-99", 206, 0, 99},
        {"bytes=99990-", 206, 99990, kClipSize - 1},
        {"bytes=-5", 206, kClipSize - 5, kClipSize - 1},
        {"bytes=40000-70000", 206, 40000, 70000},  // more than one read step
        {"bytes=5-2", 200, 0, kClipSize - 1},
        {"bytes=0-1,5-6", 200, 0, kClipSize - 1},
    };
    for (const Case& c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        // A null range leaves the Range header out altogether.
        if (c.range) {
            headers.append(qMakePair(QByteArray("Range"), QByteArray(c.range)));
        }
        const auto answer = portal_->get("/media/clip.webm", headers);
        const char* name = c.range ? c.range : "no range";
        ASSERT_EQ(answer.status, c.status) << name;
        EXPECT_EQ(answer.headers.value("content-type"), "video/webm") << name;
        EXPECT_EQ(answer.headers.value("accept-ranges"), "bytes") << name;
        // The expected body is cut from the same clip_ that SetUp wrote, first..last inclusive,
        // e.g. "bytes=-5" gives 99995..99999.
        EXPECT_EQ(answer.body, clip_.mid(c.first, c.last - c.first + 1)) << name;
        // Content-Range is checked only on 206; a 200 answer to a malformed or multi-range header
        // is the whole file.
        if (c.status == 206) {
            EXPECT_EQ(answer.headers.value("content-range"),
                      QByteArray("bytes ") + QByteArray::number(c.first) + '-' +
                          QByteArray::number(c.last) + "/100000")
                << name;
        }
    }
}

TEST_F(PortalTest, MediaRefusesRangesPastTheEndAndStaleVersions) {
    const auto past = portal_->get("/media/clip.webm", {{"Range", "bytes=100000-"}});
    EXPECT_EQ(past.status, 416);
    EXPECT_EQ(past.headers.value("content-range"), "bytes */100000");

    // HEAD supplies the length without a body, and the Last-Modified value that the If-Range
    // requests reuse.
    const auto head = portal_->request("HEAD", "/media/clip.webm");
    ASSERT_EQ(head.status, 200);
    EXPECT_EQ(head.headers.value("content-length"), "100000");
    const QByteArray modified = head.headers.value("last-modified");
    ASSERT_FALSE(modified.isEmpty());

    // An If-Range equal to the file's Last-Modified keeps the range, so 206.
    const auto same =
        portal_->get("/media/clip.webm", {{"Range", "bytes=0-9"}, {"If-Range", modified}});
    EXPECT_EQ(same.status, 206);
    // An older date means the client's copy is stale, so the whole file comes back with 200
    // instead of the range.
    const auto stale =
        portal_->get("/media/clip.webm",
                     {{"Range", "bytes=0-9"}, {"If-Range", "Mon, 01 Jan 2001 00:00:00 GMT"}});
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.body.size(), kClipSize);
}

TEST_F(PortalTest, MediaStaysInsideItsFolder) {
    // The Korean name in percent-encoded UTF-8, with %20 for the space.
    const auto korean = portal_->get("/media/%EB%8D%B0%EB%AA%A8%20%EA%B3%A1.ogg");
    EXPECT_EQ(korean.status, 200);
    EXPECT_EQ(korean.headers.value("content-type"), "audio/ogg");
    EXPECT_EQ(korean.body, "OggS");

    // Each target tries to leave media by a literal, encoded, mixed-case or backslash "..", uses a
    // doubled slash before an absolute-looking path, or names the folder itself; all must be 404
    // without the secret's content.
    for (const char* target :
         {"/media/../secret.txt", "/media/%2e%2e/secret.txt", "/media/%2E%2E%2Fsecret.txt",
          "/media/.%2E/secret.txt", "/media/..%5Csecret.txt", "/media//etc/passwd", "/media/"}) {
        const auto answer = portal_->get(target);
        EXPECT_EQ(answer.status, 404) << target;
        EXPECT_FALSE(answer.body.contains("secret")) << target;
    }
}

TEST_F(PortalTest, ALargeDownloadNeitherBlocksOthersNorOutlivesItsClient) {
    // Written after the portal started, so media files are looked up per request; 8 MiB keeps the
    // transfer running while the slow client reads nothing more.
    write(QStringLiteral("media/big.avi"), QByteArray(8 * 1024 * 1024, 'x'));
    QTcpSocket slow;
    slow.connectToHost(QStringLiteral("127.0.0.1"), portal_->port());
    ASSERT_TRUE(slow.waitForConnected(5000));
    // A raw request without Connection: close; waitForReadyRead only confirms that the answer has
    // begun.
    slow.write("GET /media/big.avi HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(slow.waitForReadyRead(5000));

    // The slow client reads nothing more; another client is still served at once.
    EXPECT_EQ(portal_->get("/health").status, 200);
    // Aborting mid-transfer must not harm the portal, as the following requests check.
    slow.abort();
    EXPECT_EQ(portal_->get("/health").status, 200);
    // A range request after the abort shows media is still served, not just /health.
    EXPECT_EQ(portal_->get("/media/clip.webm", {{"Range", "bytes=0-9"}}).status, 206);
}

TEST(PortalCommandLine, RefusesABadSetUpWithAClearMessage) {
    QTcpServer taken;
    // Holding a listening port makes the first case collide with it.
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost));
    struct Case {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--port", QString::number(taken.serverPort())}, "cannot listen on 127.0.0.1:"},
        {{"--port", "70000"}, "bad port 70000"},
        {{"--root", "/nonexistent"}, "has no Process folder"},
        {{"--media", "/nonexistent"}, "media folder /nonexistent does not exist"},
    };
    // Each bad setup must end within 10 s with exit code 1 and name the problem on stderr; 70000
    // lies above the 16-bit port range.
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral(ZT_PORTAL_BIN), c.arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << c.message;
        EXPECT_EQ(process.exitCode(), 1) << c.message;
        EXPECT_TRUE(process.readAllStandardError().contains(c.message)) << c.message;
    }
}

}  // namespace

TEST_F(PortalTest, TheAnnouncedVersionAndTheInstallersItOffers) {
    write(QStringLiteral("ZintaroSetup"), clip_);
    // A second portal, besides the fixture's own: --installers points at dir_, which holds
    // ZintaroSetup, secret.txt and the media folder.
    PortalProcess announcing({"--latest-version", "1.0.7", "--installers", dir_.path()});
    ASSERT_NE(announcing.port(), 0) << announcing.output().constData();
    const QByteArray host = "127.0.0.1:" + QByteArray::number(announcing.port());
    EXPECT_TRUE(
        announcing.get("/gxml/template/g_s_lastversion.xml").body.contains("version=\"1.0.7\""));
    const QByteArray list = announcing.get("/gxml/template/g_s_lastversion2.xml?ver=1.0.6").body;
    EXPECT_TRUE(list.contains("<version>1.0.7</version>"));
    // The version list links the upgrade file through the announcing portal's own host and port.
    EXPECT_TRUE(list.contains("<url>http://" + host + "/Update/files/ZintaroUpgrade</url>"));
    const auto page = announcing.get("/Update/update.asp");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("1.0.7"));
    const auto installer = announcing.get("/Update/files/ZintaroSetup");
    EXPECT_EQ(installer.status, 200);
    EXPECT_EQ(installer.headers.value("content-type"), "application/octet-stream");
    // The installer comes back byte for byte, with a generic binary content type.
    EXPECT_EQ(installer.body, clip_);
    // Only plain files directly in the installers folder are served: a missing file, an escaping
    // path and a subfolder all give 404.
    for (const QByteArray& target :
         {QByteArray("/Update/files/secret.txt.missing"),
          QByteArray("/Update/files/..%2Fsecret.txt"), QByteArray("/Update/files/media")}) {
        EXPECT_EQ(announcing.get(target).status, 404) << target.constData();
    }
    // The default portal announces the version of this build: no update.
    EXPECT_TRUE(
        portal_->get("/gxml/template/g_s_lastversion.xml").body.contains("version=\"1.0.6\""));
}

TEST_F(PortalTest, VideoPhoneNumbersAreHandedOutOnceAndRemembered) {
    // Column 0 of the first row of the list at `target`, "-" without a row.
    auto column0 = [&](const QByteArray& target, const QString& tag) {
        // Returns column 0 of the first element named tag, or "-" when none appears.
        QXmlStreamReader xml(portal_->get(target).body);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == tag) {
                return xml.attributes().first().value().toString();
            }
        }
        return QStringLiteral("-");
    };
    const QString row = QStringLiteral("zintar_taluvo");
    const QString up = QStringLiteral("up");
    struct Step {
        QByteArray target;
        QString tag;
        QString column0;
    } steps[] = {
        {"/gxml/template/g_s_taluvo.xml?id=kim", row, "-"},
        {"/gxml/template/g_s_newtaluvo.xml?id=1", row, "07012345679"},
        {"/gxml/template/g_u_taluvo.xml?id=kim&num=07012345679", up, "1"},
        {"/gxml/template/g_s_taluvo.xml?id=kim", row, "07012345679"},
        {"/gxml/template/g_u_taluvo.xml?id=lee&num=07012345679", up, "0"},  // taken
        {"/gxml/template/g_u_taluvo.xml?id=kim&num=07012345680", up, "0"},  // kim has one
        {"/gxml/template/g_u_taluvo.xml?id=&num=07012345680", up, "0"},
        {"/gxml/template/g_s_newtaluvo.xml?id=1", row, "07012345680"},
        {"/gxml/template/g_s_taluvo.xml?id=%EC%A7%84", row, "07012345678"},  // seeded
    };
    // Steps run in order and share the portal's state: kim has no number, 07012345679 is offered,
    // kim claims it (1) and then finds it; lee cannot take it, kim cannot take a second one and an
    // empty id is refused, so 07012345680 is the next offer, and the seeded id keeps its own
    // number.
    for (const Step& step : steps) {
        EXPECT_EQ(column0(step.target, step.tag), step.column0) << step.target.constData();
    }
}
