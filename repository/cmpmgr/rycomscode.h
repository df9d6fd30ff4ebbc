// COM status codes as text: a code's symbolic name, the range of its family, its facility and
// severity, name and code together, and an error box with a caller's text and the code.
#pragma once

#include "platform/ryutil/rystring.h"

#include <cstdint>

// The name, or the code as "0x" and 8 lower-case hexadecimal digits; never null.
const char* _GetScodeString(int32_t lCode);
// The family whose range holds the code ("CLASSFACTORY_E_FIRST...CLASSFACTORY_E_LAST"), or null.
const char* _GetScodeRangeString(int32_t lCode);
// "FACILITY_NULL" ... "FACILITY_WINDOWS" for facilities 0 to 8, else "<Unknown Facility>".
const char* _GetFacilityString(int32_t lCode);
// "SEVERITY_ERROR" for a negative code, else "SEVERITY_SUCCESS".
const char* _GetSeverityString(int32_t lCode);
// The name, a blank, and "($" with the code in 8 upper-case hexadecimal digits and ")".
// Each call overwrites the text of the last; HRtoString gives the same buffer.
const char* _GetFullScodeString(int32_t lCode);
char* HRtoString(int32_t lCode);
// The text, a line break, and the code's message; there is no system text of codes here, so
// the line says so before the code. One OK button; returns when it is pressed.
void ErrorMessage(const RyString& strText, int32_t lCode);
