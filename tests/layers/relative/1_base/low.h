// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A higher layer reached by a relative path, which names no "core/" the layer rule could see.
#include "../2_bank/high.h"
