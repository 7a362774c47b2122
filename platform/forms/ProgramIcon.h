// The program's icon: the icon resource MAINICON, decoded once. An empty icon when the
// program has no such resource.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
