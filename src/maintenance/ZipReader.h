#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct zip;

namespace selvana {

// Reads a zip archive (libzip), checking its directory on opening and every member's CRC
// while reading it.
class ZipReader {
public:
    struct Entry {
        QString name; // as stored, "/" between folders
        qint64 size = 0;
        qint64 packedSize = 0;
        bool operator==(const Entry&) const = default;
    };

    // No member is read whole into memory beyond this size.
    static constexpr qint64 kMaxMemberSize = qint64(256) << 20;

    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // false: missing, not a zip, or its directory is damaged.
    bool isOpen() const { return m_zip != nullptr; }
    const QList<Entry>& entries() const { return m_entries; }
    // The archive comment, as UTF-8.
    const QString& comment() const { return m_comment; }
    // The member's bytes; nothing when damaged (CRC, length), larger than its stated size or
    // than kMaxMemberSize.
    std::optional<QByteArray> read(int index) const;
    // Every member reads back whole. The members are shared out, largest first, between this
    // reader and a second one on the same file in another thread.
    bool verify() const;

private:
    // Reads the member to its end into bytes, or through a small buffer when bytes is null.
    bool readMember(int index, QByteArray* bytes) const;

    QString m_path;
    struct zip* m_zip = nullptr;
    QList<Entry> m_entries;
    QString m_comment;
};

} // namespace selvana
