// The COM connector generator: a package of type "COMConnector" becomes the sources of an
// in-process COM server, written by four file generators in turn on the same package: the IDL
// (which makes and stores the GUIDs the others read), the C++ header, the C++ source, and the
// registrar script, resource script and module definition. The six files are put in place
// together, or none of them.
#pragma once

#include "program/gen/base/jngnr.h"

#include "actiondiagram/variable/ryvarclass.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class JnGenFld;
class JnObj;
class RyComponent;
class RyInterface;
class RyIntMethod;
class RyPackage;
class RyVariable;

// What the connector's file generators share: the package's language, the writer's comment
// forms, the opening of a file, and the parameter list of a method in its three forms.
class RyComConnFileGnr : public JnGnr {
public:
    enum class ParmForm { IDL, Source, Header };

    explicit RyComConnFileGnr(JnObj* pPackage);
    ~RyComConnFileGnr() override;

    int GenerateBody() override { return 1; }
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;

    const char* pszLanguage() const { return m_szLanguage; }
    // The server variant: the language is exactly "WinNTC".
    int fIsServer() const;

protected:
    // The package's file name with the extension in the source folder of the language's
    // implementation, with the header comment when asked; 0 when it cannot be opened.
    int fOpenFile(const char* pszExt, int fHeader);
    // The name the open file was given, without folder and extension: the name by which the
    // connector's files name each other.
    const std::string& rkGetFileName() const { return m_strFileName; }
    // The package wrapper of the generation's package, made anew; null when none stands for it.
    RyPackage* pkMakePackage();
    // The implementing function of a method, and a function's implementation-name object.
    static JnObj* pobjImplementing(RyIntMethod* pMethod);
    static JnObj* pobjImplName(JnObj* pFunction);
    // A component the connector can hold: one with an interface.
    static int fHasInterfaces(RyComponent* pComponent);

    // The parameters of the function's Input variables, then of its Output and Returns ones.
    void WriteParmList(ParmForm eForm, JnObj* pFunction);
    void WriteFieldParms(ParmForm eForm, JnObj* pField, const RyString& strVar, RyVarClass eClass,
                         const RyString& strStruct);
    void WriteParm(ParmForm eForm, RyVarClass eClass, const RyString& strType, const RyString& strName);

    char m_szLanguage[256] = {};
    uint8_t m_fFirstParm = 0;
    int32_t m_iParmCol = 0;

private:
    std::string m_strFileName;
};

class RyGenerateIDLFile : public RyComConnFileGnr {
public:
    explicit RyGenerateIDLFile(JnObj* pPackage) : RyComConnFileGnr(pPackage) {}
    ~RyGenerateIDLFile() override;
    int Generate() override;

private:
    // The object's stored UUID, made and stored when empty; 0 with a message when the stored
    // text is no GUID.
    template <class T> int fUUID(T* pObj, RyString& strGuid);
    void WriteCoclass(RyComponent* pComponent);
    void WriteInterface(RyInterface* pInterface);

    int32_t m_iNextDispId = 0;
    RyPackage* m_pPackage = nullptr;
    RyComponent* m_pComponent = nullptr;
    RyInterface* m_pInterface = nullptr;
    RyIntMethod* m_pMethod = nullptr;
    JnObj* m_pFunction = nullptr;
};

class RyGenerateHFile : public RyComConnFileGnr {
public:
    explicit RyGenerateHFile(JnObj* pPackage) : RyComConnFileGnr(pPackage) {}
    ~RyGenerateHFile() override;
    int Generate() override;

private:
    void WriteComponentClass(RyComponent* pComponent, const RyString& strPU);
    void WriteLocalBlock();
    void WriteVariableClass(RyVariable* pVariable);
    void WriteMember(JnObj* pField);
    // The constructor of a variable class or a structure over its fields.
    void WriteConstructor(const RyString& strHead, const JnContainer<JnObj>& fields);
    // The value text of a fixed-decimal field, reported and "E*???" when it cannot hold it.
    RyString sFixedDecValue(JnGenFld& field, const char* pszReal);

    int32_t m_iCol = 0;
    int32_t m_iLoopCount = 0;
    RyPackage* m_pPackage = nullptr;
    RyComponent* m_pComponent = nullptr;
    RyInterface* m_pInterface = nullptr;
    RyIntMethod* m_pMethod = nullptr;
    JnObj* m_pFunction = nullptr;
    JnObj* m_pImplName = nullptr;
    // The local function blocks written, by implementation name: each once in the file.
    std::set<std::string> m_blocks;
};

class RyGenerateCPPFile : public RyComConnFileGnr {
public:
    explicit RyGenerateCPPFile(JnObj* pPackage) : RyComConnFileGnr(pPackage) {}
    ~RyGenerateCPPFile() override;
    int Generate() override;

private:
    void WriteComponent(RyComponent* pComponent, const RyString& strC);
    void WriteMethod(const RyString& strC, const RyString& strM);
    void MarshalVariables(int fOutput);
    void MarshalInputField(JnObj* pField, const RyString& strParmVar, const RyString& strMemberVar,
                           const RyString& strParmStruct, const RyString& strMemberPath);
    void MarshalOutputField(JnObj* pField, const RyString& strParmVar, const RyString& strMemberVar,
                            const RyString& strParmStruct, const RyString& strMemberPath);
    void MarshalField(int fOutput, JnObj* pField, const RyString& strParmVar, const RyString& strMemberVar,
                      const RyString& strParmStruct, const RyString& strMemberPath);

    RyPackage* m_pPackage = nullptr;
    RyComponent* m_pComponent = nullptr;
    RyInterface* m_pInterface = nullptr;
    RyIntMethod* m_pMethod = nullptr;
    JnObj* m_pFunction = nullptr;
    JnObj* m_pImplName = nullptr;
};

class RyGenerateResourceFiles : public RyComConnFileGnr {
public:
    explicit RyGenerateResourceFiles(JnObj* pPackage) : RyComConnFileGnr(pPackage) {}
    ~RyGenerateResourceFiles() override;
    int Generate() override;

private:
    RyPackage* m_pPackage = nullptr;
    RyComponent* m_pComponent = nullptr;
};

class RyCOMConnectorGenerator {
public:
    explicit RyCOMConnectorGenerator(JnObj* pPackage);
    RyCOMConnectorGenerator(const RyCOMConnectorGenerator&) = delete;
    RyCOMConnectorGenerator& operator=(const RyCOMConnectorGenerator&) = delete;
    virtual ~RyCOMConnectorGenerator();
    // The four generators in turn; 0 as soon as one fails, and then no file is put in place.
    int fGenerate();
    int iGetErrorCount() const;

private:
    RyGenerateIDLFile gnrIDL;
    RyGenerateHFile gnrHeader;
    RyGenerateCPPFile gnrSource;
    RyGenerateResourceFiles gnrResources;
};

// The driver's road for a COM connector package.
int fGenerateComConnector(JnObj* pPackage);
