// The tree of a variable's fields that the variable palette, the call dialog and the automatic
// mapping of call bindings show or walk: the variable's fields, each with its included fields
// below it, and a token naming each entry's field through the variable.
#pragma once

#include "actiondiagram/parse/jnadtoken.h"

#include <memory>
#include <vector>

class RyVariable;

struct RyVarFieldEntry {
    std::unique_ptr<JnADToken> pToken;
    std::vector<RyVarFieldEntry> children;
};

// The entries of the variable's fields in field order, each token a copy of the variable's
// token (kind 201 with its key) naming the entry's field; an included field that is already
// on the path above it is left out, so the tree is finite.
std::vector<RyVarFieldEntry> RyBuildVariableFieldTree(RyVariable* pVariable, JnADToken* pVariableToken);
