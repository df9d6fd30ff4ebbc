// The COM wrapper generator: a package imported from a type library (type "COMWrapper")
// becomes a C++ header and source in the package's namespace, one wrapper class per component
// and per interface, each at once a smart pointer on the COM interface and a run-time field.
// The generator made by the driver writes nothing itself: its two sub-generators on the same
// package write the header and the source, every line under one of eight section keys, and
// each file is re-sorted by key at its end. The two files are put in place together, or none.
#pragma once

#include "program/gen/base/jngnr.h"

#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class JnObj;
class RyCOMStructureElem;
class RyGenWrapParm;
class RyPackage;
class RyWrapMethod;
class RyWrapProperty;
class RyWrapTarget;

class RyCOMWrapperGenerator : public JnGnr {
public:
    // The section keys of the two files, in the order their text stands.
    enum : int32_t {
        kKeyHeader = 0x1000000,
        kKeyGuard = 0x2000000,
        kKeyIncludes = 0x3000000,
        kKeyNamespace = 0x4000000,
        kKeyClassLines = 0x5000000,
        kKeyTypedefs = 0x6000000,
        kKeyBodies = 0x7000000,
        kKeyEnd = 0x8000000,
    };

    explicit RyCOMWrapperGenerator(JnObj* pPackage);
    ~RyCOMWrapperGenerator() override;

    int GenerateBody() override { return fWriteWrapperFiles(); }
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    int Generate() override { return fGenerate(); }

    // 1 when both files were written or the package's raw-interfaces file was wrapped earlier in
    // the operation; 0 when the package is no wrapper package or a file could not be written.
    int fGenerate();
    // The whole text of both files into the open sub-generators.
    int fWriteWrapperFiles();
    int fOpenWrapperFiles();
    // On a sub-generator: its file of the extension in the implementation's source folder.
    int fOpenWrapperFile(const char* pszExt, const char* pszImplKey, int fAppend);
    void WriteEndOfFile();
    int fCloseWrapperFiles();

    // The loop counter of the structure copies: raised before each loop written.
    int32_t lNextLoop() { return ++m_lLoopCount; }
    int32_t lGetLoopCount() const { return m_lLoopCount; }
    RyCOMWrapperGenerator* pkGetHeaderGnr() const { return m_pHeaderGnr.get(); }
    RyCOMWrapperGenerator* pkGetSourceGnr() const { return m_pSourceGnr.get(); }

    // The interface methods and the property accessors of a class (0 for a target without
    // interface): declarations into the header, bodies into the source.
    int fWriteMethods(RyWrapTarget& target);
    void WriteMethodDeclaration(RyWrapMethod& method);
    int WriteMethodBody(RyWrapMethod& method);
    void WriteMethodPrologue(RyWrapMethod& method);
    void WriteMethodEpilogue(RyWrapMethod& method);
    int fWritePropertyAccess(RyWrapTarget& target);
    void WritePropertyDeclarations(RyWrapProperty& property);
    void WritePropertyBodies(RyWrapProperty& property);
    int WriteGetAccessor(RyWrapProperty& property);
    int WritePutAccessor(RyWrapProperty& property);
    int WritePutRefAccessor(RyWrapProperty& property);
    void WritePropertyPrologue(RyGenWrapParm& parm, int fCopyIn);
    void WritePropertyEpilogue(RyGenWrapParm& parm);

    // The copies of a structure or array value between the caller's record of run-time fields
    // and the native record of the COM side (into the source): the native variable "tag_pl" N
    // and, with the flag, the copy-in block; the copy-back block; the local structure that
    // mirrors the model structure.
    void WriteStructDeclaration(JnObj* pField, RyGenWrapParm& parm, int fCopyIn, JnObj* pNameSource);
    void WriteStructCopyIn(JnObj* pField, RyGenWrapParm& parm);
    void WriteStructCopyBack(JnObj* pField, RyGenWrapParm& parm, int fCopyBack, JnObj* pNameSource);
    void WriteStructDefinition(int iIndent, JnObj* pField, int fImplNames);
    // The element walks, into the native record or (fBack) back from it: COM-side path,
    // wrapper-side path, indent, field.
    void CopyElements(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField,
                      RyGenWrapParm& parm);
    void CopyArray(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField,
                   RyGenWrapParm& parm);
    void CopyLeaf(int fBack, const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField);
    void CopyInUniformArray(const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField,
                            RyGenWrapParm& parm);
    void CopyBackUniformArray(const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField,
                              RyGenWrapParm& parm);

    // The line "E* " and the message that a field references nothing, in the source and the
    // log; an error counted when the log says so.
    void ReportNoReferencedObject(const char* pszField);

private:
    void WriteStructDefinitionOf(int iIndent, JnObj* pField, int fImplNames, std::vector<std::string>& defined);
    void CopyInLeaf(const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField);
    void CopyBackLeaf(const std::string& strCOM, const std::string& strWrap, int iIndent, JnObj* pField);
    // A leaf's value through its conversion variable, from one side to the other: into the
    // native record (copy-in), whose referenced member is reached through its pointer, or back
    // into the caller's field.
    void CopyLeafValue(const std::string& strFrom, const std::string& strTo, int fIntoRecord, int iIndent,
                       JnObj* pField, RyCOMStructureElem& elem);
    // Both sub-generators under the key.
    void SetKey(int32_t lKey);
    void WriteImports(RyPackage* pPackage);
    void WriteClass(RyWrapTarget& target, RyPackage* pPackage);

    std::unique_ptr<RyCOMWrapperGenerator> m_pHeaderGnr;
    std::unique_ptr<RyCOMWrapperGenerator> m_pSourceGnr;
    int32_t m_lLoopCount = 0;
    JnObj* m_pPackageObj = nullptr;
    char m_szLanguage[256] = {};
    // Interface original name to the first component implementing it.
    std::map<std::string, std::string> m_implementers;
    int m_fImplementersIndexed = 0;
};

// The raw-interfaces file names of the packages wrapped since the last reset: one set for the
// process, which the list's operation empties at its start and its end.
void ResetCOMWrapperNames();
void AddCOMWrapperName(const RyString& strName);
int fIsCOMWrapperName(const RyString& strName);

// The driver's road for a COM wrapper package.
int fGenerateComWrapper(JnObj* pPackage);
