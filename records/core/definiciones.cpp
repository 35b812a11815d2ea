#include "definiciones.h"
