// The Java generator's view of fields and functions: the C# objects' rules under the Java
// options, a function without service wrapper, "JDBC" as the language of a called Database
// function, and the call block that runs the called function's run and post-run steps.
#pragma once

#include "program/gen/csharpgen/rygencsharpobj.h"

class RyJavaGenerator;

class RyGenJavaFld : public RyGenCSharpFld {
public:
    RyGenJavaFld(JnObj* pField, RyJavaGenerator* pGen);
};

class RyGenJavaFnc : public RyGenCSharpFnc {
public:
    RyGenJavaFnc(JnObj* pFunction, RyJavaGenerator* pGen);

    // The statements that run this (called) function at the column: the database manager's
    // stored procedure for a Database function, else the call manager's runnable with its
    // run and post-run steps, ending with "}" and its line end. 1; 0 without a call.
    int GenCall(int iCol, JnADBlock* pCall, JnObj* pCalled) override;
};
