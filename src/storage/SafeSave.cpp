/*
 * Saves a file so that it reaches the disk whole. SafeSave opens its file device, the caller
 * writes, and commit flushes and syncs the data, checks that the size the system holds equals the
 * bytes written, commits the device to the path, checks the size there and syncs the folder. write
 * does all of it in one call. syncToDisk, syncFolder and replaceFile are the platform steps.
 */
#include "storage/SafeSave.h"

#include "storage/TableFile.h"

#include <QFileInfo>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace selvana {

bool syncToDisk(QFileDevice& file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_UNIX
    // flush only hands data to the system; fsync or _commit waits until it is on the disk. On
    // other systems only the flush is done.
    return ::fsync(fd) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(fd) == 0;
#else
    return true;
#endif
}

void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    // Syncing the folder makes a rename within it reach the disk as well; failures are ignored.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

bool replaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    // Through an error code, so a failed rename gives false instead of an exception.
    std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(),
                            error);
    return !error;
}

namespace {

// The size the system holds for the open file, or -1.
qint64 sizeOnDisk(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (file.handle() < 0 || ::fstat(file.handle(), &st) != 0)
        return -1;
    return qint64(st.st_size);
#else
    return file.size();
#endif
}

} // namespace

SafeSave::SafeSave(const QString& path) : m_path(path), m_file(path) {}

SafeSave::~SafeSave() = default;

bool SafeSave::open()
{
    return m_file.open(QIODevice::WriteOnly);
}

bool SafeSave::commit()
{
    if (!m_file.isOpen())
        return false;
    // The position after writing is the number of bytes written: 120 written but 100 held on disk
    // makes commit fail.
    const qint64 expected = m_file.pos();
    if (!syncToDisk(m_file) || sizeOnDisk(m_file) != expected) {
        m_file.cancelWriting(); // the temporary goes with the object
        return false;
    }
    if (!m_file.commit())
        return false;
    // Checked again at the final path after commit.
    if (QFileInfo(m_path).size() != expected)
        return false;
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

bool SafeSave::write(const QString& path, QByteArrayView bytes)
{
    SafeSave save(path);
    // Each step runs only if the one before succeeded, so a failed write never reaches commit.
    return save.open() && writeFully(save.device(), bytes) && save.commit();
}

} // namespace selvana
