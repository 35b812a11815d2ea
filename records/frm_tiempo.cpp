#include "frm_tiempo.h"
