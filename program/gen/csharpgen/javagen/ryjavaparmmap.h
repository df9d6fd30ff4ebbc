// The Java parameter mapping of a call: the same texts as the C# mapping, through the Java
// generator and its function objects.
#pragma once

#include "program/gen/csharpgen/rycsharpparmmap.h"

class RyGenJavaFnc;
class RyJavaGenerator;

class RyJavaParmMapManager : public RyCSharpParmMapManager {
public:
    RyJavaParmMapManager(RyJavaGenerator* pGen, RyGenJavaFnc* pCalled, JnADFunctionCall* pCall, int iCol);
};
