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

// A member deflated ahead of packing, so that members can be deflated side by side.
struct DeflatedMember {
    QString name;
    QByteArray deflated; // raw deflate at the fastest level
    qint64 size = 0;     // of the bytes before deflating
    quint32 crc = 0;     // of the bytes before deflating
    qint64 modified = 0;
};

// A standard zip archive (deflate at the fastest level) of the members, with the archive
// comment given, built in memory; nothing when libzip refuses.
std::optional<QByteArray> packZip(const QList<ZipMember>& members, const QString& comment = {});

// The member deflated at the fastest level with libdeflate (about twice as fast as the zlib
// that libzip deflates with).
std::optional<DeflatedMember> deflateMember(const ZipMember& member);

// The same archive as packZip of the members before deflating: libzip takes the deflated data
// as they are, trusting size and CRC (reading the archive back checks them).
std::optional<QByteArray> packDeflated(const QList<DeflatedMember>& members, const QString& comment = {});

} // namespace selvana
