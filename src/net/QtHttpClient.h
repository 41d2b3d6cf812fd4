#pragma once

#include "net/HttpClient.h"

#include <QObject>

class QNetworkAccessManager;

namespace selvana {

// HttpClient on QNetworkAccessManager, with the system's proxy settings.
class QtHttpClient : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);
    ~QtHttpClient() override;

    void get(const HttpRequest& request, QObject* context, Done done) override;
    bool systemMayBeOnline() const override;

private:
    QNetworkAccessManager* m_manager;
};

} // namespace selvana
