// The names that the view checks give in their messages and displays: an object's composite
// or unique composite name, and an object seen through a qualifier.
#pragma once

#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rytext.h"

#include <string>

// The composite name of the object (or of a triple: its source, verb and target); "" for none.
inline std::string strJnCompName(JnQryObj* p) { return p ? p->pszGetCompName(nullptr, 0, 1, 1) : ""; }

// "<qualifier> | <object>" by their composite names, or the object's alone without a qualifier.
inline std::string strJnQualifiedCompName(JnQryObj* pQualifier, JnQryObj* pObj)
{
    return pQualifier ? strJnCompName(pQualifier) + " | " + strJnCompName(pObj) : strJnCompName(pObj);
}

// The unique composite name of the object; "" for none.
inline std::string strJnUniqueName(JnQryObj* p) { return p ? p->pszGetCompUniqueName(nullptr, 0, 0) : ""; }

// "<qualifier> | <object>" by their unique composite names, or the object's alone.
inline std::string strJnQualifiedUniqueName(JnQryObj* pQualifier, JnQryObj* pObj)
{
    return (pQualifier ? strJnUniqueName(pQualifier) + " | " : "") + strJnUniqueName(pObj);
}

// A name operation's result: copied into the caller's buffer of a name's length, or without
// one kept in the operation's own shared text until its next call.
inline const char* pszJnNameResult(const std::string& str, char* pszBuffer, std::string& strShared)
{
    if (pszBuffer) {
        pszBuffer[0] = '\0';
        fJnSafeCopy(pszBuffer, str.c_str(), JnQryObj::kNameBufLen);
        return pszBuffer;
    }
    strShared = str;
    return strShared.c_str();
}
