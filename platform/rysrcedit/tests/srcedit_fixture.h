// A document of the engine over strings, filled from lines and read back as lines, for the
// tests of the engine.
#pragma once

#include "platform/rysrcedit/csourcedocmfc.h"

#include <string>
#include <vector>

class TestSourceDoc : public CSourceDocTemplMfc<RyString> {
public:
    TestSourceDoc() { ResetContents(); }
    explicit TestSourceDoc(const std::vector<std::string>& lines) { SetLines(lines); }

    void SetLines(const std::vector<std::string>& lines)
    {
        ResetContents();
        std::string strText;
        for (size_t i = 0; i < lines.size(); ++i) strText += (i ? "\r\n" : "") + lines[i];
        InsertText(0, 0, strText);
        SetModified(0);
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < GetNumLines(); ++i) lines.emplace_back(LineView(i));
        return lines;
    }
    // The lines joined by "|", to compare a whole text at a glance.
    std::string Text()
    {
        std::string str;
        for (int i = 0; i < GetNumLines(); ++i) str += (i ? "|" : "") + std::string(LineView(i));
        return str;
    }
    int AcceptLongLine() override { return m_fAcceptLong; }
    void ShowFileError(const char* pszMessage) override { m_strShown = pszMessage; }

    int m_fAcceptLong = 1;
    std::string m_strShown;
};
