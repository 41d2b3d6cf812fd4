#include "maintenance/ZipReader.h"

#include <QFile>

#include <zip.h>

namespace selvana {

ZipReader::ZipReader(const QString& path)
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
    if (!m_zip || index < 0 || index >= m_entries.size() || m_entries.at(index).size > kMaxMemberSize)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        return std::nullopt;
    const qint64 size = m_entries.at(index).size;
    // One byte more than stated shows a member that does not end where its header says.
    QByteArray bytes(qsizetype(size + 1), Qt::Uninitialized);
    qint64 total = 0;
    bool failed = false;
    while (total <= size) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, zip_uint64_t(size + 1 - total));
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        total += n;
    }
    // The CRC is checked when the member has been read to its end.
    failed = zip_fclose(file) != 0 || failed;
    if (failed || total != size)
        return std::nullopt;
    bytes.truncate(qsizetype(size));
    return bytes;
}

bool ZipReader::verify() const
{
    if (!m_zip)
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!read(i))
            return false;
    }
    return true;
}

} // namespace selvana
