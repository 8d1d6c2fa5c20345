// The toolkit's translations follow the language the user chose.

#include "widgets/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "foundation/ALocalize.h"

namespace
{
// The application keeps just a pointer to an installed translator, so the object has to live on
// after the loading call returns. This static holder owns it between calls.
std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
} // namespace

QString HM_ToolkitTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool HM_LoadToolkitTranslations(const QString& languageCode)
{
    std::unique_ptr<QTranslator>& installed = Installed();
    // The old translator goes before the new code is looked at, so each early return below leaves
    // the toolkit's built-in English texts.
    if (installed)
    {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    QString code = languageCode;
    code.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QLocale locale(code);
    if (code.isEmpty() || locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    // "qt_de.qm" gathers the toolkit's modules (base, widgets' dialogs and
    // the rest) for the language.
    auto translator = std::make_unique<QTranslator>();
    // The locale overload tries the more specific names first: for "fr-FR", "qt_fr_FR" comes
    // before "qt_fr".
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), HM_ToolkitTranslationsFolder()))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

bool HM_LoadToolkitTranslationsForSelectedLanguage()
{
    CHmLocalize* loc = HM_GetLoc();
    const CHmLocFileInfo* info = loc->GetLanguageInfo(loc->GetSelectedLanguageID());
    // Without language info the code is empty, which unloads the current translator and returns
    // false.
    return HM_LoadToolkitTranslations(info ? QString(info->sLocaleCode) : QString());
}
