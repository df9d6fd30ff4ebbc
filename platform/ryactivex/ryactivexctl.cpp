// ActiveX controls on the placeholder site, and their classes in the registration store.
#include "platform/ryactivex/ryactivexctl.h"

#include "platform/ryactivex/ryoccmanager.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rystring.h"
#include "resources/ids/ui/activex.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Hosts ActiveX controls on a site that holds their saved state, and looks up control classes in a
// registration store. Creating a control parses its class id, reads an optional state file and
// passes both to a new site; reading or saving the state later goes back to that site. The class
// queries walk the CLSID key of the store given at construction and close each key they open.
// Browsing joins the two halves: it lists the classes found and returns the id that a control can
// be created from.
CLSID ClassIdOf(const char* psz, HRESULT& hr)
{
    std::vector<OLECHAR> text;
    // Goes through unsigned char so that a byte above 0x7F isn't sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9. Null is read as empty text.
    for (const char* p = psz ? psz : ""; *p; ++p) text.push_back(static_cast<OLECHAR>(static_cast<unsigned char>(*p)));
    text.push_back(0);
    CLSID clsid{};
    hr = CLSIDFromString(text.data(), &clsid);
    return clsid;
}

// No name, a file that can't be opened and an empty file all give an empty vector, so callers
// can't tell them apart.
std::vector<unsigned char> ReadFile(const char* pszFile)
{
    std::vector<unsigned char> bytes;
    if (!pszFile || !*pszFile) return bytes;
    std::ifstream in(pszFile, std::ios::binary);
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes;
}

// Gives GetState something lasting to refer to when there is no site; a local vector would be gone
// on return.
const std::vector<unsigned char>& NoBytes()
{
    static const std::vector<unsigned char> none;
    return none;
}

// The control classes by name; the chosen one is kept.
class BrowseDialog : public DialogWindow {
public:
    BrowseDialog(Window* pParent, const std::vector<RyActiveXClass>& classes)
        : DialogWindow(pParent, kDlgAxBrowseControl), m_classes(classes), m_list(this, kCtlAxControlClasses)
    {
        // Choose uses the list index as an index into m_classes, so the strings must stay in the
        // order of the vector.
        for (const RyActiveXClass& c : classes) m_list.AddString(c.strName.c_str());
        if (!classes.empty()) m_list.ChangeCurrentIndex(0);
    }
    // Stays -1 until Choose accepts an entry, so a cancelled dialog has no valid index.
    int iChosen = -1;

    void ButtonClick(ControlEvt& evt) override
    {
        if (evt.GetControlID() == IDOK) {
            Choose();
        } else if (evt.GetControlID() == IDCANCEL) {
            EndDlg(IDCANCEL);
        }
    }
    void ListBoxClk(ControlEvt&) override { Choose(); }

private:
    void Choose()
    {
        const int i = m_list.GetCurrentIndex();
        // With nothing selected, as in an empty list, the dialog stays open.
        if (i < 0 || i >= static_cast<int>(m_classes.size())) return;
        iChosen = i;
        EndDlg(IDOK);
    }
    // A reference, not a copy: the caller's vector must outlive the dialog and stay unchanged
    // while it is shown.
    const std::vector<RyActiveXClass>& m_classes;
    ListBox m_list;
};

} // namespace

// ---- RyActiveXControl ----

RyActiveXControl::RyActiveXControl() = default;
RyActiveXControl::~RyActiveXControl() = default;

// Returns 1 on success and 0 on failure, with the reason in m_hrLast. The unnamed arguments, such
// as the rectangle and the parent widget, are ignored. A second call replaces the earlier site.
int RyActiveXControl::fCreate(const char* pszClsid, const char* pszClassName, DWORD, const RECT&, QWidget*, UINT,
                              const char* pszPropertyString, const char* pszEventMapping, const char* pszStateFile, int,
                              int)
{
    m_strClsid = pszClsid ? pszClsid : "";
    m_strClassName = pszClassName ? pszClassName : "";
    m_strProperties = pszPropertyString ? pszPropertyString : "";
    m_strEvents = pszEventMapping ? pszEventMapping : "";
    HRESULT hrClass = S_OK;
    const CLSID clsid = ClassIdOf(pszClsid, hrClass);
    const std::vector<unsigned char> state = ReadFile(pszStateFile);
    // The site keeps the state; the window element shows the placeholder of its own.
    m_pSite = std::make_unique<RyControlSite>(nullptr);
    // Runs even when the class id didn't parse, so the site exists and can be asked for its state
    // after a failed create. No state is passed as null with size 0.
    const HRESULT hr = m_pSite->CreateOrLoad(clsid, state.empty() ? nullptr : state.data(), state.size(), 0);
    // A malformed class id takes precedence over whatever the site reported.
    m_hrLast = FAILED(hrClass) ? hrClass : hr;
    return SUCCEEDED(m_hrLast) ? 1 : 0;
}

// Empty before fCreate. Fetch it again after another fCreate, because the site it came from is
// replaced.
const std::vector<unsigned char>& RyActiveXControl::GetState() const
{
    return m_pSite ? m_pSite->GetPersistedData() : NoBytes();
}

// Shows no sheet: it resets the outputs to "nothing changed" and returns 0.
int RyActiveXControl::PropSheet(const char*, int, int& fPropertiesChanged, int& fEventsChanged,
                                std::string& strNewEvents)
{
    fPropertiesChanged = 0;
    fEventsChanged = 0;
    strNewEvents.clear();
    return 0;
}

int RyActiveXControl::Save(const char* pszFile) const
{
    if (!pszFile || !*pszFile) return 0;
    // Truncates at once, so an existing file loses its content even if the write then fails. Empty
    // state leaves a file of zero bytes and counts as success.
    std::ofstream out(pszFile, std::ios::binary | std::ios::trunc);
    const std::vector<unsigned char>& state = GetState();
    if (!state.empty())
        out.write(reinterpret_cast<const char*>(state.data()), static_cast<std::streamsize>(state.size()));
    // Closing flushes the buffer, so a late write error, such as a full disk, is seen by the check
    // that follows.
    out.close();
    return out ? 1 : 0;
}

// ---- RyActiveXInfo ----

RyActiveXInfo::RyActiveXInfo(const RyTypeLibStore& store) : m_store(store) {}

std::vector<RyActiveXClass> RyActiveXInfo::GetControlClasses() const
{
    std::vector<RyActiveXClass> classes;
    HKEY hClsid = nullptr;
    if (m_store.RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &hClsid) != ERROR_SUCCESS) return classes;
    char szName[260];
    // Any result other than success ends the walk, not just the end of the keys.
    for (DWORD i = 0; m_store.RegEnumKey(hClsid, i, szName, sizeof szName) == ERROR_SUCCESS; ++i) {
        HKEY hClass = nullptr;
        if (m_store.RegOpenKeyEx(hClsid, szName, 0, KEY_READ, &hClass) != ERROR_SUCCESS) continue;
        HKEY hControl = nullptr;
        // The mere presence of a "Control" subkey marks a class as a control; its content is not
        // read.
        if (m_store.RegOpenKeyEx(hClass, "Control", 0, KEY_READ, &hControl) == ERROR_SUCCESS) {
            m_store.RegCloseKey(hControl);
            RyActiveXClass c;
            c.strClsid = szName;
            // A class with no name, or an empty one, is listed under its class id so that it can
            // still be picked.
            if (!m_store.fReadDefault(hClass, nullptr, c.strName) || c.strName.empty()) c.strName = szName;
            classes.push_back(std::move(c));
        }
        m_store.RegCloseKey(hClass);
    }
    m_store.RegCloseKey(hClsid);
    // Compares bytes, so "Zoom" sorts before "axis". Classes of the same name keep the order of
    // the store.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const RyActiveXClass& a, const RyActiveXClass& b) { return a.strName < b.strName; });
    return classes;
}

int RyActiveXInfo::BrowseForActiveXControl(Window* pParent, std::string& strClsid, std::string& strName) const
{
    const std::vector<RyActiveXClass> classes = GetControlClasses();
    BrowseDialog dialog(pParent, classes);
    dialog.Show();
    // Result and iChosen are valid only after Show has returned. On cancel the caller's strings
    // are left as they were.
    if (dialog.Result() != IDOK || dialog.iChosen < 0) return 0;
    strClsid = classes[static_cast<size_t>(dialog.iChosen)].strClsid;
    strName = classes[static_cast<size_t>(dialog.iChosen)].strName;
    return 1;
}

int RyActiveXInfo::fIsRegistered(const char* pszClsid) const
{
    // An empty name would refer to the CLSID key itself and must not count as a registered class.
    if (!pszClsid || !*pszClsid) return 0;
    HKEY hClsid = nullptr;
    if (m_store.RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &hClsid) != ERROR_SUCCESS) return 0;
    HKEY hClass = nullptr;
    // Any class key will do here; unlike GetControlClasses, this doesn't ask for a "Control"
    // subkey.
    const int fFound = m_store.RegOpenKeyEx(hClsid, pszClsid, 0, KEY_READ, &hClass) == ERROR_SUCCESS;
    if (fFound) m_store.RegCloseKey(hClass);
    m_store.RegCloseKey(hClsid);
    return fFound;
}

int RyActiveXInfo::fGetJavaClass(const char* pszClsid, std::string& strValue) const
{
    // Cleared first, so a caller never sees an old value after a failure.
    strValue.clear();
    if (!pszClsid || !*pszClsid) return 0;
    const std::string strKey = std::string("CLSID\\") + pszClsid + "\\JavaClass";
    HKEY hKey = nullptr;
    if (m_store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
    // The result is kept so that the key is closed on both paths.
    const bool fRead = m_store.fReadDefault(hKey, nullptr, strValue);
    m_store.RegCloseKey(hKey);
    if (!fRead) return 0;
    // The registry's buffer of 1024 bytes, its terminator included.
    if (strValue.size() > 1023) strValue.resize(1023);
    return 1;
}
