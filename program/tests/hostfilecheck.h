// Our checkers of the AS/400 message file and value file sources.
#pragma once

#include <string>
#include <vector>

// A statement begins on a line that does not begin with a blank and goes on over the lines
// that do. Each statement is one command (CRTMSGF or ADDMSGD), its apostrophes pair and its
// parentheses balance outside quotes, and an ADDMSGD names a MSGID of seven characters. The
// problems found, one a line.
std::vector<std::string> CheckMsgFileSource(const std::string& strFile);

// Every record is the four lines ":FLD=", ":SGT=" (each ten digits), ":NAME=" and ":VALUE=",
// in this order. The problems found, one a line.
std::vector<std::string> CheckValueFileSource(const std::string& strFile);
