// Our checkers of the AS/400 message file, value file, UIM panel group, RPG and DDS sources.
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

// Our checker of an RPG member (fRPGIV 0) or an RPG IV member (fRPGIV 1). RPG: lines of at most 74 positions (80 after
// "**"), positions 1-5 blank; comments "*" in 7; "Z*" and "Y*" directives before every specification (a TEXT keyword
// quoted, its parentheses in pairs); then H, F, E, I, C and O specifications in position 6 in that order,
// "**" and the compile-time data last. Each specification kind in its columns (rpgsourcecheck.cpp
// says which), and the calculations' structure: IFxx, DO, DOWxx and SELEC closed in nesting
// order, ELSE inside an IF, ANDxx and ORxx after the compare they join, BEGSR and ENDSR not
// nested, each EXSR naming one BEGSR and each GOTO one TAG, every KLIST used, PARM after CALL,
// PLIST or PARM. RPG IV: lines of at most 100 positions; H, F, D, I, C, O and P in that order;
// C lines with factor 1 in 12-25, the operation and its extender in 26-35, factor 2 in 36-49,
// the result in 50-63 (an element as name(index), never with a comma), length 64-68, decimals
// 69-70, indicators 71-76; D lines with the name in 7-21, "E" in 22, "S", "DS" or "C" in 24-25
// ("S" in 23 of a status structure), from 26-32, to or length 33-39, the type in 40, decimals
// 41-42 and the known keywords from 44 with their parentheses balanced across "-"
// continuations; F lines with their keywords from 44; "/FREE" and "/END-FREE" from 7 in the
// calculations around lines from 9 that end with ";"; the calculations' structure as RPG's
// with the RPG IV operation codes. The problems found, one a line.
// Both: LEAVE and ITER inside a DO group; numerics with a length and no more decimals than
// digits, of at most 30 digits (RPG: a packed subfield of n bytes holds 2n-1) or 63 (RPG IV);
// every generated field ("F", "T" or "D" and five) the calculations name declared in the member.
std::vector<std::string> CheckRpgSource(const std::string& strFile, int fRPGIV);
// The same of a member of the name: a host name, and its program-name constant P0, when it has
// one, is it.
std::vector<std::string> CheckRpgSource(const std::string& strFile, int fRPGIV, const std::string& strMember);

// The record formats of a DDS file ("R" in 17, the name from 19), each with whether its
// keywords make it a subfile record (SFL).
struct DdsRecordFormat {
    std::string strName;
    int fSubfile = 0;
};
std::vector<DdsRecordFormat> DdsRecordFormats(const std::string& strFile);

// Our cross-check of an RPG (fRPGIV 0) or RPG IV member with the DDS of its files: the WORKSTN
// and PRINTER files, and a DISK file whose records the member names without renaming them.
// Every record format the member READs, EXFMTs, CHAINs, READCs, UPDATs/UPDATEs or WRITEs that
// is none of its files and none of their renamed records is a format of those DDS; every
// subfile record it CHAINs, READCs, UPDATs or WRITEs is declared on "K SFILE" (RPG IV
// "SFILE(format:field)"); every SFILE names a subfile record. The problems found, one a line.
std::vector<std::string> CheckRpgDeviceFiles(const std::string& strMember, int fRPGIV,
                                             const std::vector<std::string>& ddsFiles);

// Our checker of a DDS physical (fLogical 0) or logical file: at most 80 positions, "A" in
// position 6 (the create command's "Z*"), names in 19 to 28; a physical file's lengths
// right-justified in 30 to 34, its type in 35 and decimals in 36 and 37; a logical file's
// record, key, join and rule letters in 17 and positions 29 to 44 blank; keywords from 45.
// A device file (fLogical kDdsDeviceFile, display and printer files): column 7 blank, "O" or
// "A"; three conditioning indicators in 8 to 16 (two digits 01 to 99, "N" before a negated
// one) or a display size condition in 9 to 12; "R" or "H" in 17; a name of at most 10 in 19
// to 28; usage in 38, line in 39 to 41, position in 42 to 44, none for a hidden field; each
// keyword's parentheses and apostrophes balanced across its "-" continuations. Device files are
// not compiled here: no host compiler reads them. The problems found, one a line.
constexpr int kDdsDeviceFile = 2;
// A DDS database file is a logical one by its content: its create command "Z* CRTLF", or a
// PFILE or JFILE keyword (the program sends both kinds as "DDS").
int fDdsLogicalFile(const std::string& strFile);
std::vector<std::string> CheckDdsSource(const std::string& strFile, int fLogical);
