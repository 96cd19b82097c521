// Passage spots and answers.
#include "edit/spots.h"
