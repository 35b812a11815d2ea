#include "fuente_celdas.h"
