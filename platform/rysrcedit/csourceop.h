// The edit operations of the source document: each applies itself to the document and
// reverts itself, and tells the views what changed. CSourceDoc::Execute runs them and keeps
// them in its undo list.
#pragma once

#include "platform/rysrcedit/csourcedoc.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a column operation asks of its view: display columns, where a tab reaches the next
// multiple of the tab stop and a double-byte character counts two.
class CSourceColumnView {
public:
    virtual ~CSourceColumnView() = default;
    virtual int iDisplayColumn(int iCol, int iLine) = 0;
    // The byte column of the character at the display column (beyond the end of the line,
    // the column its padding with blanks would give).
    virtual int iByteColumn(int iDisplayCol, int iLine) = 0;
};

// Display columns of a document's lines with the tab stop of the editor (4).
class CSourceDocColumns : public CSourceColumnView {
public:
    explicit CSourceDocColumns(CSourceDoc& doc, int iTabStop = 4) : m_doc(doc), m_iTabStop(iTabStop) {}
    int iDisplayColumn(int iCol, int iLine) override;
    int iByteColumn(int iDisplayCol, int iLine) override;

private:
    CSourceDoc& m_doc;
    int m_iTabStop;
};

class CSourceOp {
public:
    CSourceOp() = default;
    CSourceOp(const CSourceOp&) = delete;
    CSourceOp& operator=(const CSourceOp&) = delete;
    virtual ~CSourceOp() = default;
    // Nonzero on success; a refusal changes nothing and leaves its code in the document.
    virtual int Apply(CSourceDoc* pDoc) = 0;
    virtual void Revert(CSourceDoc* pDoc) = 0;

protected:
    // The document's modified flag when the operation was applied.
    int m_fWasModified = 0;
};

// Inserts a text (read at the first Apply; it need live only until then), optionally over
// a range that it removes first.
class CInsertOp : public CSourceOp {
public:
    CInsertOp(CSourcePos pos, const char* pszText);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;
    // The range from the position to (iCol, iLine) is removed before the insertion.
    void SetReplaceEnd(int iCol, int iLine);

protected:
    int InsertCore(CSourceDoc* pDoc, CSourceUpdate& upd);
    void DeleteCore(CSourceDoc* pDoc, CSourceUpdate& upd);

    CSourcePos m_start;
    const char* m_pszText;
    // The text Revert removed (a deletion: the text Apply removed), for the next insertion.
    std::string m_strSaved;
    int m_fReplace = 0;
    CSourcePos m_replaceEnd;
    CSourcePos m_end;
    std::optional<std::string> m_replaced;
    int m_iOldLastLine = -1;
    int m_iOldLastLength = 0;
    // The start line's length before the insertion; -1 when the line was not there.
    int m_iOldStartLength = -1;
};

class CDeleteOp : public CInsertOp {
public:
    CDeleteOp(CSourcePos start, CSourcePos end);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;
};

// A drop: the companion deletion (of the dragged text, set after the drop) then the insertion.
class CMoveOp : public CInsertOp {
public:
    CMoveOp(CSourcePos pos, const char* pszText);
    ~CMoveOp() override;
    void SetDeleteOp(CSourceOp* pDeleteOp);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    CSourceOp* m_pDeleteOp = nullptr;
};

// One typed byte, inserted or over the byte at the position; LF breaks the line in either
// mode.
class CChInsertOp : public CSourceOp {
public:
    CChInsertOp(CSourcePos pos, char ch, int fOverwrite);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    CSourcePos m_pos;
    char m_szChar[2];
    int m_fOverwrite;
    char m_chReplaced = 0;
    bool m_fReplacedByte = false;
    std::unique_ptr<CInsertOp> m_pFallback;
};

// Operations applied as one step (an indent of several lines).
class CSourceOpList : public CSourceOp {
public:
    ~CSourceOpList() override;
    // The list owns the operation.
    void Add(CSourceOp* pOp);
    int iGetCount() const { return static_cast<int>(m_ops.size()); }
    // Applies the members in order; when one fails, those applied are reverted.
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    std::vector<CSourceOp*> m_ops;
};

// A column block: each line of the text inserted on its own line at one display column.
class CColInsertOp : public CSourceOp {
public:
    CColInsertOp(CSourceColumnView* pView, CSourcePos pos, const char* pszText);
    ~CColInsertOp() override;
    void SetReplaceEnd(int iCol, int iLine);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    CSourceColumnView* m_pView;
    CSourcePos m_start;
    const char* m_pszText;
    int m_fReplace = 0;
    CSourcePos m_replaceEnd;
    std::vector<CInsertOp*> m_pieces;
};

// The deletion of a column block between two corners.
class CColDeleteOp : public CSourceOp {
public:
    CColDeleteOp(CSourceColumnView* pView, CSourcePos corner1, CSourcePos corner2);
    ~CColDeleteOp() override;
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    CSourceColumnView* m_pView;
    CSourcePos m_corner1;
    CSourcePos m_corner2;
    bool m_fFirst = true;
    std::vector<CDeleteOp*> m_pieces;
};

// A drop of a column block: the companion column deletion, then the column insertion.
class CColMoveOp : public CColInsertOp {
public:
    using CColInsertOp::CColInsertOp;
    ~CColMoveOp() override;
    void SetDeleteOp(CColDeleteOp* pDeleteOp);
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;

private:
    CColDeleteOp* m_pDeleteOp = nullptr;
};

// Replace All: every occurrence of the search text from the start position (up to the range's
// end when one is set) replaced by the replacement, as one step.
class CFindAndReplaceOp : public CSourceOp {
public:
    // iEndCol -1: to the end of the text.
    CFindAndReplaceOp(const CSourceSearch& search, CSourcePos rangeEnd, std::string_view replacement);
    ~CFindAndReplaceOp() override;
    int Apply(CSourceDoc* pDoc) override;
    void Revert(CSourceDoc* pDoc) override;
    int iGetCount() const { return m_iCount; }

private:
    std::string m_strSearch;
    CSourcePos m_start;
    CSourcePos m_rangeEnd;
    std::string m_strReplace;
    int m_fUp;
    int m_fMatchCase;
    int m_fWholeWord;
    int m_fRepeat = 1;
    int m_iCount = 0;
    std::vector<CInsertOp*> m_replacements;
};
