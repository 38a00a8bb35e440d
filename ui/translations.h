#pragma once
// The desktop's language for the program's texts: Qt's own translations (the edit menu, the
// standard buttons, the window menu's Move and Close) from Qt's translations folder, and the
// program's own (menu items, tooltips, messages), compiled into the program from the Qt
// Linguist files in i18n/. The language is the locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
// The program's texts are written in English, so English needs no translation; a language
// without one shows them in English. The resource script's texts (the About item, the version's
// texts) are in Japanese: they are the source texts of their translations (context
// "Resources"), and stay as they are where none is installed. The window titles are names and
// stay as they are.

#include <QString>

// Installs the translations into the running application; once is enough. Returns whether a
// translation of the program's own texts was found for the language.
bool InstallTranslations();

// The program's translation of source in context for the locale's language, or source itself;
// for texts needed before the application exists.
QString TranslateBeforeStart(const char* context, const char* source);
