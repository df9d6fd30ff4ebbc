// A value literal as RPG source writes it, which the RPG generators and the host value file
// share.
#pragma once

#include "platform/ryutil/rystring.h"

// A value literal as RPG source writes it, for a field of the type: the first line only; a
// numeric, date, time or timestamp value without separators and leading zeros.
RyString sFormatRPGValue(const RyString& strValue, int eFieldType);
