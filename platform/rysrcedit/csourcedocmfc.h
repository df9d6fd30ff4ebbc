// The source document with the views it notifies, its modified flag, open and save, and
// Undo and Redo as commands (CSourceDocMfc); and the line store over a string class
// (CSourceDocTemplMfc), which the source code object window's document derives from.
#pragma once

#include "platform/rysrcedit/csourcedoc.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>
#include <vector>

// A view of a source document: told of every change with a hint and the update record.
class CSourceDocObserver {
public:
    virtual ~CSourceDocObserver() = default;
    virtual void OnUpdate(void* pSender, int iHint, CSourceUpdate* pUpdate) = 0;
};

// The Undo and Redo commands of the document.
inline constexpr int kSrcCmdEditUndo = 57643;
inline constexpr int kSrcCmdEditRedo = 57644;

class CSourceDocMfc : public CSourceDoc {
public:
    CSourceDocMfc();
    ~CSourceDocMfc() override;

    int AcceptLongLine() override { return 1; }
    void UpdateViews(void* pSender, int iHint, CSourceUpdate* pUpdate) override;
    int IsModified() override { return m_fModified; }
    void SetModified(int fModified) override { m_fModified = fModified ? 1 : 0; }

    // The views told of changes; a view removes itself before it goes.
    void AddView(CSourceDocObserver* pView);
    void RemoveView(CSourceDocObserver* pView);

    void DeleteContents() { ResetContents(); }
    // LoadFile and SaveFile as the document's open and save: 1 on success (and, on open,
    // after splitting long lines, when the path becomes the document's); 0 otherwise. A
    // CSourceException is reported through ShowFileError and answers 0.
    int OnOpenDocument(const char* pszPath);
    int OnSaveDocument(const char* pszPath);
    const char* pszGetPathName() const { return m_strPathName.c_str(); }

    // The Undo and Redo commands and their enabling; 0 for a command not of the document.
    int OnCommand(int iCmd);
    int fIsCommandEnabled(int iCmd) const;

protected:
    // Shows the message of a file failure to the user; the window does, the engine cannot.
    virtual void ShowFileError(const char*) {}

private:
    int m_fModified = 0;
    std::vector<CSourceDocObserver*> m_views;
    RyString m_strPathName;
};

// Lines in an array of strings of type T (RyString: its str() is the line's bytes).
template <class T> class CSourceDocTemplMfc : public CSourceDocMfc {
public:
    ~CSourceDocTemplMfc() override { ClearUndo(); }

    // The line; the array grows to iLine + 1 lines when it lies beyond the end.
    T& GetLine(int iLine)
    {
        if (iLine >= static_cast<int>(m_lines.size())) m_lines.resize(static_cast<size_t>(iLine) + 1);
        return m_lines[static_cast<size_t>(std::max(iLine, 0))];
    }
    // The line, the index clamped to the last line (the array must hold one).
    T& GetThisLine(int iLine)
    {
        if (m_lines.empty()) m_lines.resize(1);
        int iLast = static_cast<int>(m_lines.size()) - 1;
        return m_lines[static_cast<size_t>(std::clamp(iLine, 0, iLast))];
    }

    int GetNumLines() override { return static_cast<int>(m_lines.size()); }
    const char* GetLineText(int iLine) override { return GetLine(iLine).str().c_str(); }
    const char* GetThisLineText(int iLine) override { return GetThisLine(iLine).str().c_str(); }
    int GetLineLength(int iLine) override { return static_cast<int>(GetLine(iLine).str().size()); }
    void DeleteLine(int iFirst, int iCount) override
    {
        int n = static_cast<int>(m_lines.size());
        iFirst = std::clamp(iFirst, 0, n);
        iCount = std::clamp(iCount, 0, n - iFirst);
        m_lines.erase(m_lines.begin() + iFirst, m_lines.begin() + iFirst + iCount);
    }
    void InsertLine(int iLine) override { InsertLines(iLine, 1); }
    void InsertLines(int iLine, int iCount) override
    {
        iLine = std::max(iLine, 0);
        if (iCount <= 0) return;
        if (iLine >= static_cast<int>(m_lines.size()))
            m_lines.resize(static_cast<size_t>(iLine) + static_cast<size_t>(iCount));
        else
            m_lines.insert(m_lines.begin() + iLine, static_cast<size_t>(iCount), T());
    }
    char* GetLineBuffer(int iLine, int iLength) override
    {
        std::string& str = GetLine(iLine).str();
        if (static_cast<int>(str.size()) < iLength) str.resize(static_cast<size_t>(iLength));
        return str.data();
    }
    const char* ReleaseLineBuffer(int iLine, int iLength) override
    {
        std::string& str = GetLine(iLine).str();
        str.resize(static_cast<size_t>(std::max(iLength, 0)));
        return str.c_str();
    }

private:
    std::vector<T> m_lines;
};

extern template class CSourceDocTemplMfc<RyString>;
