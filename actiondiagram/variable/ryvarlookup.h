// How a function's variables follow from the model: the keys its triples, its panel,
// report and page and the functions its diagram calls imply, the fields and views of each
// variable, and the variable triples made sure of in the local model.
#pragma once

#include "actiondiagram/variable/ryvarkey.h"

#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <vector>

class JnObj;
class JnVerb;
class JnADBlock;
class JnADToken;
class RyVariableStore;

// A collected key and the occurrence count the model gives its variable.
struct RyCollectedKey {
    std::unique_ptr<RyVariableKey> pKey;
    int iOccurs;
};
using RyKeyList = std::vector<RyCollectedKey>;

// Sets the three outputs to null, then, when the look-up completes, to the function's
// panel, report and page, and appends the keys the model implies. 1 when it completed.
int LookUpFunctionVariables(JnObj* pFunction, RyVariableStore* pStore, RyKeyList& keys, JnObj** ppPanel,
                            JnObj** ppReport, JnObj** ppPage);
// The parameter keys of a call of pCalled: its Output and Returns for a Call statement,
// its Input for a call token of an instruction. 1 when it completed.
int LookUpCallParameters(JnObj* pFunction, RyVariableStore* pStore, JnADBlock* pCall, JnADToken* pToken, JnObj* pCalled,
                         RyKeyList& keys);
// The fields, views and occurrence count of the variable of the key in its owner. 1.
int PopulateVariable(JnObj* pOwner, RyVariableKey* pKey, JnContainer<JnObj>& fields, JnContainer<JnObj>& views,
                     int* piOccurs);
// Whether the field is one of the Environment variable's: stored, unscoped, named "*...".
int fRyIsEnvironmentField(JnObj* pField);

// The unscoped Variable object of the name in any model, made in the local model when none
// exists.
JnObj* pobjRyHasOrCreateVariable(const char* const pszName);
int fHasVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb, JnObj* pQualifier,
                       JnObj* pOccurs);
// Creates owner -verb-> variable with its qualifier and occurrence triples when the owner
// has none and may be edited.
int fHasOrCreateVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb,
                               JnObj* pQualifier, JnObj* pOccurs);
