// Placeholder until the reader lands.
#include "pages/skin_definition.h"
