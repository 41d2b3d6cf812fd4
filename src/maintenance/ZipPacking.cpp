/*
 * Builds zip archives in memory with libzip, either letting libzip deflate each member or taking
 * data already deflated by libdeflate. Both ways go through build, which opens an in-memory buffer
 * source, sets the archive comment, adds members through a callback, closes the archive so libzip
 * writes into the buffer, and reads the buffer back as one byte array. For pre-deflated members, a
 * function source reports the method, sizes and CRC in its stat so that libzip stores the bytes as
 * given. deflateMember produces those values from the raw bytes.
 */
#include "maintenance/ZipPacking.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace selvana {

namespace {

// The fastest level, as zip_set_file_compression gets it.
constexpr int kLevel = 1;

// The archive built in memory; add(archive, i) puts member i in and is false when it could not.
std::optional<QByteArray> build(qsizetype count, const QString& comment,
                                const std::function<bool(zip_t*, qsizetype)>& add)
{
    // The error record is needed only while the buffer is created; a null buffer is the failure
    // checked below.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    // The buffer outlives the archive, whose closing writes into it.
    zip_source_keep(buffer);
    // After keep, the buffer holds two references, one for the archive and one for this function,
    // so when opening fails both are dropped with two frees.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(buffer);
        zip_source_free(buffer);
        return std::nullopt;
    }

    // The zip format holds a comment of up to 65535 bytes.
    const QByteArray text = comment.toUtf8();
    // A comment over 65535 bytes fails the whole build instead of being cut short; an empty
    // comment is not set at all.
    bool added = text.size() <= 0xFFFF &&
                 (text.isEmpty() ||
                  zip_set_archive_comment(archive, text.constData(), zip_uint16_t(text.size())) == 0);
    for (qsizetype i = 0; added && i < count; ++i)
        added = add(archive, i);
    // On any failure the archive is discarded, dropping its reference, and the free below drops
    // this function's reference.
    if (!added || zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    }

    std::optional<QByteArray> packed;
    zip_stat_t st;
    zip_stat_init(&st);
    // The buffer holds the finished archive only after zip_close; its size comes from stat, and a
    // short read leaves packed empty so that a partial archive is never returned.
    if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(buffer) == 0) {
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        if (zip_source_read(buffer, bytes.data(), st.size) == zip_int64_t(st.size))
            packed = std::move(bytes);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return packed;
}

// Adds the source under the name; the source is freed when it cannot be added. -1 on failure.
zip_int64_t addSource(zip_t* archive, zip_source_t* source, const QString& name, qint64 modified)
{
    const zip_int64_t index =
        source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        zip_source_free(source);
        return -1;
    }
    // Once zip_file_add has succeeded the archive owns the source, so a failing mtime call returns
    // -1 without freeing it; with modified 0 the member keeps the time libzip gives it.
    if (modified > 0 && zip_file_set_mtime(archive, zip_uint64_t(index), time_t(modified), 0) != 0)
        return -1;
    return index;
}

// Hands libzip a member's deflated data. Its stat names the method, the sizes and the CRC,
// so libzip copies the data instead of deflating them again.
struct DeflatedSource {
    // Refers to the member instead of copying it, so the member list must stay alive until
    // zip_close in build.
    const DeflatedMember& member;
    qsizetype at = 0;
    zip_error_t error{};
};

// The libzip callback for one member: reads are served from the deflated bytes, and FREE deletes
// the DeflatedSource, which therefore belongs to the source once the source exists.
zip_int64_t readDeflated(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<DeflatedSource*>(userdata);
    const DeflatedMember& m = source->member;
    switch (command) {
    case ZIP_SOURCE_OPEN: source->at = 0; return 0;
    case ZIP_SOURCE_READ: {
        // A read past the end gets 0, which libzip takes as the end of the data.
        const auto n = qsizetype(std::min(length, zip_uint64_t(m.deflated.size() - source->at)));
        std::memcpy(data, m.deflated.constData() + source->at, size_t(n));
        source->at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = zip_uint64_t(m.size);
        st->comp_size = zip_uint64_t(m.deflated.size());
        st->crc = m.crc;
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(*st);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &source->error);
        if (!attributes)
            return -1;
        // The level's mark in the header (bits 1-2: "fast"), as libzip sets it for its own deflate.
        attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->general_purpose_bit_flags = 0x0004;
        attributes->general_purpose_bit_mask = 0x0006;
        return 0;
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default: zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

// The bytes' raw deflate at the fastest level; nothing when there is no memory for it.
std::optional<QByteArray> rawDeflate(QByteArrayView bytes)
{
    // A compressor is made for each call, so several threads can deflate at once without sharing
    // one.
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);
    if (!compressor)
        return std::nullopt;
    // The bound is the largest output this level can produce for the input, so a 0 result means
    // failure, not lack of room.
    QByteArray out(qsizetype(libdeflate_deflate_compress_bound(compressor, size_t(bytes.size()))),
                   Qt::Uninitialized);
    const size_t size = libdeflate_deflate_compress(compressor, bytes.data(), size_t(bytes.size()),
                                                    out.data(), size_t(out.size()));
    libdeflate_free_compressor(compressor);
    if (size == 0)
        return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

quint32 crcOf(QByteArrayView bytes)
{
    // Starting from 0 gives the standard CRC-32 that zip headers carry.
    return quint32(libdeflate_crc32(0, bytes.data(), size_t(bytes.size())));
}

} // namespace

std::optional<QByteArray> packZip(const QList<ZipMember>& members, const QString& comment)
{
    // With freep 0 the buffer source does not free the bytes, so members must stay alive until
    // build has closed the archive, which happens before it returns.
    return build(members.size(), comment, [&members](zip_t* archive, qsizetype i) {
        const ZipMember& m = members.at(i);
        const zip_int64_t index = addSource(
            archive, zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0), m.name,
            m.modified);
        // Compression is chosen for each member after it is added, at kLevel.
        return index >= 0 &&
               zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, kLevel) == 0;
    });
}

std::optional<DeflatedMember> deflateMember(const ZipMember& member)
{
    std::optional<QByteArray> deflated = rawDeflate(member.bytes);
    if (!deflated)
        return std::nullopt;
    return DeflatedMember{member.name, std::move(*deflated), member.bytes.size(), crcOf(member.bytes),
                          member.modified};
}

std::optional<QByteArray> packDeflated(const QList<DeflatedMember>& members, const QString& comment)
{
    return build(members.size(), comment, [&members](zip_t* archive, qsizetype i) {
        // When zip_source_function fails, the DeflatedSource is freed here because no source
        // exists to free it; addSource then sees the null source and reports failure.
        auto* data = new DeflatedSource{members.at(i)};
        zip_error_init(&data->error);
        zip_source_t* source = zip_source_function(archive, readDeflated, data);
        if (!source) {
            zip_error_fini(&data->error);
            delete data;
        }
        return addSource(archive, source, members.at(i).name, members.at(i).modified) >= 0;
    });
}

} // namespace selvana
