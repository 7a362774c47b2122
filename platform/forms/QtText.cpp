/*
 * Converts text by way of UTF-16 in both directions, asking for the system code page on each call.
 */
#include "platform/forms/QtText.h"

#include "platform/system/CodePage.h"

QString ToQString(const std::string& text) {
  return QString::fromStdU16String(codepage::ToUtf16(text, codepage::SystemCodePage()));
}

std::string FromQString(const QString& text) {
  return codepage::FromUtf16(text.toStdU16String(), codepage::SystemCodePage());
}
