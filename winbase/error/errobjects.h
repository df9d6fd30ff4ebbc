// What the error store needs of model objects: to describe the object a message is about,
// to find it again by type and surrogate, and to mark generate-and-build results. The store
// is given an implementation when it is built; a store given none ties no message to an
// object, and messages read back keep the object fields they were stored with.
#pragma once

#include "platform/ryutil/rystring.h"

#include <cstdint>

class JnObj;
class JnADFunction;

class RyErrObjectAccess {
public:
    virtual ~RyErrObjectAccess();
    // The display name with flags 4 (JnObj::pszName), the id of its type (0 without one)
    // and its surrogate. 0 when the object cannot be described.
    virtual int fDescribe(JnObj* pObj, RyString& strName, int32_t& iTypeId, int32_t& surObj) = 0;
    // The surrogate of the function that owns an action-diagram block; 0 for none.
    virtual int32_t surGetFunction(JnADFunction* pFunction) = 0;
    // The object of type iTypeId with surrogate sur (JnMetaData::pkGetType, then
    // JnObjType::FindObject): 0 when the type or the object is missing; else 1, with the
    // object's current name and whether it is stored (JnObj::fIsStored).
    virtual int fFindObject(int32_t iTypeId, int32_t sur, RyString& strName, int& fStored) = 0;
    // The target of a jump from a message: the stored object of type iTypeId with surrogate
    // surObj, and the function of the same type with surrogate surFunction (null when there
    // is none). 0 when the object is missing or not stored.
    virtual int fGetJumpTarget(int32_t iTypeId, int32_t surObj, int32_t surFunction, JnObj*& pObj,
                               JnADFunction*& pFunction) = 0;
    // JnLocalMdl::GetUpdateFromGenAndBuild of the open local model; 0 without one.
    virtual int fUpdatingFromGenAndBuild() = 0;
    // When the type, its object, the list (pk_TYPE_List) and the type's list verb exist:
    // finds or creates the list's triple to the object and gives it a status triple
    // (pk_VERB_TrpStatusSys) to the system object named pszStatus, created when missing;
    // an existing status triple to another object is removed first.
    virtual void SetBuildStatus(int32_t iTypeId, int32_t surObj, int32_t surList, const char* pszStatus) = 0;
};
