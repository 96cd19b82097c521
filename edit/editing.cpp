// The editing commands and the undo of an essay box.
#include "edit/editing.h"
