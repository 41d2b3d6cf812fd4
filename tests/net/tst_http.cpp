/*
 * Drives QtHttpClient against a LoopbackServer on 127.0.0.1. Each data row scripts one server
 * answer and gives the error, body and byte cap the reply must come out with. answers() builds a
 * request with a 500 ms timeout, fetches it through fetchNow, then checks the error, the body, how
 * ok() and reason() agree, the elapsed time and the agent the server saw. The other slots cover a
 * closed port, a non-HTTP scheme, and a callback whose context object is destroyed before the
 * reply comes.
 */
#include "NetTestSupport.h"
#include "net/QtHttpClient.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace selvana;
using namespace selvana::test;
using Answer = LoopbackServer::Answer;
using Error = HttpReply::Error;

// Registers the error enum as a metatype so that addColumn<Error> and QFETCH can carry it in the
// data table.
Q_DECLARE_METATYPE(selvana::HttpReply::Error)

// The Qt client against a server on 127.0.0.1: every way a server can fail ends in one
// named error, within its limits, without a body.
class HttpTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void refusedConnection();
    void callbackSkippedWhenContextIsGone();
};

void HttpTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<Error>("error");
    QTest::addColumn<QByteArray>("body");

    // The same bytes are sent and expected back, so this row checks that the body passes through
    // unchanged, line ending included.
    const QByteArray text = "147300720133107201313\r\n";
    QTest::newRow("whole body") << Answer{200, text} << qint64(1024) << Error::None << text;
    QTest::newRow("404") << Answer{404, "<html>nema</html>"} << qint64(1024) << Error::Status << QByteArray();
    QTest::newRow("500") << Answer{500, "oops"} << qint64(1024) << Error::Status << QByteArray();
    QTest::newRow("no answer") << Answer{200, {}, Answer::Silent} << qint64(1024) << Error::Timeout
                               << QByteArray();
    QTest::newRow("redirect loop") << Answer{302, {}, Answer::Normal, "/a"} << qint64(1024) << Error::Redirects
                                   << QByteArray();
    QTest::newRow("truncated body") << Answer{200, "0123456789", Answer::Truncated} << qint64(1024)
                                    << Error::Connection << QByteArray();
    // The header declares 52428800 bytes, over the 4 << 20 = 4194304 byte cap, while only one byte
    // is sent, so the expected TooLarge can only come from the declared length.
    QTest::newRow("declared 50 MB") << Answer{200, "x", Answer::Normal, {}, "52428800"} << qint64(4 << 20)
                                    << Error::TooLarge << QByteArray();
    QTest::newRow("endless body") << Answer{200, {}, Answer::Endless} << qint64(4 << 20) << Error::TooLarge
                                  << QByteArray();
    // 1025 bytes against a cap of 1024: one byte over the cap is already enough for TooLarge.
    QTest::newRow("body just over the cap") << Answer{200, QByteArray(1025, 'a')} << qint64(1024)
                                            << Error::TooLarge << QByteArray();
}

void HttpTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(qint64, maxBytes);
    QFETCH(Error, error);
    QFETCH(QByteArray, body);

    LoopbackServer server;
    server.answer(u"/a"_s, answer);
    QtHttpClient client;
    HttpRequest request;
    request.url = QUrl(server.url(u"/a"_s));
    // This 500 ms timeout is what ends the Silent row, and the 5000 ms ceiling checked below
    // leaves room for it and for the endless body.
    request.timeoutMs = 500;
    request.maxBytes = maxBytes;
    request.agent = "Selvana";

    QElapsedTimer clock;
    clock.start();
    const HttpReply reply = fetchNow(client, request);
    QCOMPARE(reply.error, error);
    QCOMPARE(reply.body, body);
    // Together with the next check this makes ok() and an empty reason() equivalent: every failure
    // carries a reason and a success carries none.
    QVERIFY(!reply.ok() || reply.reason().isEmpty());
    QVERIFY(reply.ok() || !reply.reason().isEmpty());
    QVERIFY2(clock.elapsed() < timeLimitMs(5000), "every request ends within its limit");
    QCOMPARE(server.agents.value(0), QByteArray("Selvana"));
}

void HttpTest::refusedConnection()
{
    QtHttpClient client;
    HttpRequest request;
    request.url = QUrl(LoopbackServer::closedUrl() + u"/x"_s);
    // closedUrl gives a port nothing listens on, which must end in Connection, while an ftp scheme
    // must be refused as BadAddress.
    QCOMPARE(fetchNow(client, request).error, Error::Connection);
    request.url = QUrl(u"ftp://127.0.0.1/x"_s);
    QCOMPARE(fetchNow(client, request).error, Error::BadAddress);
}

void HttpTest::callbackSkippedWhenContextIsGone()
{
    LoopbackServer server;
    server.answer(u"/a"_s, QByteArray("x"));
    QtHttpClient client;
    HttpRequest request;
    request.url = QUrl(server.url(u"/a"_s));
    bool called = false;
    {
        QObject context;
        client.get(request, &context, [&](const HttpReply&) { called = true; });
    }
    // The 300 ms wait gives the reply time to arrive. The server must still have seen exactly one
    // request, so only the callback is dropped, not the request.
    QTest::qWait(300);
    QVERIFY(!called);
    QCOMPARE(server.requests.size(), 1);
}

QTEST_GUILESS_MAIN(HttpTest)
#include "tst_http.moc"
