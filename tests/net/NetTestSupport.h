#pragma once

#include "LoopbackServer.h"
#include "TimeLimit.h"
#include "net/HttpClient.h"

#include <QEventLoop>
#include <QTimer>

namespace selvana::test {

// Waits for one request's answer, never longer than the limit (then the reply is a timeout
// of the test itself, Error::Cancelled).
inline HttpReply fetchNow(HttpClient& client, const HttpRequest& request, int limitMs = 20000)
{
    HttpReply result;
    result.error = HttpReply::Error::Cancelled;
    QEventLoop loop;
    QObject context;
    client.get(request, &context, [&](const HttpReply& reply) {
        result = reply;
        loop.quit();
    });
    QTimer::singleShot(int(timeLimitMs(limitMs)), &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

} // namespace selvana::test
