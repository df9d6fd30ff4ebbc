// The source document with the views it notifies, its modified flag, open and save, and
// Undo and Redo as commands (CSourceDocMfc); and the line store over a string class
// (CSourceDocTemplMfc), which the source code object window's document derives from.
#pragma once

#include "platform/rysrcedit/csourcedoc.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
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

// Lines in an array of strings of type T (RyString: its str() is the line's bytes). The
// array is kept in blocks of a few hundred lines, so that inserting or removing a line moves
// one block's lines and not the whole text's.
template <class T> class CSourceDocTemplMfc : public CSourceDocMfc {
public:
    ~CSourceDocTemplMfc() override { ClearUndo(); }

    // The line; the array grows to iLine + 1 lines when it lies beyond the end.
    T& GetLine(int iLine)
    {
        iLine = std::max(iLine, 0);
        if (iLine >= m_iCount) InsertLines(m_iCount, iLine + 1 - m_iCount);
        return At(iLine);
    }
    // The line, the index clamped to the last line (the array must hold one).
    T& GetThisLine(int iLine)
    {
        if (m_iCount == 0) InsertLines(0, 1);
        return At(std::clamp(iLine, 0, m_iCount - 1));
    }

    int GetNumLines() override { return m_iCount; }
    const char* GetLineText(int iLine) override { return GetLine(iLine).str().c_str(); }
    const char* GetThisLineText(int iLine) override { return GetThisLine(iLine).str().c_str(); }
    int GetLineLength(int iLine) override { return static_cast<int>(GetLine(iLine).str().size()); }
    void DeleteLine(int iFirst, int iCount) override
    {
        iFirst = std::clamp(iFirst, 0, m_iCount);
        iCount = std::clamp(iCount, 0, m_iCount - iFirst);
        while (iCount > 0) {
            size_t b = Locate(iFirst);
            std::vector<T>& block = m_blocks[b];
            size_t o = static_cast<size_t>(iFirst - m_starts[b]);
            size_t n = std::min(block.size() - o, static_cast<size_t>(iCount));
            block.erase(block.begin() + static_cast<std::ptrdiff_t>(o),
                        block.begin() + static_cast<std::ptrdiff_t>(o + n));
            iCount -= static_cast<int>(n);
            m_iCount -= static_cast<int>(n);
            if (block.empty()) m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(b));
            Restart(b);
        }
    }
    void InsertLine(int iLine) override { InsertLines(iLine, 1); }
    void InsertLines(int iLine, int iCount) override
    {
        iLine = std::max(iLine, 0);
        if (iCount <= 0) return;
        if (iLine > m_iCount) {
            iCount += iLine - m_iCount;
            iLine = m_iCount;
        }
        size_t b;
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.assign(1, 0);
            b = 0;
        } else {
            b = iLine == m_iCount ? m_blocks.size() - 1 : Locate(iLine);
        }
        std::vector<T>& block = m_blocks[b];
        size_t o = static_cast<size_t>(iLine - m_starts[b]);
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(o), static_cast<size_t>(iCount), T());
        m_iCount += iCount;
        Split(b);
        Restart(b);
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
    static constexpr size_t kBlockMax = 1024;
    static constexpr size_t kBlockSplit = 512;

    std::vector<std::vector<T>> m_blocks;
    // The index of each block's first line.
    std::vector<int> m_starts;
    int m_iCount = 0;
    size_t m_iLastBlock = 0;

    T& At(int iLine)
    {
        size_t b = Locate(iLine);
        return m_blocks[b][static_cast<size_t>(iLine - m_starts[b])];
    }
    // The block of an existing line; the one found last is tried first.
    size_t Locate(int iLine)
    {
        size_t b = m_iLastBlock;
        if (b < m_blocks.size() && iLine >= m_starts[b] && iLine < m_starts[b] + static_cast<int>(m_blocks[b].size()))
            return b;
        b = static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), iLine) - m_starts.begin()) - 1;
        m_iLastBlock = b;
        return b;
    }
    // Cuts a block that grew too long into blocks of kBlockSplit lines.
    void Split(size_t b)
    {
        if (m_blocks[b].size() <= kBlockMax) return;
        std::vector<T> whole = std::move(m_blocks[b]);
        std::vector<std::vector<T>> parts;
        for (size_t i = 0; i < whole.size(); i += kBlockSplit) {
            size_t n = std::min(kBlockSplit, whole.size() - i);
            parts.emplace_back(std::make_move_iterator(whole.begin() + static_cast<std::ptrdiff_t>(i)),
                               std::make_move_iterator(whole.begin() + static_cast<std::ptrdiff_t>(i + n)));
        }
        m_blocks[b] = std::move(parts[0]);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                        std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
    }
    // The first lines of the blocks from b on.
    void Restart(size_t b)
    {
        m_starts.resize(m_blocks.size());
        int iStart = b > 0 && b <= m_blocks.size() ? m_starts[b - 1] + static_cast<int>(m_blocks[b - 1].size()) : 0;
        if (b > m_blocks.size()) b = m_blocks.size();
        for (size_t i = b; i < m_blocks.size(); ++i) {
            m_starts[i] = iStart;
            iStart += static_cast<int>(m_blocks[i].size());
        }
        m_iLastBlock = 0;
    }
};

extern template class CSourceDocTemplMfc<RyString>;
