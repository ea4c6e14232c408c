// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The password's key derivation lives above the core, behind an interface the core declares.
#include "security/nettle_password_digest.h"
