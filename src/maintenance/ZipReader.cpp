#include "maintenance/ZipReader.h"

#include "maintenance/TwoThreads.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace selvana {

ZipReader::ZipReader(const QString& path) : m_path(path)
{
    int error = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip)
        return;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        constexpr zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || (st.valid & needed) != needed) {
            zip_discard(m_zip);
            m_zip = nullptr;
            m_entries.clear();
            return;
        }
        m_entries.push_back({QString::fromUtf8(st.name), qint64(st.size), qint64(st.comp_size)});
    }
    int length = 0;
    if (const char* comment = zip_get_archive_comment(m_zip, &length, ZIP_FL_ENC_RAW); comment && length > 0)
        m_comment = QString::fromUtf8(comment, length);
}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::optional<QByteArray> ZipReader::read(int index) const
{
    QByteArray bytes;
    if (!readMember(index, &bytes))
        return std::nullopt;
    return bytes;
}

bool ZipReader::readMember(int index, QByteArray* bytes) const
{
    if (!m_zip || index < 0 || index >= m_entries.size() || m_entries.at(index).size > kMaxMemberSize)
        return false;
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        return false;
    const qint64 size = m_entries.at(index).size;
    // Checking alone reads through a small piece, not into memory for the whole member.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray piece;
    if (bytes)
        bytes->resize(qsizetype(size + 1));
    else
        piece.resize(qsizetype(std::min(size + 1, kPiece)));
    // One byte more than stated shows a member that does not end where its header says.
    qint64 total = 0;
    bool failed = false;
    while (total <= size) {
        const qint64 left = size + 1 - total;
        const zip_int64_t n =
            bytes ? zip_fread(file, bytes->data() + total, zip_uint64_t(left))
                  : zip_fread(file, piece.data(), zip_uint64_t(std::min<qint64>(piece.size(), left)));
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        total += n;
    }
    // The CRC is checked when the member has been read to its end.
    failed = zip_fclose(file) != 0 || failed;
    if (failed || total != size)
        return false;
    if (bytes)
        bytes->truncate(qsizetype(size));
    return true;
}

bool ZipReader::verify() const
{
    if (!m_zip)
        return false;
    const QList<int> order = largestFirst(m_entries.size(), [this](int i) { return m_entries.at(i).size; });
    // libzip archives are independent of each other: one handle per thread. The second is
    // opened by its own thread, when there is work for it.
    std::unique_ptr<ZipReader> second;
    return runOnTwoThreads(order, [&](int thread, int index) {
        if (thread == 0)
            return readMember(index, nullptr);
        if (!second)
            second = std::make_unique<ZipReader>(m_path);
        // The same file as it was opened here, or the check would mix two archives.
        return second->m_entries == m_entries && second->readMember(index, nullptr);
    });
}

} // namespace selvana
