// The generation views cached on query objects: each record is both the cached data and the
// generation object of its query object, built in the query object's own store.
#pragma once

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/rygencom.h"
#include "repository/query/ryqrydata.h"

class RyQryDataRyGenFld : public RyQryData, public JnGenFld {
public:
    // A fresh record is private: it reports the field's errors.
    RyQryDataRyGenFld(JnQryObj* pQry, int fNew, RyQryData* pNext);
    int fIsPrivate() const { return fReportErrors(); }
};

class RyQryDataRyGenCom : public RyQryData, public RyGenCom {
public:
    RyQryDataRyGenCom(JnQryObj* pQry, RyQryData* pNext) : RyQryData(kGenCom, pNext), RyGenCom(pQry, 1) {}
};

class RyQryDataRyGenInt : public RyQryData, public RyGenInt {
public:
    RyQryDataRyGenInt(JnQryObj* pQry, RyQryData* pNext) : RyQryData(kGenInt, pNext), RyGenInt(pQry, 1) {}
};
