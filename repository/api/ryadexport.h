// The full export of action diagrams: the functions a mode selects and the loop that writes
// each one's diagram as a text into a folder, shared by the flat API and the workbench's
// command, which each give their own writer and progress.
#pragma once

#include <functional>
#include <string>
#include <vector>

class JnObj;

// The stored functions of the model in the type's order: all of them for mode 0, the new
// and changed ones for a positive mode, none for a negative one.
std::vector<JnObj*> RySelectADExportFunctions(int iMode);
// Whether the folder holds a file named "*.txt", in any case (the export's ".TXT" among them).
bool RyFolderHoldsTextFiles(const std::string& strFolder);
// Whether a file can be made in the folder; errno tells why not.
bool RyFolderWritable(const std::string& strFolder);

struct RyADExportResult {
    int iWritten = 0;
    int iFailed = 0;
    bool fCancelled = false;
};

// Writes the functions one by one: fnStep is told of function i (from 1) of n before it is
// written and answers false to stop there; fnWrite writes one function's text whole or not
// at all and answers 1 when written, 0 when it failed (and said why), -1 when the function
// has nothing to write.
RyADExportResult RyExportActionDiagrams(const std::vector<JnObj*>& functions, const std::function<int(JnObj*)>& fnWrite,
                                        const std::function<bool(JnObj*, int, int)>& fnStep);
