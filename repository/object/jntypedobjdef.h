// Defining a typed object class: its pool and constructors.
#pragma once

#include "platform/ryutil/rypool.h"

// The members every typed class derived from Base has; the dependency operations are defined by the
// dependency analysis.
#define JN_DEFINE_OBJECT_CLASS(Class, Base)                                                                            \
    RY_DEFINE_POOLED_CLASS(Class)                                                                                      \
    Class::Class(JnObjRecord& record) : Base(record) {}                                                                \
    Class::Class(const char* pszName, JnObjType* pType, JnObj* pScope) : Base(pszName, pType, pScope) {}               \
    Class::~Class() = default;
