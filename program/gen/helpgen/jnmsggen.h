// The message file and value file generators: the model's messages as one AS/400 message
// file source (a CRTMSGF command and one ADDMSGD per message), and its values as one value
// file source (field, id, name and literal of each value).
#pragma once

#include "program/gen/base/jngnr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnGenMsg;
class JnImplObj;
class JnObj;

class JnMSGGenerator : public JnGnr {
public:
    JnMSGGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects);
    ~JnMSGGenerator() override;

    // One file for the messages; 0 without implementation object or extension, when the
    // output cannot be opened, or when the body stopped (the old file then stays as it was).
    int Generate() override;
    int GenerateBody() override = 0;

    // Moves the cursor to the conversion character of a printf conversion (see the .cpp).
    virtual void SkipConversion(const char** ppCursor);
    virtual void GetMsgFileImplName(RyString& rName) = 0;
    virtual void GetMsgFileDescription(RyString& rDesc) = 0;

    JnImplObj* pkGetImplObj() const { return m_pImplObj; }

protected:
    JnContainer<JnObj> m_objects;
    JnImplObj* m_pImplObj = nullptr;
};

class Jn400MSGGenerator : public JnMSGGenerator {
public:
    Jn400MSGGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects);
    ~Jn400MSGGenerator() override;

    char* pszGetFileName() override;
    const char* pszGetImplKey() override;
    int GenerateBody() override;
    void GetMsgFileImplName(RyString& rName) override;
    void GetMsgFileDescription(RyString& rDesc) override;
    virtual void WriteCreateMsgFile();

    // The text with its parameters as "&1", "&2" ... in order, an apostrophe doubled and line
    // ends as blanks, into rOut; the number of parameters found.
    int iConvertText(const char* pszText, RyString& rOut);
    // The parameter format of one field, "(*CHAR 10) " and the like.
    void WriteParmFormat(JnObj* pField);

private:
    void WriteMessage(JnGenMsg& msg, const RyString& strText);
    // Writes at most iMax characters of the text (a double-byte character is never split);
    // a cut is reported with the message's name.
    void WriteLimited(const RyString& str, int iMax, const RyString& strName);
    int iFieldLength(JnObj* pField, int cType);

    char m_szFileName[kNameBufLen] = {};
};

class JnValueGenerator : public JnGnr {
public:
    JnValueGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects);
    ~JnValueGenerator() override;

    int Generate() override;
    int GenerateBody() override { return 0; }
    virtual const char* pszGetValueFileImplName() { return ""; }

protected:
    JnContainer<JnObj>* m_pObjects;
    JnImplObj* m_pImplObj = nullptr;
};

class Jn400ValueGenerator : public JnValueGenerator {
public:
    Jn400ValueGenerator(JnObj* pObj, JnContainer<JnObj>* pObjects);
    ~Jn400ValueGenerator() override;

    char* pszGetFileName() override;
    const char* pszGetImplKey() override;
    int GenerateBody() override;
    const char* pszGetValueFileImplName() override;

private:
    char m_szFileName[kNameBufLen] = {};
    RyString m_strImplName;
};
