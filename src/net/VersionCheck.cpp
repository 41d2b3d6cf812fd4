/*
 * Turns version strings and the update server's text files into the decisions and texts of the
 * update question. Server files are decoded as Windows-1250, and their lines may end in LF or CR
 * LF.
 */
#include "net/VersionCheck.h"

#include "base/Windows1250.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace selvana::VersionCheck {

QString versionText(const QString& fullVersion)
{
    static const QRegularExpression pattern(u"^(\\d+)\\.(\\d+)"_s);
    const QRegularExpressionMatch m = pattern.match(fullVersion);
    if (!m.hasMatch())
        return QString();
    return QString::number(m.captured(1).toInt()) + u'.' + QString::number(m.captured(2).toInt());
}

QString ProgramVersionText()
{
    return versionText(QStringLiteral(SELVANA_VERSION));
}

QString firstLine(QByteArrayView bytes)
{
    // Without a newline the whole content is the line. A CR left before the LF is removed.
    qsizetype end = bytes.indexOf('\n');
    QByteArrayView line = end < 0 ? bytes : bytes.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return Windows1250::decode(line);
}

bool offers(const QString& programVersion, const QString& serverVersion)
{
    // Exact string comparison: "1.6 " and "1.6" count as different, so "1.6 " is offered to a 1.6
    // program.
    return serverVersion.startsWith(u'1') && serverVersion != programVersion;
}

QString offerText(const QString& programVersion, const QString& serverVersion)
{
    // "1.6" and "1.7" share "1.", so the free sentence is chosen; "10.0" against "1.6" gets the
    // sentence to test and order.
    if (serverVersion.left(2) == programVersion.left(2))
        return u"Na našoj internet stranici možete besplatno preuzeti novu verziju programa ("_s + serverVersion +
               u")."_s;
    return u"Na našoj internet stranici možete besplatno preuzeti, testirati i naručiti novu verziju programa ("_s +
           serverVersion + u")."_s;
}

QString question(const QString& programVersion, const QString& serverVersion, const QString& notice)
{
    return u"Vaša verzija programa je "_s + programVersion + u"."_s + u"\r\n"_s +
           offerText(programVersion, serverVersion) + u"\r"_s +
           u"Ako želite nadograditi program, kliknite na OK, ako ne želite kliknite na CANCEL."_s + u"\r\n"_s +
           notice;
}

QString noticeText(QByteArrayView bytes)
{
    QStringList lines = Windows1250::decode(bytes).split(u'\n');
    // A file ending in a newline splits into a last empty piece; dropping it avoids a blank
    // trailing line. An empty file then has no lines and gives empty.
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || !lines.first().startsWith(u"NOVO"_s))
        return QString();
    QString text;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        text += line + u"\r\n"_s;
    }
    return text;
}

} // namespace selvana::VersionCheck
