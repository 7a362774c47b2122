/*
 * Builds one Qt name filter from a dialog file type, decoding both texts before the separators
 * change.
 */
#include "platform/forms/QtNameFilter.h"

#include "platform/system/CodePage.h"

QString QtNameFilter(const TFileType& type, int codePage) {
  QString patterns = QString::fromStdU16String(codepage::ToUtf16(type.pattern, codePage));
  // "*.bmp; *.dib" gets a double space here, which simplified() collapses below.
  patterns.replace(u';', u' ');
  const QString description =
      QString::fromStdU16String(codepage::ToUtf16(type.description, codePage));
  return description + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
}
