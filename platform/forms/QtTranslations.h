// Qt's own texts in the user's language: the file dialogs, the message boxes' buttons, the
// edit menus. Loads Qt's translations ("qtbase" from Qt's translations folder) for the user's
// interface languages as QLocale::system() reads them from the environment (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG), and installs them on Qt's application, which owns them. Where
// none matches (the C locale, English, a language Qt lacks) Qt's texts stay English; texts
// that the program sets itself are never translated. Call once Qt's application exists.
#pragma once

// Answers whether a translation was installed.
bool LoadQtTranslations();
