// The starts of a host model extract import: the menu's three migrations, which ask for
// the file, and the command-line batch, which names it.
#pragma once

#include "platform/ryutil/rystring.h"

// Kinds of import; they choose only the file dialog's filter.
constexpr int kImportDataMigration = 4;
constexpr int kImportAppIntegrator = 5;
constexpr int kImportFunctionMigration = 6;

// Asks for the file of the kind; the chosen path (empty when none). The name is also
// written to the out-parameter.
const char* pszChooseExtractFile(RyString& strName, int iKind);

// Runs the import of the named file, or of one asked for (and confirmed) when the name is
// empty; the results are shown only for a file asked for. The run's end: 0 cancelled,
// 1 with errors or a failed save, 2 without errors; -1 when nothing ran. The objects made
// and the errors counted go to the out-parameters given.
int ImportModelExtract(int iKind, const char* pszFileName, int* piObjects = nullptr, int* piErrors = nullptr);

// The batch import of the command line: its model and its import file.
class JnImportArgs {
public:
    JnImportArgs(const char* pszModel, const char* pszFile);
    // Disables the main window and imports the file. The batch's exit code: 0 after a run
    // without errors, 4 after errors, a cancel or a failed save.
    int iRun();
    // The objects the run made, and its errors: at least 1 when the run did not succeed.
    int iGetObjects() const { return m_iObjects; }
    int iGetErrors() const { return m_iErrors; }
    const RyString& GetModel() const { return m_strModel; }
    const RyString& GetFile() const { return m_strFile; }

private:
    RyString m_strModel;
    RyString m_strFile;
    int m_iObjects = 0;
    int m_iErrors = 0;
};
