// A local model with the application's component manager, and helpers to look at what the
// wrappers stored: the visible own triples of a verb and their targets' names.
#pragma once

#include "repository/cmpmgr/rycompmgr.h"
#include "testsupport/model_fixture.h"

#include <string>
#include <vector>

class CmpMgrTest : public QueryModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The names of the targets of the object's visible own triples of the verb.
    static std::vector<std::string> Targets(JnObj* pObj, JnVerb* pVerb);
    // A package of the kind ("COMWrapper" ...), unscoped.
    JnObj* Package(const char* pszName, const char* pszKind = "COMWrapper");

    RyComponentManager* m_pManager = nullptr;
};
