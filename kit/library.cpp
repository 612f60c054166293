// The library's start-up and shutdown; filled in with the library's window classes.
#include "common/kit_api.h"
