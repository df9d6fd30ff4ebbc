// Reads a profile or build file with Python's configparser, as an outside tool would.
#pragma once

#include <map>
#include <string>

// "section/key" to value for every entry configparser reads from the Windows-1252 file.
// Strict refuses a repeated section or key, as configparser does by default.
std::map<std::string, std::string> ReadWithConfigParser(const std::string& strFile, bool fStrict = true);
