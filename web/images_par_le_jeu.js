// Runs before the program: the preloaded pictures stay bytes in the file system, decoded by the game itself as on
// the desktop; the browser still decodes the sounds.
Module['noImageDecoding'] = true;
