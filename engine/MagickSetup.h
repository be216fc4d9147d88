#pragma once

// Initialises the image library once per process; every image worker (and every test that makes images)
// calls it first. Also sets how many threads the library may use inside one operation.
void EnsureMagickInitialized();
