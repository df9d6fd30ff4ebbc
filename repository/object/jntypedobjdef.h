// Defining a typed object class: its pool, constructors and the dependency operations.
#pragma once

#include "platform/ryutil/rypool.h"

// The members every typed class derived from Base has. The dependency operations belong to the dependency
// analysis, which answers for each class; until then every class answers as an object.
#define JN_DEFINE_OBJECT_CLASS(Class, Base)                                                                            \
    RY_DEFINE_POOLED_CLASS(Class)                                                                                      \
    Class::Class(JnObjRecord& record) : Base(record) {}                                                                \
    Class::Class(const char* pszName, JnObjType* pType, JnObj* pScope) : Base(pszName, pType, pScope) {}               \
    Class::~Class() = default;                                                                                         \
    int Class::GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel) \
    {                                                                                                                  \
        return JnObj::GetDependencies(pResult, dwKinds, dwFlags, pCancel);                                             \
    }                                                                                                                  \
    char* Class::GetDependencyDescription(DWORD dwKinds) { return JnObj::GetDependencyDescription(dwKinds); }          \
    DWORD Class::GetNextLevelDependencyFlag(DWORD dwKinds) { return JnObj::GetNextLevelDependencyFlag(dwKinds); }
