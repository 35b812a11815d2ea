#include "tablero.h"
