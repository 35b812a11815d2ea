#include "lee_imagen.h"
