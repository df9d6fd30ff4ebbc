// The change log "updatID.dat" of a group model: one line per update, with its number,
// time, user and the high tide of object numbers after it.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryctime.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/metadata.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {
// Reads and appends the lines of the change log and answers questions about them: the highest
// change, the highest tide, and the time, user or tide of one change. The readers take a read
// lock, go through the file line by line and leave the parsing to fScanChg. Writing needs a
// pending change in m_pChange, which SetNextChangeNo makes; fRecordChange appends it, forces it to
// disk and then drops it.
const char kSource[] = "Src\\GrpMdl\\Ktlog";

// Reads four numbers of a line in 64 bits and keeps them when each fits 32.
int fScanLine(const char* pszLine, const char* pszFormat, int nFields, JnChange& chg)
{
    // The last value starts at -1, so a line of three fields passes the range check and yields the
    // high tide -1, meaning none recorded.
    long long all[4] = {0, 0, 0, -1};
    if (std::sscanf(pszLine, pszFormat, &all[0], &all[1], &all[2], &all[3]) != nFields) return 0;
    for (long long ll : all)
        if (ll < INT32_MIN || ll > INT32_MAX) return 0;
    chg.lChange = static_cast<LONG>(all[0]);
    chg.lTime = static_cast<LONG>(all[1]);
    chg.surUser = static_cast<LONG>(all[2]);
    chg.surHighTide = static_cast<LONG>(all[3]);
    return 1;
}
} // namespace

// A nonzero chg.lChange on entry is a filter: a line with another number fails. The result is
// built in a local record, so chg keeps its old values on failure and a caller can go on using it
// as the search key.
int JnGrpMdl::fScanChg(const char* pszLine, JnChange& chg)
{
    if (!pszLine) return 0;
    std::string strLine = GmLine(pszLine);
    JnChange found;
    std::string strTriple = GmText(kTxtChangeTripleFormat);
    // The resource's "%ld" fields read as 64-bit numbers.
    for (size_t i; (i = strTriple.find("%ld")) != std::string::npos;) strTriple.replace(i, 3, "%lld");
    if (!fScanLine(strLine.c_str(), "%lld %lld %lld %lld", 4, found) &&
        !fScanLine(strLine.c_str(), strTriple.c_str(), 3, found))
        return 0;
    if (chg.lChange != 0 && found.lChange != chg.lChange) return 0;
    chg = found;
    return 1;
}

// With chg.lChange set, the first line bearing that number is the result. With 0, the last line of
// the file is, and it must parse: there is no stepping back to an earlier good line.
int JnGrpMdl::fReadChg(JnChange& chg)
{
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    JnFileDesc file;
    char sz[RY_MAX_PATH];
    if (!file.fOpen(LogFile(sz), "r")) return 0;
    char szLine[256];
    std::string strLast;
    bool fAny = false;
    while (file.fGets(szLine, sizeof szLine)) {
        if (chg.lChange != 0) {
            if (fScanChg(szLine, chg)) return 1;
            continue;
        }
        strLast = szLine;
        fAny = true;
    }
    return chg.lChange == 0 && fAny && fScanChg(strLast.c_str(), chg);
}

int JnGrpMdl::fRecordChange()
{
    if (!m_pChange || m_pChange->lChange == 0) return 1;
    LONG lOut = 0;
    // While renumbering is on, the numbers come out of a gap, so the tide logged is the one in the
    // temporary tide file and not the one SetHighTide left in the pending change.
    LONG lTide = CheckRenumEnabled() ? Tide(lOut) : m_pChange->surHighTide;
    {
        JnFileDesc file(Fs());
        char sz[RY_MAX_PATH];
        if (!file.fOpen(LogFile(sz), "a")) return 0;
        if (!file.fPrintf("%ld\t%ld\t%ld\t%ld\n", static_cast<long>(m_pChange->lChange),
                          static_cast<long>(m_pChange->lTime), static_cast<long>(m_pChange->surUser),
                          static_cast<long>(lTide)) ||
            !file.fSync() || !file.Close())
            return 0;
    }
    m_lLastChange = m_pChange->lChange;
    if (JnLocalMdl* pMdl = Mdl())
        if (!pMdl->fSetGrpMdlChg()) return 0;
    m_pChange.reset();
    return 1;
}

LONG JnGrpMdl::surGetHiChange(LONG& lTime)
{
    lTime = -1;
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    JnFileDesc file;
    char sz[RY_MAX_PATH];
    if (!file.fOpen(LogFile(sz), "r")) return 0;
    char szLine[256];
    LONG lHigh = 0;
    while (file.fGets(szLine, sizeof szLine)) {
        JnChange chg;
        // Skips unreadable lines and compares numbers, so the order of the lines does not matter:
        // 5, 9, 7 gives 9 with the time of 9. Of equal numbers the first one's time stays.
        if (!fScanChg(szLine, chg) || chg.lChange <= lHigh) continue;
        lHigh = chg.lChange;
        lTime = chg.lTime;
    }
    return lHigh;
}

LONG JnGrpMdl::GetMaxShift()
{
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    JnFileDesc file;
    char sz[RY_MAX_PATH];
    if (!file.fOpen(LogFile(sz), "r")) return -1;
    char szLine[256];
    bool fAny = false;
    LONG lHigh = 0;
    while (file.fGets(szLine, sizeof szLine)) {
        JnChange chg;
        if (!fScanChg(szLine, chg)) continue;
        // The first readable line sets the value as it is, and only later ones are compared with
        // it.
        lHigh = fAny ? std::max(lHigh, chg.surHighTide) : chg.surHighTide;
        fAny = true;
    }
    return fAny ? lHigh : -1;
}

LONG JnGrpMdl::surGetChgShift(LONG lChange)
{
    // Zero must be kept out, since fReadChg would take it as a request for the last line.
    RY_ASSERT_AT(lChange != 0, 132, return -1);
    JnChange chg;
    chg.lChange = lChange;
    return fReadChg(chg) ? chg.surHighTide : -1;
}

LONG JnGrpMdl::tGetChgTim(LONG lChange)
{
    RY_ASSERT_AT(lChange != 0, 117, return -1);
    JnChange chg;
    chg.lChange = lChange;
    return fReadChg(chg) ? chg.lTime : -1;
}

RyString JnGrpMdl::sGetChange(LONG lChange, LONG& surUser)
{
    JnChange chg;
    chg.lChange = lChange;
    // surUser is left untouched when the change is not found.
    if (lChange == 0 || !fReadChg(chg)) return RyString(GmText(kTxtUnknownRecord));
    surUser = chg.surUser;
    RyCTime time(chg.lTime);
    RyString str(time.GetLongDate());
    str += " - ";
    str += time.GetTime(0);
    return str;
}

int JnGrpMdl::fSetHiChg()
{
    LONG lTime = 0;
    if (surGetHiChange(lTime) > 0) return 1;
    // The order matters: without a pending change fRecordChange reports success and writes
    // nothing.
    return SetNextChangeNo() && fRecordChange();
}
