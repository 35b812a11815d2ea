// The version text lives with the other pieces every window shares.
#pragma once

#include "records/version.h"
