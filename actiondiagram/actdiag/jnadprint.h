// The pieces of the action diagram report's lines: the tree marks read from the profile, the
// start of a printed line, and the rows of a call's parameter table.
#pragma once

#include <cstddef>
#include <string>

struct JnADTreeMarks {
    // The level indent, the space text, the marks of an expanded and a collapsed block, and
    // the close mark printed after a collapsed block's texts.
    std::string strLevel;
    std::string strSpace;
    std::string strExpanded;
    std::string strCollapsed;
    std::string strClose;
};

// The marks from the settings of "Action Dazuzidavo", each written back as read; an empty
// space text is one blank.
JnADTreeMarks JnADReadTreeMarks();

// The change-date column's width in characters: the long date of 30 September 2009.
int iJnADDateColumnWidth();

// A printed line's start: with iDateWidth the date cut or padded to it and a blank, then a
// level indent per level below the first, then the block's mark.
std::string JnADPrintLineStart(const JnADTreeMarks& marks, int iLevel, int fCollapsible, int fCollapsed, int iDateWidth,
                               const char* pszDate);

// A parameter table row (and its heading): the kind, a tab, the formal name padded to the
// width, two tabs and the actual.
std::string JnADParameterRow(const char* pszKind, const std::string& strFormal, size_t iFormalWidth,
                             const std::string& strActual);
