// The model configuration dialog: one grid row per model of the local model (its own group
// model first, then the library models by name) with the variant, language, version and
// level the developer works in, each chosen in a drop-down cell; named configurations saved
// in the source code object "SavedConfigs" and loaded again. The dialog works on a copy of
// the store information and applies it on OK.
#pragma once

#include "repository/lclmdl/jnstoreinfo.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <string>
#include <vector>

class JnLanguage;
class JnLevel;
class JnObj;
class JnVarient;
class JnVersion;

// Runs the configuration dialog over the main frame; nonzero when it ended with OK.
int fRunConfiguration();

class RyConfigurationGridDialog : public JnWinDialog {
public:
    // The grid's columns after the row's record.
    enum Column : int { kColModel = 1, kColVariant, kColLanguage, kColVersion, kColLevel };
    static constexpr const char* kSavedConfigs = "SavedConfigs";
    static constexpr const char* kStartMarker = "[START] Config Name: ";
    static constexpr const char* kEndMarker = "[END] Config Name: ";
    // A saved configuration's name is at most this long.
    static constexpr int kConfigNameLen = 32;

    // Builds the dialog from the local model and runs it modally.
    explicit RyConfigurationGridDialog(Window* pParent);
    ~RyConfigurationGridDialog() override;

    void OnButtonSaveClicked() override;
    void OnButtonLoadClicked() override;
    void OKed() override;

    JnWinHgrid& Grid() { return m_grid; }
    ComboBox& SavedConfigs() { return m_saved; }
    // The copy of the store information that OK applies.
    const StoreInfo& Info() const { return m_info; }
    // A row's texts: model, variant, language, version, level.
    std::vector<std::string> RowTexts(int iRow) const;

    // A drop-down cell of the row opens: the row's model becomes current and the cell's lines
    // are the display names of the column's choices; answers the line of the current choice.
    int iOpenCell(int iRow, int iColumn, std::vector<std::string>& lines);
    // The line was chosen in the row's cell: it becomes the row's choice, then the grid is
    // rebuilt.
    void CellChosen(int iRow, int iColumn, int iLine);

private:
    // The choices of the current model, in list order, and the selected position of each
    // (-1 for none).
    struct Choices {
        std::vector<JnVersion*> versions;
        std::vector<JnLevel*> levels;
        std::vector<JnLanguage*> languages;
        std::vector<JnVarient*> variants;
        int iVersion = -1;
        int iLevel = -1;
        int iLanguage = -1;
        int iVariant = -1;
    };
    struct Row {
        std::string strModel, strVariant, strLanguage, strVersion, strLevel;
    };

    void FillModels();
    // The model at the position becomes current and its choice lists are rebuilt.
    void SelectModel(int iModel);
    void BuildLevels();
    void Refresh();
    // Stores the choice at the position of the column's list in the current model's entry.
    void ApplyChoice(int iColumn, int iPos);
    std::string DisplayName(const char* pszName) const;
    // The "SavedConfigs" object; null when there is none.
    JnObj* pkFindSavedConfigs();
    // The text the combo box holds, cut to a saved name.
    std::string strEnteredName();

    StoreInfo m_info;
    // The alias ids of the model list, in its order, and their line texts.
    std::vector<int> m_models;
    std::vector<std::string> m_modelLines;
    int m_iModel = -1;
    Choices m_choices;
    std::vector<Row> m_rows;
    int m_fFirstRefresh = 1;
    JnWinHgrid m_grid;
    ComboBox m_saved;
};
