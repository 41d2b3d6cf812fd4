/*
 * Carries out HttpClient requests on a QNetworkAccessManager. Each request gets one shared
 * Transfer that its timer, header, read and finish handlers all reach: the first three may abort
 * the reply and record why, and the finish handler folds the abort reason, body size, HTTP status
 * and Qt's error into one HttpReply. done runs only while the context still exists or when none
 * was given.
 */
#include "net/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace selvana {

namespace {

// One running request: the reply, its time limit, the body so far.
struct Transfer {
    HttpReply result;
    HttpReply::Error abortedFor = HttpReply::Error::None;
    qint64 maxBytes = 0;
};

HttpReply::Error errorOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError: return HttpReply::Error::None;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError: return HttpReply::Error::Redirects;
    case QNetworkReply::TimeoutError: return HttpReply::Error::Timeout;
    case QNetworkReply::ProtocolUnknownError: return HttpReply::Error::BadAddress;
    default: return HttpReply::Error::Connection;
    }
}

} // namespace

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Redirects are followed unless one goes from https to http, which ends as Redirects through
    // InsecureRedirectError.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttpClient::~QtHttpClient() = default;

bool QtHttpClient::systemMayBeOnline() const
{
    // Where the platform has no backend, only the request itself can tell.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    // Only a backend that reports Disconnected rules the network out; unknown or partial
    // reachability still lets the request try.
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void QtHttpClient::get(const HttpRequest& request, QObject* context, Done done)
{
    QPointer<QObject> guard(context);
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || request.url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        // Still later, from the event loop, like every other answer.
        QTimer::singleShot(0, this, [guard, context, done] {
            if (guard || !context) {
                HttpReply reply;
                reply.error = HttpReply::Error::BadAddress;
                done(reply);
            }
        });
        return;
    }

    QNetworkRequest req(request.url);
    req.setMaximumRedirectsAllowed(request.maxRedirects);
    if (!request.agent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, request.agent);
    QNetworkReply* reply = request.headOnly ? m_manager->head(req) : m_manager->get(req);

    // Shared because the handlers below outlive this call and all need the same body and abort
    // reason.
    auto transfer = std::make_shared<Transfer>();
    transfer->maxBytes = request.maxBytes;
    auto abortFor = [reply, transfer](HttpReply::Error why) {
        if (transfer->abortedFor == HttpReply::Error::None)
            transfer->abortedFor = why;
        reply->abort();
    };

    // Parented to the reply so it goes with it; it limits the whole transfer, so a body trickling
    // in for 6 s under a 5000 ms limit still ends as Timeout.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [abortFor] { abortFor(HttpReply::Error::Timeout); });
    timer->start(request.timeoutMs);

    // A declared size beyond the cap ends the transfer before any body arrives.
    // (A HEAD answer declares the size of a body it does not send.)
    if (!request.headOnly)
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, abortFor] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > transfer->maxBytes)
            abortFor(HttpReply::Error::TooLarge);
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, abortFor] {
        const QByteArray block = reply->readAll();
        // Checked before appending: with 4190000 bytes held and a 4194304 cap, a 10000-byte block
        // overruns it and is dropped.
        if (transfer->result.body.size() + block.size() > transfer->maxBytes) {
            abortFor(HttpReply::Error::TooLarge);
            return;
        }
        transfer->result.body += block;
    });
    connect(reply, &QNetworkReply::finished, this, [reply, transfer, guard, context, done] {
        reply->deleteLater();
        HttpReply& result = transfer->result;
        // Picks up bytes not yet read; this last read is not capped, so the size test below
        // catches an overrun.
        if (transfer->abortedFor == HttpReply::Error::None && result.body.size() < transfer->maxBytes)
            result.body += reply->readAll();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Precedence: the abort reason, then the size cap, then an error status, then Qt's own
        // error.
        if (transfer->abortedFor != HttpReply::Error::None)
            result.error = transfer->abortedFor;
        else if (result.body.size() > transfer->maxBytes)
            result.error = HttpReply::Error::TooLarge;
        else if (result.status >= 400)
            result.error = HttpReply::Error::Status;
        else
            result.error = errorOf(reply->error());
        // A reply with no error but a non-2xx status still fails: 304 gives Redirects, and a
        // status of 0 (no HTTP answer) gives Connection.
        if (result.error == HttpReply::Error::None && (result.status < 200 || result.status >= 300))
            result.error = result.status >= 300 ? HttpReply::Error::Redirects : HttpReply::Error::Connection;
        // Callers never see a partial or error-page body.
        if (!result.ok())
            result.body.clear();
        if (guard || !context)
            done(result);
    });
}

} // namespace selvana
