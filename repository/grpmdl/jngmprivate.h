// Helpers the group model's sources share: whole-file rewrites in one step, the time,
// and the reports by message id. Private to the group model's sources.
#pragma once

#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/rytypes.h"

#include <functional>
#include <memory>
#include <vector>
#include <utility>
#include <string>

class JnFileDesc;
class JnObj;
class JnVerb;
class JnVerbGroup;

// The load alias and id mask of one model's configuration records, restored when it ends.
class GmLoadAliasScope {
public:
    explicit GmLoadAliasScope(int iAlias)
    {
        if (!pk_APP) return;
        pk_APP->lConfigAlias = SetHighByte(0, static_cast<unsigned char>(iAlias));
        pk_APP->lConfigMask = 0x00FFFFFF;
    }
    GmLoadAliasScope(const GmLoadAliasScope&) = delete;
    GmLoadAliasScope& operator=(const GmLoadAliasScope&) = delete;
    ~GmLoadAliasScope()
    {
        if (!pk_APP) return;
        pk_APP->lConfigAlias = 0;
        pk_APP->lConfigMask = -1;
    }
};

// Writes a new file beside the path with the writer, puts it on the disk and renames it
// over the path, so that the path holds either the old or the whole new content; the
// new file is removed when anything fails. 1 on success.
int fGmRewrite(const char* pszPath, const std::function<int(JnFileDesc&)>& fnWrite,
               RyFileSystem& fs = RyDefaultFileSystem());
// Seconds since 1970, from the application's clock.
int32_t GmNow();
// The text of a resource as a format, "" when missing.
const char* GmText(int iId);
// A line with its line end stripped, at most 255 characters kept.
std::string GmLine(const char* pszLine);
// The verb ids of a verb group as bits, so that a test per triple costs no walk of the group.
std::vector<bool> GmVerbIds(JnVerbGroup* pGroup);
bool GmHasVerb(const std::vector<bool>& ids, JnVerb* pVerb);
// An object's full name (with its type, and its library model's name), "" for none.
std::string GmName(JnObj* pObj);
// The progress text "<model> - <text>".
void GmProgress(const char* pszModel, int iText);
// An object that comes with the model: of a system-value type, or unscoped of a numeric type.
bool GmIsModelValue(JnObj& obj);

// A stand-in of an object that the group model's run of its triples is read into, so that
// the object's own triples stay as they are; the triples read go with it.
class GmStandIn {
public:
    explicit GmStandIn(const JnObj& obj);
    GmStandIn(const GmStandIn&) = delete;
    GmStandIn& operator=(const GmStandIn&) = delete;
    ~GmStandIn();
    JnObj& Obj() { return *m_pObj; }

private:
    std::unique_ptr<JnObj> m_pObj;
};

// The password file "mdlsur.tab": one line "<user id>\t<hash>" per user with a password,
// the hash a salted crypt(3) one ("$y$..."). No line means the empty password. A line
// without both fields is reported and fails every check and change; the file is then
// never rewritten.
class JnGrpMdlPasswords {
public:
    explicit JnGrpMdlPasswords(std::string strPath) : m_strPath(std::move(strPath)) {}
    // 1 when the password is the user's.
    int fCheck(LONG surUser, const char* pszPassword) const;
    // Sets, replaces or (with an empty password) removes the user's line; 1 on success.
    int fSet(LONG surUser, const char* pszPassword) const;

private:
    std::string m_strPath;
};
