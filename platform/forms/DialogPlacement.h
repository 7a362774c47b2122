// Where the file dialogs and message boxes appear: on the monitor nearest the window that was
// active (else the main form, else the first monitor); a file dialog centred across it with
// one third of the free height above it, from the monitor's full rectangle.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// X = left + (width - dialog width) / 2, Y = top + (height - dialog height) / 3, truncating
// toward zero (a dialog taller than the monitor rises above its top edge).
QPoint DialogPosition(const QRect& monitor, const QSize& outerSize);

// Index of the monitor that overlaps the window most, else the one nearest to it; 0 for an
// empty window rectangle; -1 when there are no monitors.
int NearestMonitor(const QList<QRect>& monitors, const QRect& window);

// The full rectangle of the monitor nearest to activeWindow, else to the main form's window,
// else of the primary monitor.
QRect DialogMonitor(const QWidget* activeWindow);
