/*
 * Tries each translations folder in turn, Qt's own first and then the one beside the executable,
 * and installs a translator loaded with Qt's Croatian qtbase texts from the first folder that has
 * them.
 */
#include "ui/kit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace selvana {

bool installQtTranslations(QCoreApplication& app)
{
    const QLocale croatian(QLocale::Croatian, QLocale::Croatia);
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + u"/translations"_s};
    // Parented to app, so once installed it lives as long as the application; when no folder has
    // the file it is deleted at once.
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders) {
        if (translator->load(croatian, u"qtbase"_s, u"_"_s, folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

} // namespace selvana
