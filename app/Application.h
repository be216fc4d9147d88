#pragma once

// Points the window layer at the skin folder beside the executable and loads "res.xml".
void LoadSkinResources();

// The whole program: single instance, skin, main window and event loop. The exit code is 0, also
// for a second start that handed over to the first; 1 when the main window could not be made.
int RunApplication(int argc, char** argv);
