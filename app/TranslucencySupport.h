#pragma once

struct xcb_connection_t;

// Whether a top-level window with per-pixel alpha can sit beside another window as its drop shadow. X11
// shows alpha only while a compositing manager runs; Wayland lets no client place its windows, so a
// shadow could not follow its window there.
bool TranslucentWindowsAvailable();

// Whether a compositing manager owns the "_NET_WM_CM_S<screen>" selection of any screen of the display.
bool CompositingManagerRunning(xcb_connection_t* connection);
