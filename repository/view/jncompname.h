// The names that the table and set checks give in their messages: an object's composite name,
// and an object seen through a qualifier.
#pragma once

#include "repository/query/jnqryobj.h"

#include <string>

// The composite name of the object (or of a triple: its source, verb and target); "" for none.
inline std::string strJnCompName(JnQryObj* p) { return p ? p->pszGetCompName(nullptr, 0, 1, 1) : ""; }

// "<qualifier> | <object>" by their composite names, or the object's alone without a qualifier.
inline std::string strJnQualifiedCompName(JnQryObj* pQualifier, JnQryObj* pObj)
{
    return pQualifier ? strJnCompName(pQualifier) + " | " + strJnCompName(pObj) : strJnCompName(pObj);
}
