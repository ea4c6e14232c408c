#pragma once

#include "core/1_top/people/person.h"
