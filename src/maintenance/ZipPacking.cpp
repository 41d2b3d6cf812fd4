#include "maintenance/ZipPacking.h"

#include <zip.h>

namespace selvana {

std::optional<QByteArray> packZip(const QList<ZipMember>& members, const QString& comment)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    // The buffer outlives the archive, whose closing writes into it.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(buffer);
        zip_source_free(buffer);
        return std::nullopt;
    }

    // The zip format holds a comment of up to 65535 bytes.
    const QByteArray text = comment.toUtf8();
    bool added = text.size() <= 0xFFFF &&
                 (text.isEmpty() ||
                  zip_set_archive_comment(archive, text.constData(), zip_uint16_t(text.size())) == 0);
    for (qsizetype i = 0; added && i < members.size(); ++i) {
        const ZipMember& m = members.at(i);
        zip_source_t* source =
            zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            added = false;
            break;
        }
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0 ||
            (m.modified > 0 &&
             zip_file_set_mtime(archive, zip_uint64_t(index), time_t(m.modified), 0) != 0)) {
            added = false;
            break;
        }
    }
    if (!added || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }

    std::optional<QByteArray> packed;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(buffer) == 0) {
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        if (zip_source_read(buffer, bytes.data(), st.size) == zip_int64_t(st.size))
            packed = std::move(bytes);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return packed;
}

} // namespace selvana
