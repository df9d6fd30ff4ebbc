// The DDS side of the database file generators: data description source for host database
// files in the fixed-column layout (margin 79, widths counted in host positions), its names,
// types, lengths and limits, and keywords split over continuation lines; and the physical
// file of a table.
#pragma once

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/base/dbfile/jngensym.h"

#include <string>

class JnDbfDDSGnr : public virtual JnDbfGnr, public JnDDSSymTbl {
public:
    static constexpr int kMaxFields = 8000;
    static constexpr int kMaxRecordBytes = 32766;
    static constexpr int kMaxKeys = 120;
    static constexpr int kMaxKeyBytes = 2000;
    static constexpr int kKeywordColumn = 44;

    JnDbfDDSGnr();

    char* pszGetFileName() override;
    const char* pszGetDefaultExt() override;
    const char* pszGetImplKey() override;
    int Prepare() override;
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;

    virtual void WriteRecordFormat();
    virtual void WriteFields();
    virtual JnGenObj* pkGetRecordNameTarget() = 0;
    virtual void WriteKeyword(const char* pszFmt, const char* pszArg);

    JnGenSym* pkAddCheckedDDSSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName);
    JnGenSym* pkGetFileSymbol(JnGenObj* pObj);
    JnGenSym* pkGetRecordSymbol();
    JnGenSym* pkGetDDSColumnSymbol(int iKind, JnDbfColumn* pColumn, JnGenSym* pQualifier);

    std::string FieldLine(JnGenSym* pField);
    std::string DDSType(JnGenSym* pField);
    int iGetDDSLength(JnGenSym* pField);
    int iGetDDSDecimals(JnGenSym* pField);
    int iGetFieldBytes(JnGenSym* pField);
    int fGetOk() const { return m_fOk; }

protected:
    // The object's implementation name, its surrogate name when that is empty.
    std::string ImplName(JnGenObj* pObj);
    void ColumnHeading(JnGenSym* pField, JnDbfColumn* pColumn);
    // The build file's database labels option: column headings are written.
    int fDatabaseLabels();
    // A name as a file's text: its first 50 positions, unbalanced parentheses as brackets,
    // apostrophes doubled while they fit.
    std::string PhysicalFileText(const std::string& strName);

    int m_iFileRefs = 0;
    int m_iFieldCount = 0;
    int m_iRecordLength = 0;
    int m_iKeyCount = 0;
    int m_iKeyLength = 0;
    int m_fOk = 1;
    // The generation object of the record-name target, registered.
    JnGenObj* m_pRecordTarget = nullptr;
};

class JnDDSTblGnr : public JnDbfDDSGnr, public JnDbfTblGnr {
public:
    explicit JnDDSTblGnr(JnObj* pTable);
    int GenerateBody() override;
    JnGenObj* pkGetRecordNameTarget() override;
    virtual void WriteFileHeader();
};
