// Generated-name symbols: every name a database generator writes, made once with the kind of
// place it is used in, the generation object it names and the symbol that qualifies it, and
// checked once against the SQL or DDS naming rules.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class JnGenObj;
class JnObj;

class JnGenSym {
public:
    static constexpr int kNameLen = 256;

    JnGenSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName);
    JnGenSym(const JnGenSym&) = delete;
    JnGenSym& operator=(const JnGenSym&) = delete;
    virtual ~JnGenSym() = default;
    // The flavour's check of the name; reports what it finds.
    virtual int fCheckName() = 0;
    // The kind's description for messages; "" for a kind without one.
    virtual const char* pszGetKindText() = 0;

    const char* pszGetName() const { return m_szName; }
    int fIsValid() const { return m_fValid; }
    int iGetKind() const { return m_iKind; }
    JnGenObj* pkGetGenObj() const { return m_pGenObj; }
    JnGenSym* pkGetQualifier() const { return m_pQualifier; }
    JnObj* pobjGetReal() const;

    // The composite name of the object (with its type prefix and the qualifier's text before
    // it when qualified); the length it will have.
    int iGetQualifiedLength(int fQualified);
    char* pszGetQualifiedText(char* pszBuf, int fQualified);
    std::string QualifiedText(int fQualified = 1);
    // The composite name as a DDS text literal: in apostrophes, those inside doubled.
    int iGetQuotedLength();
    char* pszGetQuotedText(char* pszBuf);
    std::string QuotedText();
    // Runs the check once, as the symbol is made.
    void Validate() { m_fValid = fCheckName(); }

protected:
    void SetName(const char* pszName);

private:
    char m_szName[kNameLen] = {};
    int m_fValid = 1;
    int m_iKind;
    JnGenObj* m_pGenObj;
    JnGenSym* m_pQualifier;
};

class JnSQLSym : public JnGenSym {
public:
    // Kinds 2 to 6 get "_" for blanks, or brackets around a name with a blank under the
    // no-conversion option; a reserved word of the flavour's dialects is put in double quotes.
    JnSQLSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName, int fNoConversion, int iFlavor = 0);
    int fCheckName() override;
    const char* pszGetKindText() override;
    int fGetNoConversion() const { return m_fNoConversion; }
    // The name before the quotes of a reserved word.
    const std::string& rkGetPlainName() const { return m_strPlain; }

private:
    int m_fNoConversion;
    std::string m_strPlain;
};

class JnDDSSym : public JnGenSym {
public:
    // The name upper-cased.
    JnDDSSym(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName);
    int fCheckName() override;
    const char* pszGetKindText() override;
};

// The symbols of one generator, owned by it.
class JnGenSymTbl {
public:
    JnGenSymTbl() = default;
    JnGenSymTbl(const JnGenSymTbl&) = delete;
    JnGenSymTbl& operator=(const JnGenSymTbl&) = delete;
    virtual ~JnGenSymTbl();

    // The symbol of the kind for the object's real object under the qualifier; null when none.
    JnGenSym* pkFindSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier);
    // Adds the symbol (the last added is found first); with fCheckDuplicate (not for kind 6)
    // a duplicate name of the kind under the qualifier is reported with fReport.
    JnGenSym* AddSymbol(JnGenSym* pSym, int fCheckDuplicate, int fReport);
    // The last added other symbol of the same kind, qualifier and name (any case).
    JnGenSym* pkFindDuplicate(JnGenSym* pSym);

private:
    std::unordered_map<const void*, std::vector<JnGenSym*>> m_byObject;
    std::unordered_map<std::string, std::vector<JnGenSym*>> m_byName;
    std::vector<JnGenSym*> m_all;
};

class JnSQLSymTbl : public JnGenSymTbl {
public:
    JnGenSym* pkAddSQLSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName, int fCheckDuplicate);
    // The SQL flavour whose dialects' reserved words are quoted (ODBC unless set).
    void SetSQLFlavor(int iFlavor) { m_iSQLFlavor = iFlavor; }
    // The symbols made so far whose names the check refused.
    int iGetRefusedNames() const { return m_nRefused; }

private:
    int m_iSQLFlavor = 0;
    int m_nRefused = 0;
};

class JnDDSSymTbl : public JnGenSymTbl {
public:
    JnGenSym* pkAddDDSSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName);
};

// The "UseSQLNameWithoutConv" build option of section "Options".
int fJnSQLNoConversion();
