/*
 * Shows the program's version on the settings page and, at start, checks the update server for a
 * newer version. The check is a chain: a connection test, then the version file's download, then
 * an optional notice file's download, then a confirm box. Each step runs in the previous step's
 * callback, bound to m_context. m_busy is set when the chain starts and cleared on each of its
 * exits, so a call while a check runs does nothing. No failure produces a message.
 */
#include "net/UpdateNotice.h"

#include "forms/Form.h"
#include "net/Network.h"
#include "net/VersionCheck.h"
#include "storage/Folders.h"

#include <QFile>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

// Caps on the downloaded files: 64 KiB for the version file and 256 KiB for the notice.
constexpr qint64 kMaxVersionBytes = 64 * 1024;
constexpr qint64 kMaxNoticeBytes = 256 * 1024;

QByteArray readSmallFile(const QString& path, qint64 max)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, and only the first max bytes are read.
    return file.open(QIODevice::ReadOnly) ? file.read(max) : QByteArray();
}

} // namespace

UpdateNotice::UpdateNotice(Form& form, const Folders& folders, const Network& network, QString version)
    : m_main(form), m_folders(folders), m_net(network), m_version(std::move(version))
{
    // The caption ends with its prefix, so appendVersionText later makes it read "Verzija
    // programa: 1.6".
    form.add<Label>(u"lb_verzija"_s, u"Verzija programa: "_s);
}

void UpdateNotice::appendVersionText()
{
    auto& label = m_main.get<Label>(u"lb_verzija");
    label.setCaption(label.caption() + m_version);
}

// A missing slash is added, so server "srv" with folder "app" gives "srv/download/app/". An empty
// folder gives "srv/download/".
QString UpdateNotice::productFolderUrl(const QString& server, const QString& folder)
{
    QString base = server;
    if (!base.endsWith(u'/'))
        base += u'/';
    base += u"download/"_s;
    if (!folder.isEmpty())
        base += folder + u'/';
    return base;
}

QString UpdateNotice::fileUrl(const QString& name) const
{
    const NetAddresses& a = m_net.addresses();
    return productFolderUrl(a.updateServer, a.productFolder) + name;
}

QString UpdateNotice::productPageUrl() const
{
    // The product number is percent-encoded so it stays one query value.
    return fileUrl(u"product_info.php?products_id="_s +
                   QString::fromLatin1(QUrl::toPercentEncoding(m_net.addresses().productNumber)));
}

void UpdateNotice::ProvjeriNovuVerziju(std::function<void()> upgrade)
{
    // An installation without a network configuration or an update server returns here without
    // setting m_busy.
    if (m_busy || !m_net.isConfigured() || m_net.addresses().updateServer.isEmpty())
        return;
    m_busy = true;
    m_upgrade = std::move(upgrade);
    m_net.checkConnection(&m_context, [this](bool online) {
        if (!online) {
            m_busy = false;
            return;
        }
        const QString versionFile = m_folders.dataRoot() + u"verzija.txt"_s;
        m_net.download(fileUrl(u"verzija.txt"_s), versionFile, kMaxVersionBytes, &m_context,
                       [this, versionFile](bool written) {
                           // A failed download gives an empty version, which offers rejects
                           // because it does not begin with "1". The chain then ends.
                           const QString serverVersion =
                               written ? VersionCheck::firstLine(readSmallFile(versionFile, kMaxVersionBytes))
                                       : QString();
                           if (!VersionCheck::offers(m_version, serverVersion)) {
                               m_busy = false;
                               return;
                           }
                           // DownloadTekst: the notice is optional; without it the question ends
                           // after its sentence about OK and CANCEL.
                           const QString noticeFile = m_folders.archiveFolder() + u"verzija_tekst.txt"_s;
                           m_net.download(fileUrl(u"verzija_tekst.txt"_s), noticeFile, kMaxNoticeBytes,
                                          &m_context, [this, serverVersion, noticeFile](bool ok) {
                                              // A failed notice download still leads to the offer,
                                              // only with an empty notice.
                                              offer(serverVersion,
                                                    ok ? VersionCheck::noticeText(
                                                             readSmallFile(noticeFile, kMaxNoticeBytes))
                                                       : QString());
                                          });
                       });
    });
}

void UpdateNotice::offer(const QString& serverVersion, const QString& notice)
{
    // The flag is cleared before the modal question, so a new check could start while the box is
    // open.
    m_busy = false;
    if (!m_main.dialogs().confirm(u"Nadogradnja"_s, VersionCheck::question(m_version, serverVersion, notice)))
        return;
    // Without a browser only the upgrade callback runs; an empty callback is skipped.
    if (m_net.browser())
        m_net.browser()->open(QUrl(productPageUrl()));
    if (m_upgrade)
        m_upgrade();
}

} // namespace selvana
