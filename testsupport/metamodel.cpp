// The shipped metamodel of tests.
#include "testsupport/metamodel.h"

#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/repository.h"

ShippedMetamodel::ShippedMetamodel(TestApplication& app, const JnMdObjectOps& objectOps) : m_app(app)
{
    // The real program folder, where the build copies the table files.
    RySetProgramDir(nullptr);
    m_pMeta = std::make_unique<JnMetaData>(objectOps);
    // The application gets a plain pointer; ownership stays with m_pMeta.
    m_app.pkMetaData = m_pMeta.get();
    if (!m_pMeta->Loaded()) {
        // The reports are gathered into the failure text before they are cleared below.
        std::string strReports;
        for (const auto& m : m_app.callbacks().messages) strReports += "\n  " + m.strText;
        ADD_FAILURE() << "the shipped type file did not load:" << strReports;
    }
    m_app.callbacks().messages.clear();
}

ShippedMetamodel::~ShippedMetamodel()
{
    // LoadTypeFileText may have put another metamodel in the application since; that one is left
    // in place.
    if (m_app.pkMetaData == m_pMeta.get()) m_app.pkMetaData = nullptr;
}

std::unique_ptr<JnMetaData> LoadTypeFileText(TestApplication& app, const TempDir& dir, const std::string& strText)
{
    WriteFileBytes(dir.File("rytyp.tab"), strText);
    // The program folder stays redirected to dir after the return, until something sets it again.
    RySetProgramDir(dir.path().c_str());
    auto pMeta = std::make_unique<JnMetaData>();
    // The application does not own the result, so the caller must keep it alive while the
    // application uses it.
    app.pkMetaData = pMeta.get();
    return pMeta;
}

std::vector<std::string> LineErrors(const RecordingCallbacks& callbacks)
{
    std::vector<std::string> texts;
    for (const auto& m : callbacks.messages)
        if (m.iId == kMsgLineError) texts.push_back(m.strText);
    return texts;
}
