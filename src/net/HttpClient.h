#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace selvana {

// One request: every one has a time limit and a size cap, so a server can neither hold the
// program nor fill its memory.
struct HttpRequest {
    QUrl url;
    bool headOnly = false;
    int timeoutMs = 10000;
    qint64 maxBytes = 4 * 1024 * 1024;
    int maxRedirects = 5;
    QByteArray agent; // User-Agent
};

struct HttpReply {
    enum class Error {
        None,
        BadAddress, // not an http(s) address
        Connection, // refused, host not found, reset, truncated body
        Timeout,
        Status,     // the server answered with an error status (status holds it)
        TooLarge,
        Redirects,  // a loop or too many
        Cancelled,  // the program ended the request (closing)
    };
    Error error = Error::None;
    int status = 0;
    QByteArray body;

    bool ok() const { return error == Error::None; }
    // Whether the server was reached at all (the connection check asks only this).
    bool reachedServer() const { return error == Error::None || error == Error::Status; }
    // What went wrong, in words for the user.
    QString reason() const;
};

// The seam to the HTTP client: the program's models use it, tests hand in the real one
// pointed at a server on 127.0.0.1.
class HttpClient {
public:
    using Done = std::function<void(const HttpReply&)>;
    virtual ~HttpClient() = default;

    // Starts the request and returns at once. done runs exactly once, later, from the event
    // loop; never when context is gone by then.
    virtual void get(const HttpRequest& request, QObject* context, Done done) = 0;
    // false only when the system knows for sure that it is off line.
    virtual bool systemMayBeOnline() const { return true; }
};

} // namespace selvana
