// Essay and browse boxes show selections white on black by changing the system colours while
// the runtime is active, unless the companion "LOGBOOK.DLL" is loaded.
#pragma once

void SetEssayHighlightColors(int on);
int LogbookLoaded();
