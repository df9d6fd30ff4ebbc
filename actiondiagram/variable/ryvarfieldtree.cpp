// The field tree of a variable.
#include "actiondiagram/variable/ryvarfieldtree.h"

#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "platform/ryutil/jncontainer.h"

#include <algorithm>

namespace {
// Fills out depth first. The path holds just the ancestors of the entry being built, so a field
// included by two siblings appears under both. If A includes B and B includes A, the result is A
// with child B, and the inner A is skipped.
void AddEntries(JnADToken* pVariableToken, const JnContainer<JnObj>& fields, std::vector<JnObj*>& path,
                std::vector<RyVarFieldEntry>& out)
{
    for (JnObj* pField : fields) {
        if (std::find(path.begin(), path.end(), pField) != path.end()) continue;
        RyVarFieldEntry entry;
        entry.pToken = std::make_unique<JnADToken>();
        entry.pToken->Copy(pVariableToken);
        entry.pToken->SetObject(pField);
        JnContainer<JnObj> included;
        ADIncludedFields(pField, included);
        path.push_back(pField);
        AddEntries(pVariableToken, included, path, entry.children);
        // Must balance the push above, or later siblings would be taken for descendants of this
        // field and dropped.
        path.pop_back();
        out.push_back(std::move(entry));
    }
}
} // namespace

// Starts with an empty path, so no top-level field is skipped unless it is already on it. A null
// variable or token gives an empty tree.
std::vector<RyVarFieldEntry> RyBuildVariableFieldTree(RyVariable* pVariable, JnADToken* pVariableToken)
{
    std::vector<RyVarFieldEntry> out;
    if (!pVariable || !pVariableToken) return out;
    std::vector<JnObj*> path;
    AddEntries(pVariableToken, pVariable->rFields(), path, out);
    return out;
}
