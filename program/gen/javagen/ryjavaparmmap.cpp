// The Java parameter mapping of a call.
#include "program/gen/javagen/ryjavaparmmap.h"

#include "program/gen/javagen/rygenjavaobj.h"
#include "program/gen/javagen/ryjavagenerator.h"

RyJavaParmMapManager::RyJavaParmMapManager(RyJavaGenerator* pGen, RyGenJavaFnc* pCalled, JnADFunctionCall* pCall,
                                           int iCol)
    : RyCSharpParmMapManager(pGen, pCalled, pCall, iCol)
{
}
