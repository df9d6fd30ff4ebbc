// The modal service in use, and the one without a user.
#include "platform/rygui/rymodal.h"

RyModalService::~RyModalService() = default;

namespace {
class NoUserModalService : public RyModalService {
public:
    int MessageBox(const char*, const char*, unsigned uFlags, Window*) override
    {
        // The low four bits are the button set and the icons start at 0x10, so MB_YESNO |
        // MB_ICONQUESTION, 0x24, masks to 4 and answers IDNO.
        unsigned uButtons = uFlags & 0xF;
        if (uButtons == MB_OK) return IDOK;
        return uButtons == MB_YESNO ? IDNO : IDCANCEL;
    }
    void Beep() override {}
};

NoUserModalService g_noUser;
RyModalService* g_pService = &g_noUser;
} // namespace

RyModalService* RyGetModalService() { return g_pService; }

RyModalService* RySetModalService(RyModalService* pService)
{
    RyModalService* pOld = g_pService;
    // Null becomes g_noUser, so g_pService is never null.
    g_pService = pService ? pService : &g_noUser;
    return pOld;
}
