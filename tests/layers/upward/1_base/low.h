#pragma once

#include "core/2_bank/high.h"
