#include "ui/distances/PlannerWebView.h"

#include "distances/HakPage.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// The document as shown: a copy of it in which every input box carries what was typed into
// it (the markup keeps only the value the page came with).
const QString kShownDocument = uR"((function () {
    var copy = document.documentElement.cloneNode(true);
    var shown = document.querySelectorAll('input');
    var copied = copy.querySelectorAll('input');
    for (var i = 0; i < shown.length && i < copied.length; ++i)
        copied[i].setAttribute('value', shown[i].value);
    return copy.outerHTML;
})())"_s;

// setHtml() passes the page as a data: address, which may not exceed 2 MB; a larger page is
// loaded from its address instead.
constexpr qsizetype kMaxInlineBytes = 1536 * 1024;

} // namespace

PlannerWebView::PlannerWebView(HakPage& hak, QWidget* parent) : QWebEngineView(parent), m_hak(hak)
{
    // The default profile keeps nothing on disk. The page may use its own site, nothing of
    // this machine, and opens no windows.
    QWebEngineSettings* s = page()->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_hak.setShownPageReader([this](HakPage::Answer answer) {
        // The answer comes with an empty value when the page goes before it.
        page()->runJavaScript(kShownDocument, QWebEngineScript::ApplicationWorld,
                              [answer](const QVariant& html) { answer(html.toString()); });
    });
}

PlannerWebView::~PlannerWebView()
{
    m_hak.setShownPageReader({});
}

void PlannerWebView::showPage(const QString& html, const QString& address)
{
    const QUrl base(address);
    const QByteArray bytes = html.toUtf8();
    if (bytes.size() > kMaxInlineBytes && base.isValid())
        load(base);
    else
        setContent(bytes, u"text/html;charset=UTF-8"_s, base);
}

} // namespace selvana
