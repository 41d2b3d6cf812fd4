/*
 * Wires the main window's help buttons to Pomoc, which opens the manual in the browser: the
 * on-line PDF when a HEAD request for it succeeds, else the HTML manual beside the tables. m_busy
 * and the disabled buttons allow one check at a time, and m_context limits the reply callback to
 * this object's lifetime.
 */
#include "net/Help.h"

#include "forms/Form.h"
#include "net/Network.h"
#include "net/UpdateNotice.h"
#include "storage/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Caps the check below the installation's time limit: a configured 10000 ms gives 5000, a
// configured 3000 stays 3000.
constexpr int kCheckTimeoutMs = 5000;

struct HelpButton {
    const char16_t* name;
    const char16_t* caption;
};
constexpr HelpButton kButtons[] = {
    {u"btUpute", u"&Upute"},
    {u"bg_nalozi_2fcShapeBtn1", u"Upute"},
    {u"bg_prijevozfcShapeBtn1", u"&Upute "},
};

} // namespace

Help::Help(Form& form, const Folders& folders, const Network& network)
    : m_main(form), m_folders(folders), m_net(network)
{
    for (const HelpButton& b : kButtons)
        form.add<Button>(QString::fromUtf16(b.name), QString::fromUtf16(b.caption)).onClick([this] {
            Pomoc();
        });
}

QStringList Help::buttons()
{
    QStringList names;
    for (const HelpButton& b : kButtons)
        names << QString::fromUtf16(b.name);
    return names;
}

QString Help::onlineManual() const
{
    const NetAddresses& a = m_net.addresses();
    // No update server means no on-line manual, and Pomoc then goes straight to the local one.
    return a.updateServer.isEmpty()
               ? QString()
               : UpdateNotice::productFolderUrl(a.updateServer, a.productFolder) + u"kva_upute.pdf"_s;
}

QString Help::localManual() const
{
    // cleanPath resolves the "..", so a tables folder of /app/T/ yields /app/Upute/upute.html.
    return QDir::cleanPath(m_folders.tablesFolder() + u"../Upute/upute.html"_s);
}

void Help::setButtonsEnabled(bool enabled)
{
    for (const QString& name : buttons())
        m_main.get<Button>(name).setEnabled(enabled);
}

void Help::Pomoc()
{
    // A click while a check is running is dropped.
    if (m_busy)
        return;
    const QString online = onlineManual();
    if (online.isEmpty() || !m_net.isConfigured()) {
        openLocal(false);
        return;
    }
    m_busy = true;
    setButtonsEnabled(false);
    HttpRequest request;
    request.url = QUrl(online);
    request.headOnly = true;
    request.timeoutMs = std::min(kCheckTimeoutMs, m_net.addresses().timeoutMs);
    request.agent = Network::checkAgent(); // it stands for the connection check
    m_net.http()->get(request, &m_context, [this, online](const HttpReply& reply) {
        m_busy = false;
        setButtonsEnabled(true);
        if (reply.ok() && m_net.browser() && m_net.browser()->open(QUrl(online)))
            return;
        // An error status or a browser that would not open still counts as a reached server, so
        // only an unreached one picks the connection message, shown should the local manual fail
        // too.
        openLocal(!reply.reachedServer());
    });
}

void Help::openLocal(bool offline)
{
    const QString manual = localManual();
    if (QFileInfo::exists(manual) && m_net.browser() && m_net.browser()->open(QUrl::fromLocalFile(manual)))
        return;
    // Only a server that could not be reached is a matter of the connection.
    m_main.dialogs().message(offline ? u"Ne mogu uspostaviti vezu s Internetom."_s
                                     : u"Ne mogu otvoriti upute ("_s + QDir::toNativeSeparators(manual) +
                                           u")."_s);
}

} // namespace selvana
