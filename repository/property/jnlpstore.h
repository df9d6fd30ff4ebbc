// The large-property store: the base of the local model that indexes the large properties
// of a model file and writes them all back, and owns the temporary property file that
// every change of a property's data is appended to.
#pragma once

#include "repository/lclmdl/jnbasicmdl.h"
#include "repository/property/jnloadprop.h"

#include "platform/ryutil/jnosfile.h"

class JnObj;
class JnMDLFile;
class JnLargeProperty;

class JnLargePropertyStore : public JnBasicMDL {
public:
    JnLargePropertyStore() = default;
    JnLargePropertyStore(const JnLargePropertyStore&) = delete;
    JnLargePropertyStore& operator=(const JnLargePropertyStore&) = delete;
    ~JnLargePropertyStore() override;

    // Reads the headers of the file's large-property zone and hangs a property off each
    // owner found in the model; the data stays in the file.
    int BuildLPIndex(JnMDLFile* pFile);
    // Writes the large-property zone: every kept property of every object.
    int SaveProperties(JnMDLFile* pFile);
    // The object that owns a header's property, or null.
    JnObj* FindObjFromLoadProp(const LoadProp& header);
    // That object's property of the header's type, or null.
    JnLargeProperty* pkFindLargeProperty(const LoadProp& header, int fSkipDeleted);
    // The temporary property file's path.
    const char* LPTmpFile() const { return m_tmpFile.pszGetName(); }

private:
    JnOSTemporyFile m_tmpFile;
};
