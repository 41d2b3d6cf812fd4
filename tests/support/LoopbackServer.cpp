/*
 * Answers HTTP requests on a local port with the answers stored per path. Bytes from each socket
 * gather in m_pending until a blank line ends the request head. The request line and any
 * User-Agent headers are then recorded in requests and agents, and respond writes the answer for
 * the path, or a 404 page. Sockets delete themselves on disconnect, and their buffer is dropped
 * with them. Every answer sent says Connection: close.
 */
#include "LoopbackServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace selvana::test {

namespace {

// Only the status line uses it; an unlisted code still gets a phrase, so the line keeps its three
// parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Endless bodies go out in blocks of this size, and a new block is queued only while less than one
// block is waiting to be written.
constexpr qint64 kEndlessBlock = 256 * 1024;
constexpr qint64 kEndlessLimit = 200LL * 1024 * 1024; // even a client without a cap stops here

} // namespace

LoopbackServer::LoopbackServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, which url reads back.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("loopback server: cannot listen");
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several connections, so all pending ones are taken.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The buffer is dropped when the socket is destroyed, so a later socket at the same
            // address never sees old bytes.
            connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        }
    });
}

LoopbackServer::~LoopbackServer() = default;

QString LoopbackServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_server->serverPort()) + path;
}

QString LoopbackServer::closedUrl()
{
    // Listening on port 0 yields a free port, and closing the probe leaves nothing listening
    // there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:") + QString::number(port);
}

void LoopbackServer::onReadable(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    // Nothing happens until the head is complete; a request body is never read.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // The request line splits on spaces into the method and the path, query included.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray method = first.value(0);
    const QString path = QString::fromLatin1(first.value(1));
    for (const QByteArray& line : lines) {
        // Header names are compared in lower case, and mid(11) skips the 11 characters of
        // "user-agent:".
        if (line.toLower().startsWith("user-agent:"))
            agents << line.mid(11).trimmed();
    }
    requests << QString::fromLatin1(method) + u' ' + path;
    buffer.clear();
    // The answer is looked up by the exact path as sent.
    respond(socket, method, m_answers.value(path, Answer{404, "<html><body>Not found</body></html>"}));
}

void LoopbackServer::respond(QTcpSocket* socket, const QByteArray& method, const Answer& answer)
{
    if (answer.kind == Answer::Silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    head += "Connection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    // An endless body declares no length at all. Otherwise a set contentLength wins. A truncated
    // answer declares ten times its body plus 100, for example 150 bytes for a 5-byte body, then
    // sends only the body and closes.
    if (answer.kind != Answer::Endless) {
        const QByteArray length =
            !answer.contentLength.isEmpty() ? answer.contentLength
            : answer.kind == Answer::Truncated ? QByteArray::number(answer.body.size() * 10 + 100)
                                               : QByteArray::number(answer.body.size());
        head += "Content-Length: " + length + "\r\n";
    }
    head += "\r\n";
    socket->write(head);
    if (method == "HEAD") {
        socket->disconnectFromHost();
        return;
    }
    if (answer.kind == Answer::Endless) {
        // The counter lives on the heap, shared by every call of the lambda, and is freed when the
        // socket is destroyed.
        auto* sent = new qint64(0);
        connect(socket, &QObject::destroyed, [sent] { delete sent; });
        auto more = [socket, sent](qint64) {
            if (*sent >= kEndlessLimit || socket->state() != QAbstractSocket::ConnectedState)
                return;
            // The queue is topped up only while it holds less than one block, so memory stays
            // bounded; sending stops at kEndlessLimit or once the socket is no longer connected.
            if (socket->bytesToWrite() < kEndlessBlock) {
                socket->write(QByteArray(kEndlessBlock, 'x'));
                *sent += kEndlessBlock;
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        // The first block goes out now, and each bytesWritten after that asks for more.
        more(0);
        return;
    }
    socket->write(answer.body);
    socket->disconnectFromHost();
}

} // namespace selvana::test
