/*
 * Builds the Environment the application runs on from a fresh temporary root, its archive and
 * tables folders and the test doubles held as members, and writes setup files below that root.
 */
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace selvana::test {

TempDataFolder::TempDataFolder() = default;

Environment TempDataFolder::environment()
{
    return Environment{
        root(),  root() + QStringLiteral("arhiva/"), tablesFolder(), deploymentFile, &dialogs, &clock, false,
        &windows};
}

void TempDataFolder::write(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = root() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}

} // namespace selvana::test
