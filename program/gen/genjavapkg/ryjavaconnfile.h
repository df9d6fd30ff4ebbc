// The Java connector of a package of type "EJBConnector": per component its parameter classes,
// remote interface, bean, EJB deployment descriptor and, when asked, JSP pages and the web
// application descriptor, each written from ".ctl" templates in the program folder's
// "LIB/templates/java" whose placeholders the generators fill.
#pragma once

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "repository/cmpmgr/rycompmgr.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class JnGenFld;
class JnObj;
class RyComponent;
class RyInterface;
class RyIntMethod;
class RyPackage;
class RyVariable;

// The wrappers of a collection, each made once by one walk; deleted when it goes.
template <class T> struct RyWrapperList {
    RyWrapperList() = default;
    RyWrapperList(const RyWrapperList&) = delete;
    RyWrapperList& operator=(const RyWrapperList&) = delete;
    ~RyWrapperList() { items.FlushData(); }
    JnContainer<T> items;
};

// The base of the connector's file generators: one component, the connector's names, the
// templates and their placeholders.
class RyJavaConnectorFileGnr : public JnGnr {
public:
    // What the text of a file is, which decides how a value is written into it.
    enum class TextKind { Java, Xml, Jsp };

    explicit RyJavaConnectorFileGnr(JnObj* pComponent);
    ~RyJavaConnectorFileGnr() override;

    // The file's base name.
    char* pszGetFileName() override;
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    void WriteTitleLine() override;
    // In a Java file no text holds a Unicode escape: Java reads one even in a comment (the
    // header's narrative), where a line end would turn the rest of the line into code.
    void FilterText(RyString& text) override;
    // One ".java" file: header, make comment, body.
    int Generate() override;

    virtual int fGenBody() { return 1; }
    virtual void SubstitutePlaceholders();

    int fLoadTemplate(const RyString& strName);
    // Every occurrence of the placeholder in the template text; a value is not scanned again.
    // While the placeholders of a template are substituted, the replacements are gathered
    // and made in one pass, so that no value is read by a later placeholder either.
    void ReplaceAll(const RyString& strPlaceholder, const RyString& strValue);
    // Loads, fills and writes one template, each line at the indentation; 0 when it cannot
    // be read.
    int fGenTemplate(const RyString& strName);
    // The template once per implemented method of the component; 0 when none is.
    int fGenForEachMethod(const RyString& strName);
    // The step once per implemented method of the component, each the current one in turn;
    // 0 when none is or a step fails (the later ones are not taken).
    int fForEachMethod(const std::function<int()>& step);
    int fOpenOutput(const RyString& strExt);
    char* pszMakeOutputPath(char* pszPath, const char* pszExt);
    void GenMakeHeader(const char* pszType = "EJB_CONNECTOR");
    RyString& pszGetMethodBaseName(RyString& rName);

    const RyString& rkGetImplementationName() const { return m_strImplName; }
    const RyString& rkGetTemplateText() const { return m_strTemplate; }
    void SetTemplateText(const RyString& str) { m_strTemplate = str; }
    const RyString& rkGetTemplateFolder() const { return m_strTemplateFolder; }

    // Names of the connector.
    RyString sPackageName();
    RyString sComponentName();
    RyString sMethodName();
    // The package's name in its descriptors' file names.
    RyString sDescriptorPackageName();

    // A value as the text of the file takes it: a narrative, a text inside a literal, or a
    // name (which needs nothing).
    RyString sNarrative(const RyString& str) const;
    RyString sLiteral(const RyString& str) const;
    RyString sXmlText(const RyString& str) const;
    // Ends the line being written, if one is.
    void EndOpenLine();

protected:
    // The walk over the component's methods: the current interface, method and function.
    void SetCurrent(RyInterface* pInterface, RyIntMethod* pMethod);
    void ClearCurrent();
    // The component's package folder below "Src" ("Sales/Orders").
    std::string sPackageFolder();
    // A component's wrapper of the same manager, made anew; null when none.
    static RyComponent* pkMakeComponent(JnObj* pComponent);

    RyString m_strEJBVersion;
    RyString m_strImplName;
    RyString m_strTemplateFolder;
    RyString m_strTemplate;
    RyString m_strJNDIPath;
    RyString m_strInterfaceType;
    int m_iIndent = 0;
    int m_fUseObjectNames = 1;
    RyComponentManagerClient m_client;
    RyPackage* m_pPackage = nullptr;
    RyComponent* m_pComponent = nullptr;
    RyInterface* m_pInterface = nullptr;
    RyIntMethod* m_pMethod = nullptr;
    JnObj* m_pFunction = nullptr;
    TextKind m_eText = TextKind::Java;
    RyString m_strBeanType;

private:
    // Each placeholder once, the first value given to it; made by one scan of the text.
    void ApplyReplacements();

    std::string m_strFileName;
    int m_fGather = 0;
    std::vector<std::pair<std::string, std::string>> m_replacements;
};

// What the two per-method generators share: the walk over methods, the function's parameter
// variables and their fields.
class RyTarnFieldLevelGnr : public RyJavaConnectorFileGnr {
public:
    explicit RyTarnFieldLevelGnr(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent) {}
    ~RyTarnFieldLevelGnr() override;

    // Every implemented method through fGenMethodFiles; the last one's result, 0 for none.
    int Generate() override;
    void SubstitutePlaceholders() override;
    virtual int fGenMethodFiles() { return 1; }

    void SetFieldInfo(JnGenFld* pField);
    void CollectVariables(int eVarClass, JnContainer<RyVariable>* pOut);
    void CollectFields(int eVarClass, RyVariable* pVariable, JnContainer<JnObj>* pOut);
    int fGenEachField(JnContainer<JnObj>& fields, const RyString& strArrayTemplate, const RyString& strTemplate);
    int fGenEachVariable(JnContainer<RyVariable>& variables, const RyString& strMultiTemplate,
                         const RyString& strTemplate);

protected:
    // The function's variable store while a method's files are written.
    void OpenStore();
    void CloseStore();

    RyString m_strParmType;
    RyString m_strVariableName;
    RyString m_strFieldName;
    RyString m_strSavedVariableName;
    RyString m_strFieldType;
    int m_iVarOccurs = 0;
    int m_iFieldOccurs = 0;

private:
    class Store;
    Store* m_pStore = nullptr;
};

class RyTarnParmClassGnr : public RyTarnFieldLevelGnr {
public:
    explicit RyTarnParmClassGnr(JnObj* pComponent) : RyTarnFieldLevelGnr(pComponent) {}
    ~RyTarnParmClassGnr() override;
    int fGenMethodFiles() override;
    int fGenParmClassFile(int eVarClass);
    int fGenVariables(int eVarClass);
    int fGenField(JnObj* pField);
    int fGenConstructor(JnContainer<JnObj>& fields);
    int fGenAccessors(JnContainer<JnObj>& fields);
};

class RyRemoteInterfaceGnr : public RyJavaConnectorFileGnr {
public:
    explicit RyRemoteInterfaceGnr(JnObj* pComponent);
    ~RyRemoteInterfaceGnr() override;
    int fGenBody() override;
};

// The bean: each method makes the implementing function's class, hands it the inputs of
// In_<method> by the names its generated code gives them (the Java family's JnGenParmNames),
// runs it and fills Out_<method> from its outputs and dual fields.
class RyEJBBeanClassGnr : public RyTarnFieldLevelGnr {
public:
    explicit RyEJBBeanClassGnr(JnObj* pComponent);
    ~RyEJBBeanClassGnr() override;
    // One file for the component, not one per method.
    int Generate() override { return RyJavaConnectorFileGnr::Generate(); }
    int fGenBody() override;
    void SubstitutePlaceholders() override;

private:
    // Each implemented method with the copies of its values.
    int fGenMethods();
    // The template per plain field of the class's variables (structures, arrays and
    // variables of several occurrences are not passed).
    int fGenCopies(int eVarClass, JnGenParmNames& names, const RyString& strTemplate);

    RyString m_strRunTimeVariable;
    RyString m_strRunTimeField;
    RyString m_strRunTimeGroup;
    RyString m_strParmPath;
};

// The descriptors list every component of the package.
class RyEJBDeploymentDescriptorGnr : public RyJavaConnectorFileGnr {
public:
    explicit RyEJBDeploymentDescriptorGnr(JnObj* pComponent);
    ~RyEJBDeploymentDescriptorGnr() override;
    int Generate() override;
    int fGenBody() override;
    void SubstitutePlaceholders() override;
    int fGenComponents(const RyString& strTemplate);

private:
    RyString m_strSvrPropPath;
    RyString m_strPooling;
    RyString m_strPoolIncrement;
    RyString m_strLogFileName;
    RyString m_strLogFileLevel;
    RyString m_strDescriptorBeanType;
};

class RyWarDeploymentDescriptorGnr : public RyJavaConnectorFileGnr {
public:
    explicit RyWarDeploymentDescriptorGnr(JnObj* pComponent);
    ~RyWarDeploymentDescriptorGnr() override;
    int Generate() override;
    int fGenBody() override;
    int fGenComponents(const RyString& strTemplate);
    // The template per implemented method of every component of the package.
    int fGenMethods(const RyString& strTemplate);

private:
    // The template's name of the chosen version.
    RyString sVersioned(const char* pszStem) const;
};

class RyTarnJSPTemplateGnr : public RyTarnFieldLevelGnr {
public:
    explicit RyTarnJSPTemplateGnr(JnObj* pComponent);
    ~RyTarnJSPTemplateGnr() override;
    int fGenMethodFiles() override;
    int fGenParms(const RyString& strT0, const RyString& strT1, const RyString& strT2, const RyString& strT3,
                  int eVarClass);
    int fGenVariableFields(RyVariable* pVariable, const RyString& strA, const RyString& strB, const RyString& strC,
                           int eVarClass);
    int fGenField(JnObj* pField, const RyString& strA, const RyString& strB, const RyString& strC, int eVarClass);
};

// Opens an XML or JSP file of the connector in the "Src" folder.
int fOpenConnectorSrcFile(RyJavaConnectorFileGnr& gnr, const char* pszExt);
