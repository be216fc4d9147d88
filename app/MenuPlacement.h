#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the tray menu of the given size opens for a click at cursor: it starts at the cursor; when it
// would reach below the work area it opens upwards from the cursor (or from the screen's top when it
// is taller than the work area); when it would reach past the right edge its right edge goes to the
// work area's right edge (or its left edge to the screen's left when it is wider). The result is then
// moved by (+6, -6).
QRect PlaceTrayMenu(QPoint cursor, QSize menu, const QRect& workArea, const QRect& screen);
