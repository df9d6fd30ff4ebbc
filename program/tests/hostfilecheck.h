// Our checkers of the AS/400 message file, value file and UIM panel group sources.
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

// Our checker of a UIM panel group source: one :PNLGRP. first and one :EPNLGRP. last, each
// :HELP closed by :EHELP. before the next begins, help module names of at most ten
// characters, each :LINK closed by :ELINK. within its module, apostrophes paired in tag
// lines, and no line longer than 80 positions. The problems found, one a line.
std::vector<std::string> CheckUimSource(const std::string& strFile);
