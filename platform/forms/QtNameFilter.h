// A file type of the dialogs' filter text (ParseFilter) as Qt's file dialog takes it.
#pragma once

#include <QString>

#include "platform/forms/rules/FileFilter.h"

// "description (pattern pattern ...)": the type's patterns, separated by ";" in the filter
// text, separated by spaces; both texts decoded from codePage.
QString QtNameFilter(const TFileType& type, int codePage);
