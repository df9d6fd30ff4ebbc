// The model configuration dialog and its saved configurations.
#include "program/main/version/ryconfiggriddlg.h"

#include "program/main/jnwinmdi.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/version.h"
#include "resources/ids/version.h"
#include "resources/ids/winbase.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kGridId = 1423;
// Integer option 9: model lines carry their alias id.
constexpr int kShowAliasOption = 9;
// The widths of a row's texts, model to level, and of their columns.
constexpr int kWidths[] = {19, 29, 19, 24, 34};
constexpr int kColumnWidths[] = {80, 150, 75, 105, 150};

std::string Padded(const std::string& str, int iColumn)
{
    const int n = kWidths[iColumn - RyConfigurationGridDialog::kColModel];
    char sz[64];
    std::snprintf(sz, sizeof sz, "%-*.*s", n, n, str.c_str());
    return sz;
}

int CaseLess(const char* p1, const char* p2) { return strcasecmp(p1 ? p1 : "", p2 ? p2 : "") < 0; }

template <class T> int Position(const std::vector<T*>& list, LONG id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->iGetId() == id) return static_cast<int>(i);
    return -1;
}

template <class T> const char* NameAt(const std::vector<T*>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)]->pszGetName() : nullptr;
}

std::string Trimmed(const std::string& str)
{
    const size_t b = str.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return str.substr(b, str.find_last_not_of(" \t") - b + 1);
}

// The four positions of a saved row line: its last four tab-separated fields; 0 when the
// line does not hold a name and four integers.
int fReadRowLine(const std::string& strLine, int aPos[4])
{
    std::vector<std::string> fields;
    size_t i = 0;
    for (size_t j; (j = strLine.find('\t', i)) != std::string::npos; i = j + 1)
        fields.push_back(strLine.substr(i, j - i));
    fields.push_back(strLine.substr(i));
    if (fields.size() < 5 || fields.front().empty()) return 0;
    for (int k = 0; k < 4; ++k) {
        const std::string& str = fields[fields.size() - 4 + static_cast<size_t>(k)];
        char* pEnd = nullptr;
        const long l = std::strtol(str.c_str(), &pEnd, 10);
        if (str.empty() || *pEnd || l < -1 || l > 0xFFFFFF) return 0;
        aPos[k] = static_cast<int>(l);
    }
    return 1;
}

int Ask(Window* pParent, int iText, unsigned uFlags)
{
    return RyGetModalService()->MessageBox(RyResText(iText), RyResText(kTxtProductName), uFlags, pParent);
}
} // namespace

int fRunConfiguration()
{
    if (!JnAppLocalMdl()) return 0;
    RyConfigurationGridDialog dialog(pk_APP ? pk_APP->pkMainFrame : nullptr);
    return dialog.Result() == IDOK;
}

RyConfigurationGridDialog::RyConfigurationGridDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgModelConfiguration), m_grid(this, "G_MDLCFG", kGridId, 0, true),
      m_saved(this, kCtlCfgSavedConfigs)
{
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) m_info = *pMdl->Info();
    if (RyGridControl* pGrid = m_grid.Grid())
        for (int iColumn = kColVariant; iColumn <= kColLevel; ++iColumn)
            pGrid->SetCellChoices(
                iColumn,
                [this](int iRow, int iCol, std::vector<std::string>& lines) { return iOpenCell(iRow, iCol, lines); },
                [this](int iRow, int iCol, int iLine) { CellChosen(iRow, iCol, iLine); });
    m_saved.SetTextLimit(kConfigNameLen);
    m_grid.FitColumns();
    for (int iColumn = kColModel; iColumn <= kColLevel; ++iColumn)
        m_grid.Message(GM_SETWIDTH, static_cast<WPARAM>(iColumn), kColumnWidths[iColumn - kColModel]);
    FillModels();
    Refresh();
    Show();
}

RyConfigurationGridDialog::~RyConfigurationGridDialog() { m_grid.ReSet(); }

void RyConfigurationGridDialog::FillModels()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const int iOwn = pMdl ? pMdl->iGetGrpMdlId() : 0;
    std::vector<int> libs;
    for (int id = 0; id < StoreInfo::kModels; ++id)
        if (m_info.aConfig[id].iInUse && id != iOwn) libs.push_back(id);
    std::stable_sort(libs.begin(), libs.end(), [this](int a, int b) {
        return std::string(m_info.aConfig[a].szName) < std::string(m_info.aConfig[b].szName);
    });
    m_models.clear();
    if (iOwn >= 0 && iOwn < StoreInfo::kModels && m_info.aConfig[iOwn].iInUse) m_models.push_back(iOwn);
    m_models.insert(m_models.end(), libs.begin(), libs.end());
    const int fAlias = JnIntOptions::GetIntOption(kShowAliasOption);
    m_modelLines.clear();
    for (int id : m_models) {
        std::string str = m_info.aConfig[id].szName;
        if (fAlias) str += " [" + std::to_string(id) + "]";
        m_modelLines.push_back(str);
    }
    SelectModel(m_models.empty() ? -1 : 0);
}

void RyConfigurationGridDialog::SelectModel(int iModel)
{
    m_choices = Choices();
    m_iModel = iModel >= 0 && iModel < static_cast<int>(m_models.size()) ? iModel : -1;
    JnMetaData* pMeta = JnAppMetaData();
    if (m_iModel < 0 || !pMeta) return;
    const int id = m_models[static_cast<size_t>(m_iModel)];
    const ConfigInfo& entry = m_info.aConfig[id];
    Choices& c = m_choices;
    pMeta->Versions().ForEach([&](JnVersion* p) {
        if (p->iGetGrpMdlId() == id) c.versions.push_back(p);
    });
    std::stable_sort(c.versions.begin(), c.versions.end(),
                     [](JnVersion* a, JnVersion* b) { return CaseLess(b->pszGetSimpleName(), a->pszGetSimpleName()); });
    c.iVersion = Position(c.versions, entry.surVersion);
    BuildLevels();
    pMeta->Languages().ForEach([&](JnLanguage* p) {
        if (p->iGetGrpMdlId() == id) c.languages.push_back(p);
    });
    std::stable_sort(c.languages.begin(), c.languages.end(), [](JnLanguage* a, JnLanguage* b) {
        return CaseLess(a->pszGetSimpleName(), b->pszGetSimpleName());
    });
    c.iLanguage = Position(c.languages, entry.surLanguage);
    pMeta->Flavors().ForEach([&](JnVarient* p) {
        if (p->iGetGrpMdlId() == id) c.variants.push_back(p);
    });
    std::stable_sort(c.variants.begin(), c.variants.end(),
                     [](JnVarient* a, JnVarient* b) { return CaseLess(a->pszGetSimpleName(), b->pszGetSimpleName()); });
    c.iVariant = Position(c.variants, entry.surVariant);
}

void RyConfigurationGridDialog::BuildLevels()
{
    Choices& c = m_choices;
    c.levels.clear();
    c.iLevel = -1;
    if (c.iVersion < 0 || m_iModel < 0) return;
    JnVersion* pVersion = c.versions[static_cast<size_t>(c.iVersion)];
    for (JnBasicObject* p : pVersion->Levels()) c.levels.push_back(static_cast<JnLevel*>(p));
    std::stable_sort(c.levels.begin(), c.levels.end(),
                     [](JnLevel* a, JnLevel* b) { return a->iGetSeqNo() > b->iGetSeqNo(); });
    c.iLevel = Position(c.levels, m_info.aConfig[m_models[static_cast<size_t>(m_iModel)]].surLevel);
    if (c.iLevel < 0)
        if (JnLocalMdl* pMdl = JnAppLocalMdl())
            if (JnLevel* pDefault = pMdl->GetDefaultLevel(pVersion)) c.iLevel = Position(c.levels, pDefault->iGetId());
}

std::string RyConfigurationGridDialog::DisplayName(const char* pszName) const
{
    if (!pszName) return "";
    std::string str = pszName;
    const size_t iSlash = str.find('/');
    if (iSlash != std::string::npos && m_iModel >= 0 &&
        str.compare(0, iSlash, m_modelLines[static_cast<size_t>(m_iModel)]) == 0)
        str.erase(0, iSlash + 1);
    return str;
}

void RyConfigurationGridDialog::Refresh()
{
    int16_t current[2] = {-1, -1};
    m_grid.Message(GM_GETCURRENT, 0, reinterpret_cast<LPARAM>(current));
    m_grid.ReSet();
    m_rows.clear();
    if (m_fFirstRefresh) {
        m_fFirstRefresh = 0;
        m_saved.Clear();
        JnObj* pSaved = pkFindSavedConfigs();
        // The model's first configuration makes its store of saved ones without a word: the
        // user asked for the configuration, not for a source code object.
        if (!pSaved) {
            if (JnLocalMdl* pMdl = JnAppLocalMdl())
                pSaved = pMdl->NewObject(kSavedConfigs, pk_TYPE_SourceCode, nullptr);
        }
        std::unique_ptr<char[]> pText(pSaved ? pSaved->LoadToBuf(LP_MESSAGE, 0) : nullptr);
        const std::string strText = pText ? pText.get() : "";
        size_t i = 0;
        while (i < strText.size()) {
            size_t j = strText.find('\n', i);
            if (j == std::string::npos) j = strText.size();
            const std::string strLine = strText.substr(i, j - i);
            const size_t iAt = strLine.find(kStartMarker);
            if (iAt != std::string::npos)
                m_saved.AddString(strLine.substr(iAt + std::strlen(kStartMarker), kConfigNameLen).c_str());
            i = j + 1;
        }
    }
    for (size_t iModel = 0; iModel < m_models.size(); ++iModel) {
        SelectModel(static_cast<int>(iModel));
        const Choices& c = m_choices;
        Row row;
        row.strModel = m_modelLines[iModel];
        row.strVariant = DisplayName(NameAt(c.variants, c.iVariant));
        row.strLanguage = DisplayName(NameAt(c.languages, c.iLanguage));
        row.strVersion = DisplayName(NameAt(c.versions, c.iVersion));
        row.strLevel = DisplayName(NameAt(c.levels, c.iLevel));
        m_rows.push_back(row);
    }
    for (Row& row : m_rows) {
        char sz[256];
        std::snprintf(sz, sizeof sz, "%-19.19s\t%-29.29s\t%-19.19s\t%-24.24s\t%-34.34s", row.strModel.c_str(),
                      row.strVariant.c_str(), row.strLanguage.c_str(), row.strVersion.c_str(), row.strLevel.c_str());
        m_grid.Add(&row, sz, 0);
    }
    if (current[0] >= 0 && current[1] >= 0)
        m_grid.Message(
            GM_SETCURRENT, 0,
            static_cast<LPARAM>((static_cast<uint32_t>(current[1]) << 16) | static_cast<uint16_t>(current[0])));
    m_grid.Update();
}

std::vector<std::string> RyConfigurationGridDialog::RowTexts(int iRow) const
{
    if (iRow < 0 || iRow >= static_cast<int>(m_rows.size())) return {};
    const Row& row = m_rows[static_cast<size_t>(iRow)];
    return {row.strModel, row.strVariant, row.strLanguage, row.strVersion, row.strLevel};
}

int RyConfigurationGridDialog::iOpenCell(int iRow, int iColumn, std::vector<std::string>& lines)
{
    lines.clear();
    if (iRow < 0 || iRow >= static_cast<int>(m_models.size()) || iColumn < kColVariant || iColumn > kColLevel)
        return -1;
    SelectModel(iRow);
    const Choices& c = m_choices;
    auto fnFill = [&](const auto& list, int iSelected) {
        for (size_t i = 0; i < list.size(); ++i) lines.push_back(Padded(DisplayName(list[i]->pszGetName()), iColumn));
        return iSelected;
    };
    switch (iColumn) {
    case kColVariant: return fnFill(c.variants, c.iVariant);
    case kColLanguage: return fnFill(c.languages, c.iLanguage);
    case kColVersion: return fnFill(c.versions, c.iVersion);
    default: return fnFill(c.levels, c.iLevel);
    }
}

void RyConfigurationGridDialog::ApplyChoice(int iColumn, int iPos)
{
    if (m_iModel < 0) return;
    Choices& c = m_choices;
    ConfigInfo& entry = m_info.aConfig[m_models[static_cast<size_t>(m_iModel)]];
    auto fnIn = [iPos](const auto& list) { return iPos >= 0 && iPos < static_cast<int>(list.size()); };
    switch (iColumn) {
    case kColVariant:
        if (!fnIn(c.variants)) return;
        c.iVariant = iPos;
        entry.surVariant = c.variants[static_cast<size_t>(iPos)]->iGetId();
        break;
    case kColLanguage:
        if (!fnIn(c.languages)) return;
        c.iLanguage = iPos;
        entry.surLanguage = c.languages[static_cast<size_t>(iPos)]->iGetId();
        break;
    case kColVersion:
        if (!fnIn(c.versions)) return;
        c.iVersion = iPos;
        entry.surVersion = c.versions[static_cast<size_t>(iPos)]->iGetId();
        BuildLevels();
        break;
    case kColLevel:
        if (!fnIn(c.levels)) return;
        c.iLevel = iPos;
        entry.surLevel = c.levels[static_cast<size_t>(iPos)]->iGetId();
        break;
    default: return;
    }
    SetNeedUpdate(1);
}

void RyConfigurationGridDialog::CellChosen(int iRow, int iColumn, int iLine)
{
    if (iRow < 0 || iRow >= static_cast<int>(m_models.size()) || iColumn < kColVariant || iColumn > kColLevel) return;
    SelectModel(iRow);
    ApplyChoice(iColumn, iLine);
    Refresh();
}

JnObj* RyConfigurationGridDialog::pkFindSavedConfigs()
{
    if (!JnAppLocalMdl() || !pk_TYPE_SourceCode) return nullptr;
    JnContainer<JnObjType> types;
    types.AddToTail(pk_TYPE_SourceCode);
    char szName[] = "SavedConfigs";
    return pobjJNResolveObjName(szName, types, nullptr, 0, 0);
}

std::string RyConfigurationGridDialog::strEnteredName()
{
    return m_saved.GetText().str().substr(0, static_cast<size_t>(kConfigNameLen));
}

void RyConfigurationGridDialog::OnButtonSaveClicked()
{
    const std::string strName = strEnteredName();
    if (m_saved.FindStringExact(strName.c_str()) >= 0) {
        Ask(this, kMsgCfgNameExists, MB_OK);
        return;
    }
    if (Trimmed(strName).empty()) {
        Ask(this, kMsgCfgNoSaveName, MB_OK);
        return;
    }
    if (Ask(this, kMsgCfgSaveQuestion, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
    JnObj* pSaved = pkFindSavedConfigs();
    if (!pSaved) {
        Ask(this, kMsgCfgNeedToCreate, MB_OK);
        JnLocalMdl* pMdl = JnAppLocalMdl();
        pSaved = pMdl ? pMdl->NewObject(kSavedConfigs, pk_TYPE_SourceCode, nullptr) : nullptr;
        Ask(this, pSaved ? kMsgCfgCreated : kMsgCfgCannotCreate, MB_OK);
        if (!pSaved) return;
    }
    std::unique_ptr<char[]> pOld(pSaved->LoadToBuf(LP_MESSAGE, 0));
    std::string strText = pOld ? pOld.get() : "";
    strText += kStartMarker + strName;
    for (size_t iModel = 0; iModel < m_models.size(); ++iModel) {
        SelectModel(static_cast<int>(iModel));
        char sz[96];
        std::snprintf(sz, sizeof sz, "\n%s\t%d\t%d\t%d\t%d\n", m_info.aConfig[m_models[iModel]].szName,
                      m_choices.iVariant, m_choices.iLanguage, m_choices.iVersion, m_choices.iLevel);
        strText += sz;
    }
    strText += kEndMarker + strName + "\n";
    RyString str(strText.c_str());
    JnQryObj* pQry = Global->pkQueryReal(pSaved);
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pQry || !pCallbacks || !pCallbacks->fSetPropertyText(pQry, str)) RyGetModalService()->Beep();
}

void RyConfigurationGridDialog::OnButtonLoadClicked()
{
    const std::string strName = strEnteredName();
    if (m_saved.FindStringExact(strName.c_str()) < 0) {
        Ask(this, kMsgCfgUnknown, MB_OK);
        return;
    }
    if (Trimmed(strName).empty()) {
        Ask(this, kMsgCfgNoLoadName, MB_OK);
        return;
    }
    JnObj* pSaved = pkFindSavedConfigs();
    if (!pSaved) {
        Ask(this, kMsgCfgNoSavedConfigs, MB_OK);
        return;
    }
    std::unique_ptr<char[]> pText(pSaved->LoadToBuf(LP_MESSAGE, 0));
    const std::string strText = pText ? pText.get() : "";
    const size_t nStart = std::strlen(kStartMarker);
    const std::string strEnd = Trimmed(kEndMarker);
    int fInBlock = 0;
    size_t iModel = 0;
    size_t i = 0;
    while (i < strText.size()) {
        size_t j = strText.find('\n', i);
        if (j == std::string::npos) j = strText.size();
        std::string strLine = strText.substr(i, j - i);
        i = j + 1;
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        if (strLine.empty()) continue;
        if (!fInBlock) {
            // The block's start: the marker and the name as the list shows it, nothing else.
            fInBlock = strLine.compare(0, nStart, kStartMarker) == 0 && strLine.size() - nStart <= kConfigNameLen &&
                       strcasecmp(strLine.c_str() + nStart, strName.c_str()) == 0;
            continue;
        }
        if (strLine.compare(0, strEnd.size(), strEnd) == 0) break;
        if (iModel >= m_models.size()) continue;
        SelectModel(static_cast<int>(iModel++));
        int aPos[4];
        if (!fReadRowLine(strLine, aPos)) continue;
        // Saved as variant, language, version, level; applied as variant, version, level,
        // language, so that the level applies to the version's levels.
        if (aPos[0] != m_choices.iVariant) ApplyChoice(kColVariant, aPos[0]);
        if (aPos[2] != m_choices.iVersion) ApplyChoice(kColVersion, aPos[2]);
        if (aPos[3] != m_choices.iLevel) ApplyChoice(kColLevel, aPos[3]);
        if (aPos[1] != m_choices.iLanguage) ApplyChoice(kColLanguage, aPos[1]);
    }
    Refresh();
}

void RyConfigurationGridDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame());
    if (pFrame) {
        int fEditors = !pFrame->rkGetPaletteWins().empty();
        for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows())
            if (!pChild->fIsGrpMdlWindow()) fEditors = 1;
        if (fEditors) {
            const int iAnswer =
                RyGetModalService()->MessageBox(RyResText(kMsgCfgCloseWindows), RyResText(kTxtCfgChangedCaption),
                                                MB_OKCANCEL | MB_ICONEXCLAMATION, this);
            if (iAnswer != IDOK || !pFrame->fCloseAllEditors()) {
                EndDlg(IDOK);
                return;
            }
        }
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) {
        EndDlg(IDOK);
        return;
    }
    int fIncomplete = 0;
    for (int id = 0; id < StoreInfo::kModels; ++id) {
        const ConfigInfo& entry = m_info.aConfig[id];
        if (!entry.iInUse) continue;
        if (entry.surVersion == -1 || entry.surLevel == -1 || entry.surLanguage == -1 || entry.surVariant == -1) {
            pkRepoCallbacks()->ErrorLog(kMsgConfigNotSet, entry.szName);
            fIncomplete = 1;
            continue;
        }
        pMdl->SetCurrentVersion(id, entry.surVersion, entry.surLevel);
        pMdl->SetCurrentFlavor(id, entry.surVariant);
        pMdl->SetCurrentLanguage(id, entry.surLanguage);
    }
    if (fIncomplete) return;
    ++pk_APP->iModelChangeCount;
    EndDlg(IDOK);
}
