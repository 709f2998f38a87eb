#pragma once

#include <QString>

class QCoreApplication;

// The program's texts in the user's language: the program's own translation, built into it, and
// the toolkit's translation (from Qt's translations folder) for the toolkit's stock texts, such
// as a text field's context menu.
//
// The language is the one of the locale of messages, chosen as the C library chooses it: LC_ALL,
// else LC_MESSAGES, else LANG; when that locale is neither C nor POSIX, a LANGUAGE list comes
// first. A language whose own country's translation is missing takes another country's of the
// same language (pt_PT takes pt_BR). A C or POSIX locale, English and every language the program
// has no translation for show the English texts of the sources, exactly as written there, with
// their English plural forms ("1 file", "2 files") from a translation of those alone. The
// toolkit's translation is only taken in the language of the program's own, so that one screen
// never mixes two languages.
class UserLanguage
{
public:
    // Loads the translations of the user's language, once: before the application object is
    // made too, for what the start itself may print.
    static void load();
    // Gives the loaded translations to the application object.
    static void install(QCoreApplication* application);

    // The language of the program's translation in use ("es", "pt_BR"); empty for English.
    static QString language();
    // The translation of a source text of context, by the program's own translation; the text
    // itself when that has none. Usable before the application object exists.
    static QString translate(const char* context, const char* sourceText);
};
