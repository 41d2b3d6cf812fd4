/*
 * Keeps the client, browser and addresses given to configure, and builds the requests the window
 * models send: a short HEAD probe for the connection check and capped GETs for fetches and
 * downloads. fetch and download use the client without testing it, so configure must have set one
 * first.
 */
#include "net/Network.h"

#include "storage/SafeSave.h"

#include <QHostAddress>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

constexpr int kCheckTimeoutMs = 5000;

// A server on this machine is reachable whatever the system says about the outside network.
bool isLoopback(const QString& url)
{
    const QString host = QUrl(url).host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

} // namespace

void Network::configure(HttpClient* http, Browser* browser, const NetAddresses& addresses)
{
    m_http = http;
    m_browser = browser;
    m_addresses = addresses;
}

QByteArray Network::checkAgent()
{
    return QByteArrayLiteral("Selvana");
}

QByteArray Network::downloadAgent()
{
    return QByteArrayLiteral("selvana");
}

void Network::checkConnection(QObject* context, std::function<void(bool)> done) const
{
    const QString address = m_addresses.connectionCheck;
    // These early answers call done at once, not from the event loop. An empty address has no
    // host, so it is not loopback: with the system off line it gives false, otherwise true.
    if (!m_http || (!isLoopback(address) && !m_http->systemMayBeOnline())) {
        done(false);
        return;
    }
    if (address.isEmpty()) {
        done(true);
        return;
    }
    HttpRequest request;
    request.url = QUrl(address);
    request.headOnly = true;
    request.timeoutMs = std::min(kCheckTimeoutMs, m_addresses.timeoutMs);
    request.maxBytes = 64 * 1024;
    request.agent = checkAgent();
    // An error status still counts as online, since the server answered.
    m_http->get(request, context, [done](const HttpReply& reply) { done(reply.reachedServer()); });
}

void Network::fetch(const QString& url, qint64 maxBytes, QObject* context, HttpClient::Done done) const
{
    HttpRequest request;
    request.url = QUrl(url);
    request.timeoutMs = m_addresses.timeoutMs;
    request.maxBytes = maxBytes;
    request.agent = downloadAgent();
    m_http->get(request, context, std::move(done));
}

void Network::download(const QString& url, const QString& path, qint64 maxBytes, QObject* context,
                       std::function<void(bool)> done) const
{
    fetch(url, maxBytes, context,
          [path, done](const HttpReply& reply) { done(reply.ok() && SafeSave::write(path, reply.body)); });
}

} // namespace selvana
