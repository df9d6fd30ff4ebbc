// The control container's manager and its placeholder sites.
#include "platform/ryactivex/ryoccmanager.h"

#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/wizards.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// Stands in for hosted controls: a site records the class id text, state bytes and storage flag it
// is given, puts a framed label in the container, and answers that the class is not registered.
// CreateOrLoad has to run before SetRect has a box to move. One file-level pointer holds the
// enabled manager; Enable sets it, and only the destructor of that same manager clears it.
RyOccManager* s_pManager = nullptr;

std::string ClassIdText(REFCLSID clsid)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                  clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
    return sz;
}
} // namespace

RyControlSite::RyControlSite(Window* pContainer) : m_pContainer(pContainer) {}

RyControlSite::~RyControlSite() { delete m_pBox; }

HRESULT RyControlSite::CreateOrLoad(REFCLSID clsid, const unsigned char* pData, size_t cbData, int fStorage)
{
    m_strClassId = ClassIdText(clsid);
    // Null data gives an empty range whatever cbData says, so the vector is simply cleared.
    m_persisted.assign(pData, pData ? pData + cbData : pData);
    m_fStorage = fStorage;
    // Box and label are made once per site; a later call replaces the kept bytes and rewrites the
    // label's text.
    if (!m_pBox) {
        QWidget* pParent = nullptr;
        // The canvas is preferred as parent, with the window's own handle as fallback. Without a
        // container the box has no parent and is not shown here, as it would open as a window.
        if (m_pContainer)
            pParent = m_pContainer->CanvasHandle() ? m_pContainer->CanvasHandle() : m_pContainer->Handle();
        m_pBox = new QFrame(pParent);
        m_pBox->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_pBox->setObjectName("RyControlSitePlaceholder");
        auto* pLayout = new QVBoxLayout(m_pBox);
        auto* pLabel = new QLabel(m_pBox);
        pLabel->setAlignment(Qt::AlignCenter);
        pLabel->setWordWrap(true);
        pLayout->addWidget(pLabel);
    }
    if (auto* pLabel = m_pBox->findChild<QLabel*>())
        pLabel->setText(
            QString::fromUtf8(RyCp1252ToUtf8(Stringf(RyResText(kTxtControlNotHosted), m_strClassId.c_str())).c_str()));
    if (m_pContainer) m_pBox->show();
    return REGDB_E_CLASSNOTREG;
}

HRESULT RyControlSite::DoVerb(LONG) { return OLE_E_NOTRUNNING; }

void RyControlSite::SetRect(const RECT& rc)
{
    if (m_pBox) m_pBox->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

void RyOccManager::Enable() { s_pManager = this; }

RyOccManager::~RyOccManager()
{
    if (s_pManager == this) s_pManager = nullptr;
}

RyOccManager* RyOccManager::Get() { return s_pManager; }
