// The Java parameter mapping of a call.
#include "program/gen/csharpgen/javagen/ryjavaparmmap.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

RyJavaParmMapManager::RyJavaParmMapManager(RyJavaGenerator* pGen, RyGenJavaFnc* pCalled, JnADFunctionCall* pCall,
                                           int iCol)
    : RyCSharpParmMapManager(pGen, pCalled, pCall, iCol)
{
}
