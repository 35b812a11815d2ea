#include "dlg_abrir.h"
