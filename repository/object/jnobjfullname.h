#pragma once

#include <string>

class JnObj;

// The object's full name, its type and library model included (JnObj::pszGetFullName), whole;
// empty for no object and for one whose scopes lead back to it.
std::string FullName(JnObj* pObj);
