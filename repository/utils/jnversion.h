// The program's version number, which local model files carry in their header.
#pragma once

// The version number as decimal digits.
char* szGetVersionNumber();
