// The console programs' output shown right in a Windows console, whatever its code page.
#ifndef VIRELUNE_WINDOWS_CONSOLE_H
#define VIRELUNE_WINDOWS_CONSOLE_H

// The tools write UTF-8, as on every platform. Where the standard output or error is a console, what they
// write goes through a pipe to a thread that shows it as UTF-16 (WriteConsoleW): every Windows console
// then shows every letter, with no code page to set. Output to a file or a pipe stays as it is. The
// program's end waits for the last line to be shown.
void AfficherLaSortieEnUnicode();

#endif
