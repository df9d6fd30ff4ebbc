// What a shell command of a test writes to its standard output (pdftotext, pdfinfo).
#pragma once

#include <string>

std::string TarnCommandOutput(const std::string& strCommand);
