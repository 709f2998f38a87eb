#include "userlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's translations are resources of the program: brislo_<language>.qm.
const QString ProgramTranslations = QStringLiteral(":/i18n");

// The English plural forms ("1 file", "2 files"), for every language without a translation of
// its own; they lie apart, so that no locale finds them as a language.
const QString EnglishPlurals = QStringLiteral(":/i18n/plurals/brislo_en.qm");

struct Translators {
    bool loaded = false;
    QTranslator program;
    QTranslator plurals;
    QTranslator toolkit;
};

Translators& translators()
{
    static Translators held;
    return held;
}

// The program's translation of the first of the user's languages that it has one for. A language
// whose own country's translation is missing takes another country's that is there: Portuguese of
// Portugal (pt_PT) the Brazilian one (pt_BR), before any language that comes after it.
bool loadProgram(QTranslator& translator, const QLocale& locale)
{
    const QStringList available =
        QDir(ProgramTranslations).entryList({QStringLiteral("brislo_*.qm")}, QDir::Files);
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::C)
            continue;
        if (translator.load(language, QStringLiteral("brislo"), QStringLiteral("_"),
                            ProgramTranslations))
            return true;
        for (const QString& file : available) {
            const QString country = file.mid(7).chopped(3); // brislo_pt_BR.qm: pt_BR
            if (QLocale(country).language() == language.language() &&
                translator.load(file, ProgramTranslations))
                return true;
        }
    }
    return false;
}

} // namespace

void UserLanguage::load()
{
    Translators& held = translators();
    if (held.loaded)
        return;
    held.loaded = true;
    // The system locale is that of LC_ALL, LC_MESSAGES or LANG. Its list of languages may still
    // name others under a C locale (from LANGUAGE), which the C library ignores there, and so
    // does the program.
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C || !loadProgram(held.program, locale)) {
        static_cast<void>(held.plurals.load(EnglishPlurals));
        return;
    }
    // Without the toolkit's translation (Debian's qt6-translations-l10n) its stock texts stay
    // English: install leaves the empty translator out.
    const QLocale translated(held.program.language());
    static_cast<void>(held.toolkit.load(translated, QStringLiteral("qtbase"), QStringLiteral("_"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

void UserLanguage::install(QCoreApplication* application)
{
    load();
    Translators& held = translators();
    if (!held.plurals.isEmpty())
        application->installTranslator(&held.plurals);
    if (held.program.isEmpty())
        return;
    if (!held.toolkit.isEmpty())
        application->installTranslator(&held.toolkit);
    application->installTranslator(&held.program);
}

QString UserLanguage::language()
{
    load();
    return translators().program.language();
}

QString UserLanguage::translate(const char* context, const char* sourceText)
{
    load();
    const QString translated = translators().program.translate(context, sourceText);
    return translated.isEmpty() ? QString::fromUtf8(sourceText) : translated;
}
