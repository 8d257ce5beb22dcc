/*
 * Loads Qt's Chinese catalogue and gives it to the application, returning the translator only once
 * it is both loaded and installed.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelvor {

QTranslator *InstallQtChineseTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // Deleting it also removes it from the application's children.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace kelvor
