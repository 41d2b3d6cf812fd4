#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace selvana {

struct ZipMember {
    QString name; // relative, "/" between folders
    QByteArray bytes;
    qint64 modified = 0; // seconds since the epoch; 0: now
};

// A standard zip archive (deflate at the fastest level) of the members, with the archive
// comment given, built in memory; nothing when libzip refuses.
std::optional<QByteArray> packZip(const QList<ZipMember>& members, const QString& comment = {});

} // namespace selvana
