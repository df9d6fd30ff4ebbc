// The small views of model fields that the wrapper generator's bodies and structure copies
// share: names, flags, members and the argument of a structure element.
#pragma once

#include "repository/genobj/jngenfld.h"

#include <memory>
#include <string>
#include <vector>

class JnGnr;
class JnObj;
class RyCMObjectBase;
class RyCOMStructureElem;

namespace comwrap {
JnGenFld Gen(JnObj* pField);
std::string ObjName(JnObj* pObj);
// The original name (the type library's), else the model name, as the wrapper writes it.
std::string OriginalName(JnObj* pObj);
// The C++ implementation name of the field.
std::string ImplName(JnObj* pField, JnGnr& gen);
int IsField(JnObj* pObj);
// Scoped directly by a package, as the record types of a type library are.
int fIsPackageScoped(JnObj* pObj);
// The included fields, attributes replaced by their fields.
std::vector<JnObj*> Included(JnObj* pField);
std::unique_ptr<RyCMObjectBase> FieldObject(JnObj* pField);
// The structure's name: the field's, or that of the field it references when that one holds
// the members.
std::string StructName(JnObj* pField);
// What a structure element's value is read as: its argument, or for an element of an array
// the scalar accessor of its variable.
std::string ElementArgument(RyCOMStructureElem& elem, const std::string& strL);
// The name of the enumeration at the end of the element's definition chain.
std::string EnumBaseName(RyCOMStructureElem& elem);
} // namespace comwrap
