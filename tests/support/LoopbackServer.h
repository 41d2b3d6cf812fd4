#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace selvana::test {

// A small HTTP/1.1 server on 127.0.0.1 for the network tests: each path (with its query)
// gets a canned answer, and every request is recorded. One request per connection.
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        enum Kind {
            Normal,
            Silent,    // reads the request and never answers
            Truncated, // declares more body than it sends, then closes
            Endless,   // sends body without end, until the client goes away
        };
        Answer(int status = 200, QByteArray body = {}, Kind kind = Normal, QByteArray location = {},
               QByteArray contentLength = {})
            : status(status), body(std::move(body)), kind(kind), location(std::move(location)),
              contentLength(std::move(contentLength))
        {}
        int status;
        QByteArray body;
        Kind kind;
        QByteArray location;      // a redirect's target
        QByteArray contentLength; // overrides the true length when set
    };

    LoopbackServer();
    ~LoopbackServer() override;

    // "http://127.0.0.1:<port>" + path
    QString url(const QString& path = QString()) const;
    // The answer to "GET path" (path with its query, as sent); others get 404.
    void answer(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    void answer(const QString& path, const QByteArray& body) { m_answers.insert(path, Answer{200, body}); }
    // A port where nothing listens: connections are refused.
    static QString closedUrl();

    QStringList requests; // "GET /path?query"
    QList<QByteArray> agents;

private:
    void onReadable(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const QByteArray& method, const Answer& answer);

    QTcpServer* m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace selvana::test
