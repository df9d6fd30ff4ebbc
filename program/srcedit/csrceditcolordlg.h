// The colours dialog of the source editor: the window background and the text and
// background colours of each token kind, edited on a copy of the shared style table and
// copied back on OK or Apply; the owner-drawn colour and style drop lists.
#pragma once

#include "platform/rysrcedit/csourcetokeninfo.h"
#include "winbase/dialogs/jnwindialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ComboBox;
class CChildFrame;
class FixedText;
class ListBox;

// The colours of the drop lists, in list order (0x00BBGGRR).
inline constexpr std::array<uint32_t, 16> kSrcColorPalette = {
    0x00800000, 0x00FF0000, 0x00808080, 0x00FFFF00, 0x0000FF00, 0x00008000, 0x0000FFFF, 0x000000FF,
    0x00FF00FF, 0x00000080, 0x00800080, 0x00FFFFFF, 0x00C0C0C0, 0x00808080, 0x00000000, 0x00008080,
};
// The items of the item list, one text split at its line breaks, and the table entry each
// edits (-1: the window background).
inline constexpr const char* kSrcColorItems =
    "Window background\nDefault text\nNumber\nFloating point number\nSymbol\nString\nComment\nPreprocessor "
    "block\nCharacter\nLanguage reserved word\nQZ Tarn parameter\nQZ Tarn reserved word";
inline constexpr std::array<int, 12> kSrcColorItemMap = {-1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 32, 33};

// What the dialog edits: the working table, the background and the current item.
class CSourceColorControls {
public:
    // 0: the dialog edits the screen's values.
    int m_iDevice = 0;
    std::vector<CSourceTokenInfoMfc> m_aWorking;
    uint32_t m_clrBackground = kSrcSysColorWindow;
    int m_iCurrentItem = 0;
    std::string m_strSystemWindow, m_strSystemText, m_strDefault;

    // The entry an item edits; throws std::invalid_argument outside the table or the map.
    CSourceTokenInfoMfc& Entry(int iItem);
    // The drop list index of a colour: 0 for a system colour or none, else the first palette
    // item of that colour.
    static int iListIndex(uint32_t clr, int fSet);
};

class CSourceColorDlg : public JnWinDialog, public CSourceColorControls {
public:
    CSourceColorDlg(Window* pParent, unsigned uResId);
    ~CSourceColorDlg() override;

    // Runs the dialog to its end.
    void Run() { Show(); }
    virtual void OnInitDialog();
    // The work of OK and Apply: nothing here.
    virtual void ApplyColors() {}

    // What the selection of each list does.
    void OnItemChange(int iItem);
    void OnForegroundChange(int iIndex);
    void OnBackgroundChange(int iIndex);
    void OnStyleChange(int iIndex);

    void OKed() override;
    void ButtonClick(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;

protected:
    std::unique_ptr<ListBox> m_pItems;
    std::unique_ptr<ComboBox> m_pForeground, m_pBackground, m_pStyle;
    std::unique_ptr<FixedText> m_pForeLabel, m_pBackLabel, m_pStyleLabel;
    // While the lists are filled their selection changes are not the user's.
    int m_fFilling = 0;
};

// The editor's dialog on template 400, over the source code object window.
class CSrceditColorDlg : public CSourceColorDlg {
public:
    explicit CSrceditColorDlg(CChildFrame* pOwner);
    void ApplyColors() override;

private:
    CChildFrame* m_pOwner;
};
