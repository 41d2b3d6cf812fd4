#pragma once

#include <QByteArrayView>
#include <QString>

namespace selvana {

// What the update check makes of the files on the update server.
namespace VersionCheck {

// "major.minor" of a version "1.6.0.21"; empty for a text without one.
QString versionText(const QString& fullVersion);
// ProgramVersionText: this program's version as "major.minor".
QString ProgramVersionText();

// The first line of a file, without its line end (other blanks are part of it).
QString firstLine(QByteArrayView bytes);
// Whether the server's version L is offered to a program of version V: L begins with "1"
// and is not exactly V (older, other case or trailing blanks included).
bool offers(const QString& programVersion, const QString& serverVersion);
// The offer sentence: the free one when the first two characters agree, else the one to
// test and order.
QString offerText(const QString& programVersion, const QString& serverVersion);
// The question of the "Nadogradnja" box, with the notice text (empty, or lines with CR LF).
QString question(const QString& programVersion, const QString& serverVersion, const QString& notice);
// DownloadTekst's reading of the notice file: every line, each with CR LF, when the first
// begins with "NOVO"; else empty.
QString noticeText(QByteArrayView bytes);

} // namespace VersionCheck

} // namespace selvana
