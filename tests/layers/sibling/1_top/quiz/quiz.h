// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_top/people/person.h"
