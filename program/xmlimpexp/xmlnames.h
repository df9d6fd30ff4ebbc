// The name tables of the XML model file's device designs and diagrams: element kinds and
// panel properties by number and name, and the paper sizes of a diagram's print options.
// Names are matched without regard to case; the DTD document lists them from here.
#pragma once

#include <string>

// The name of an element kind, "Unknown" for a number not in the table.
const char* PanelElementTypeName(int iType);
// The kind of the name (the region names "SingleInstanceRegion", "SiteRegion" and
// "GridRegion" read as 3, "Event Group" as 14); false for an unknown name.
bool PanelElementTypeFromName(const char* pszName, int& iType);
// The name of a panel property, "Unknown" for an id not in the table.
const char* PanelPropertyName(int iId);
bool PanelPropertyFromName(const char* pszName, int& iId);
// The paper size names: codes 1 to 47 and 50 to 118, each the printer paper size
// constant's name without its prefix; false for a code without a name or an unknown name.
bool fGetPaperSizeName(int iCode, std::string& strName);
bool fGetPaperSizeCode(int& iCode, const char* pszName);
