// The one crossing point of texts between the layer (8-bit std::string in the system code
// page) and Qt (QString).
#pragma once

#include <QString>
#include <string>

// Decodes 8-bit text in the system code page; bytes not valid there show as U+FFFD.
QString ToQString(const std::string& text);
// Encodes in the system code page; a character it lacks becomes its default character.
std::string FromQString(const QString& text);
