// The numbers of a group model: the counter file "num.num", the next change, the high
// tide of object numbers an update reserves, the shift of temporary surrogates into real
// ones, and renumbering into the gaps of the number range.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/repository.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Hands out object and change numbers and turns the temporary, negative surrogates of new objects
// into real ones. ShiftSurrogates drives an update: SetHighTide reserves as many numbers as there
// are temporaries, and the tide, the number just above the reserved block, is added to each
// temporary surrogate. Normally the block follows the object counter in the counter file. When the
// renumbering flag file is set, it comes from the best fitting gap of the gap file instead, and
// the tide passes through a temporary file. The methods that change the counter file hold the
// write lock from load to save.
const char kSource[] = "Src\\GrpMdl\\Prup";
// The first number past the range of one model id.
constexpr int64_t kNumberLimit = 0x1000000;

// One gap of "renum.num": upper end, size, size again, 0 and a label.
struct Gap {
    LONG lEnd = 0;
    LONG lSize = 0;
    LONG lSize2 = 0;
    LONG lZero = 0;
    std::string strLabel;
    std::string strFirst;
};

// Splits a line at blanks, commas, tabs and line ends into at most five fields.
std::vector<std::string> ParseLine(const char* pszLine)
{
    std::vector<std::string> fields;
    std::string str = GmLine(pszLine);
    size_t i = 0;
    while (fields.size() < 5 && i < str.size()) {
        size_t iStart = str.find_first_not_of(" ,\t\r\n", i);
        if (iStart == std::string::npos) break;
        // The fifth field is a label and runs to the end of the line, blanks included: "16778000
        // 15 15 0 old part" ends in the field "old part".
        size_t iEnd = fields.size() == 4 ? str.size() : str.find_first_of(" ,\t\r\n", iStart);
        if (iEnd == std::string::npos) iEnd = str.size();
        fields.push_back(str.substr(iStart, iEnd - iStart));
        i = iEnd;
    }
    return fields;
}

// A decimal field as a number; 0 when it is not one whole.
int fNumber(const std::string& str, int64_t& ll)
{
    if (str.empty()) return 0;
    char* pszEnd = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an earlier ERANGE would make a good
    // number fail. Text such as "12x" fails because the end pointer stops at the x.
    errno = 0;
    ll = std::strtoll(str.c_str(), &pszEnd, 10);
    return *pszEnd == '\0' && errno != ERANGE;
}

// The number on the last line of a file; 0 when the file is missing or has none.
int fLastNumber(const char* pszPath, int64_t& ll)
{
    // Only the last line counts: if it is blank or does not start with a number, the result is 0
    // even when an earlier line has one.
    JnFileDesc file;
    if (!file.fOpen(pszPath, "r")) return 0;
    char sz[256];
    std::string strLast;
    while (file.fGets(sz, sizeof sz)) strLast = GmLine(sz);
    std::vector<std::string> fields = ParseLine(strLast.c_str());
    return !fields.empty() && fNumber(fields[0], ll);
}

int fReadGaps(const char* pszPath, std::vector<Gap>& gaps)
{
    JnFileDesc file;
    if (!file.fOpen(pszPath, "r")) return 0;
    char sz[256];
    while (file.fGets(sz, sizeof sz)) {
        std::vector<std::string> f = ParseLine(sz);
        Gap gap;
        int64_t al[4] = {};
        // Missing fields stay 0, and no line is refused here; the strict check of the file is
        // CheckRenumFileValidity.
        for (size_t i = 0; i < 4 && i < f.size(); ++i) fNumber(f[i], al[i]);
        gap.lEnd = static_cast<LONG>(al[0]);
        gap.lSize = static_cast<LONG>(al[1]);
        gap.lSize2 = static_cast<LONG>(al[2]);
        gap.lZero = static_cast<LONG>(al[3]);
        gap.strFirst = f.empty() ? "" : f[0];
        if (f.size() > 4) gap.strLabel = f[4];
        gaps.push_back(gap);
    }
    return 1;
}
} // namespace

// The counter file.

Numerator::Numerator(const char* pszPath, int fLoad, RyFileSystem& fs) : m_strPath(pszPath ? pszPath : ""), m_fs(fs)
{
    if (fLoad) m_fLoaded = Load();
}

// Line i must read "i value", and there must be exactly kCounters lines. Counters read before a
// bad line are already in m_al by then, so callers have to ask IsLoaded before they use or save
// them.
int Numerator::Load()
{
    JnFileDesc file;
    if (!file.fOpen(m_strPath.c_str(), "r")) return 0;
    char sz[256] = {};
    std::string strLast;
    int iLine = 0;
    for (; iLine < kCounters; ++iLine) {
        if (!file.fGets(sz, sizeof sz)) break;
        strLast = GmLine(sz);
        int iKind = -1, iValue = 0;
        if (std::sscanf(strLast.c_str(), "%d %d", &iKind, &iValue) != 2 || iKind != iLine) break;
        m_al[iLine] = iValue;
    }
    // One more read has to fail: a surplus line makes the file invalid and becomes the line shown
    // in the log.
    if (iLine == kCounters && !file.fGets(sz, sizeof sz)) return 1;
    if (iLine == kCounters) strLast = GmLine(sz);
    pkRepoCallbacks()->ErrorLog(kMsgBadLine, m_strPath.c_str(), strLast.c_str());
    return 0;
}

int Numerator::fSave()
{
    const LONG* al = m_al;
    if (fGmRewrite(
            m_strPath.c_str(),
            [al](JnFileDesc& file) {
                for (int i = 0; i < kCounters; ++i)
                    if (!file.fPrintf("%d %ld\n", i, static_cast<long>(al[i]))) return 0;
                return 1;
            },
            m_fs))
        return 1;
    pkRepoCallbacks()->ErrorLog(kMsgWriteError, m_strPath.c_str());
    return 0;
}

// Numbers and changes.

int JnGrpMdl::GetNextNum(LONG& lNumber, NumType eKind)
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    char sz[RY_MAX_PATH];
    Numerator num(NumFile(sz), 1, Fs());
    if (!num.IsLoaded()) return 0;
    // The counter holds the bare number; the model's id goes into the high byte only in the number
    // handed out.
    lNumber = SetHighByte(num.GetNext(eKind), static_cast<unsigned char>(m_iId));
    if (num.fSave()) return 1;
    // A number whose counter was not saved would be given out again by the next call, so it is
    // taken back as -1.
    lNumber = -1;
    return 0;
}

int JnGrpMdl::SetNextChangeNo()
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    // The old pending change goes first, so a failure further down leaves none rather than a stale
    // one.
    m_pChange.reset();
    char sz[RY_MAX_PATH];
    Numerator num(NumFile(sz), 1, Fs());
    if (!num.IsLoaded()) return 0;
    LONG lTime = 0;
    // The counter is checked against the highest change in the log and in the loaded data. The
    // mask strips the model's high byte so that the three compare. A counter of 10 with 12 in the
    // log raises an error and continues with 13.
    int64_t a = num.Get(NUM_CHANGE);
    int64_t b = surGetHiChange(lTime) & kMaxNumber;
    int64_t c = m_lHighChangeData & kMaxNumber;
    int64_t llNew = a + 1;
    if (a < b) {
        pkRepoCallbacks()->RaiseError(kMsgNumChangeBehindLog, 1, static_cast<long>(a), static_cast<long>(b));
        llNew = b + 1;
    } else if (a < c) {
        pkRepoCallbacks()->RaiseError(kMsgNumChangeBehindData, 1, static_cast<long>(a), static_cast<long>(c));
        llNew = c + 1;
    }
    if (llNew > kMaxNumber) return 0;
    num.Set(NUM_CHANGE, static_cast<LONG>(llNew));
    // The counter is saved before the change exists. If a later step fails, the number is lost,
    // which leaves a hole but no number used twice.
    if (!num.fSave()) return 0;
    m_pChange = std::make_unique<JnChange>();
    m_pChange->lChange = SetHighByte(static_cast<LONG>(llNew), static_cast<unsigned char>(m_iId));
    m_pChange->lTime = GmNow();
    m_pChange->surUser = CurrentUser();
    return 1;
}

// Lifts an object counter that lags behind the log or the loaded data. It changes only num, which
// the caller must save, and returns 0 to say that it corrected something.
int JnGrpMdl::CheckNumObjSur(Numerator& num)
{
    LONG a = num.Get(NUM_OBJECT);
    LONG m = GetMaxShift();
    // The test for -1 has to come before the mask, which would turn -1 into a large positive
    // number.
    if (m != -1) {
        m &= kMaxNumber;
        // SetHighTide logs the tide as counter plus one, so being one behind is the normal state:
        // with a tide of 101 a counter of 100 passes, while 99 is raised to 101.
        if (static_cast<int64_t>(a) < static_cast<int64_t>(m) - 1) {
            pkRepoCallbacks()->RaiseError(kMsgNumObjectBehindLog, 1, static_cast<long>(a), static_cast<long>(m));
            num.Set(NUM_OBJECT, m);
            return 0;
        }
    }
    LONG s = m_surHighData & kMaxNumber;
    if (a < s) {
        pkRepoCallbacks()->RaiseError(kMsgNumObjectBehindData, 1, static_cast<long>(a), static_cast<long>(s));
        num.Set(NUM_OBJECT, s);
        return 0;
    }
    return 1;
}

int JnGrpMdl::SetHighTide(LONG lLow)
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    char sz[RY_MAX_PATH];
    Numerator num(NumFile(sz), 1, Fs());
    if (!num.IsLoaded()) return 0;
    CheckNumObjSur(num);
    const int64_t a = num.Get(NUM_OBJECT);
    // lLow is the lowest temporary surrogate, so its negative is the count of numbers needed. With
    // the counter at 1000 and lLow at -5, t becomes 1005 and the tide 1006, leaving the high byte
    // aside; surrogates -1 to -5 then become 1005 to 1001. The sums are in 64 bits so that they
    // cannot wrap before the limit check.
    const int64_t llShift = -static_cast<int64_t>(lLow);
    const int64_t t = a + llShift;
    struct Band {
        int64_t llLow;
        int iMsg;
        bool fBox;
    };
    static const Band kBands[] = {{11777215, kMsgHighSurrogates5, false},
                                  {12777215, kMsgHighSurrogates4, false},
                                  {13777215, kMsgHighSurrogates3, false},
                                  {14777215, kMsgHighSurrogates2, true},
                                  {15777215, kMsgHighSurrogates1, true}};
    // Each band is a million wide, so one update gives at most one warning: t = 14900000 falls
    // only into the band above 14777215.
    for (const Band& band : kBands) {
        if (t <= band.llLow || t >= band.llLow + 1000000) continue;
        if (band.fBox && GetDefault(GmText(kTxtOptionsSection), GmText(kTxtShowHighSurrogateKey), 0))
            pkRepoCallbacks()->RaiseError(band.iMsg, 1, static_cast<long>(a), static_cast<long>(llShift));
        else
            pkRepoCallbacks()->ErrorLog(band.iMsg, static_cast<long>(a), static_cast<long>(llShift));
    }
    if (t >= kNumberLimit || llShift > kNumberLimit) {
        pkRepoCallbacks()->RaiseError(kMsgSurrogatesExhausted, 1, static_cast<long>(a), static_cast<long>(llShift));
        return 0;
    }
    num.Set(NUM_OBJECT, static_cast<LONG>(t));
    // With renumbering on, the counter file is left as it is, because the numbers will come from a
    // gap, and a change must already be pending. Otherwise num has to be saved before
    // SetNextChangeNo, which loads and rewrites the same file and would write the old object
    // counter back.
    if (CheckRenumEnabled()) {
        if (!m_pChange) return 0;
    } else if (!num.fSave() || (!m_pChange && !SetNextChangeNo())) {
        return 0;
    }
    m_pChange->surHighTide = SetHighByte(static_cast<LONG>(t + 1), static_cast<unsigned char>(m_iId));
    return 1;
}

int JnGrpMdl::ShiftSurrogates()
{
    JnLocalMdl* pMdl = Mdl();
    JnMetaData* pMeta = Meta();
    RY_ASSERT_AT(pMdl && pMeta, 580, return 0);
    LONG lLow = pMdl->surGetSurrogate();
    // The steps build on each other: SetHighTide needs the pending change, WriteNewTideFile stores
    // the gap's tide, and only then does TideInForce give the value that the shifts below use.
    if (!SetHighTide(lLow)) return 0;
    if (CheckRenumEnabled() && !WriteNewTideFile(lLow)) return 0;
    const LONG lTide = TideInForce();
    std::vector<JnObj*> fresh;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        for (JnObj* pObj : pType->Objects().Elements()) {
            for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next()) {
                // A shift of -1 marks a property that has none yet; one set earlier is kept.
                if (pProp->SurrogateShift() == -1) pProp->SurrogateShift() = lTide;
                pProp->surGetSurrogate() = pObj->surGetSurrogate();
            }
            ShiftAttr(pObj);
            // New objects are only collected here. ChangeKey files an object under another key in
            // its type, which must not happen while the loop walks that type's objects.
            if (pObj->fIsNewObject()) fresh.push_back(pObj);
        }
    for (JnObj* pObj : fresh) {
        LONG sur = pObj->surGetSurrogate();
        if (sur >= 0) continue;
        int64_t llNew = static_cast<int64_t>(lTide) + sur;
        RY_ASSERT(llNew > 0 && llNew <= INT32_MAX, continue);
        pObj->surSetSurrogate(static_cast<LONG>(llNew));
        // The type still has the object under its temporary number, so the old key is passed along
        // with the new one.
        if (JnObjType* pType = pObj->pkGetObjType()) pType->ChangeKey(pObj, sur, pObj->surGetSurrogate());
        for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
            pProp->surGetSurrogate() = pObj->surGetSurrogate();
    }
    // The temporaries are used up, so the low mark goes back to 0; otherwise the next update would
    // reserve numbers for them again.
    pMdl->ResetLowSur(0);
    return 1;
}

void JnGrpMdl::ShiftAttr(JnObj* pObj)
{
    if (!pObj || pObj->iGetGrpMdlId() != m_iId) return;
    JnObj* pQualifier = pObj->pobjGetQualifierAsName();
    if (!pQualifier) return;
    int64_t v = 0;
    // A name that is a negative number stands for a temporary surrogate and moves by the same
    // tide: with a tide of 1006, "-3" becomes "1003". The new name is positive, so a second pass
    // leaves it alone.
    if (fNumber(pObj->pszGetName(), v) && v < 0) {
        int64_t llNew = v + TideInForce();
        std::string strName = std::to_string(llNew);
        pObj->SetName(strName.c_str());
        pObj->MapChangeName();
    }
    if (JnObj* pScope = pObj->pobjGetScope(); pScope && pScope->fIsFromLibrary()) pScope->Reference();
    if (pQualifier->fIsFromLibrary()) pQualifier->Reference();
}

LONG JnGrpMdl::TideInForce()
{
    LONG lOut = 0;
    return CheckRenumEnabled() ? Tide(lOut) : Tide();
}

// Renumbering.

LONG JnGrpMdl::Tide(LONG& lOut)
{
    char sz[RY_MAX_PATH];
    int64_t ll = 0;
    // Falls back to Tide() when the file gives no number. lOut is set to 0 only when the file does
    // not exist; if it exists but holds no number, lOut keeps the caller's value.
    if (!fLastNumber(TempTideFile(sz), ll)) {
        if (!JnOSFile(sz).Exists()) {
            pkRepoCallbacks()->ErrorLog(kMsgRenumCannotOpen, sz);
            lOut = 0;
        }
        return Tide();
    }
    lOut = static_cast<LONG>(ll);
    return lOut;
}

int JnGrpMdl::CheckRenumEnabled()
{
    // The state lives in the file and is read again at each call. A missing file, or a last line
    // without a nonzero number, means off.
    char sz[RY_MAX_PATH];
    int64_t ll = 0;
    return fLastNumber(CheckRenumFile(sz), ll) && ll != 0;
}

int JnGrpMdl::EnableRenumbering()
{
    char sz[RY_MAX_PATH];
    if (!fGmRewrite(CheckRenumFile(sz), [](JnFileDesc& file) { return file.fPrintf("%d\n", 1); })) return 0;
    pkRepoCallbacks()->ErrorLog(kMsgRenumEnabled, Path());
    return 1;
}

int JnGrpMdl::DeleteTempRenumFiles()
{
    // Both files must go: the first switches renumbering off, and the second would offer an old
    // tide to the next run.
    char szCheck[RY_MAX_PATH], szTide[RY_MAX_PATH];
    JnOSFile(CheckRenumFile(szCheck)).Delete();
    JnOSFile(TempTideFile(szTide)).Delete();
    return 1;
}

// A result of 0 has two meanings that fFailed tells apart: without the enabling file renumbering
// is simply not wanted and fFailed stays false; a missing or corrupt gap file sets it.
int JnGrpMdl::CheckRenumFileValidity(bool& fFailed)
{
    fFailed = false;
    char szEnable[RY_MAX_PATH], szRenum[RY_MAX_PATH];
    if (!JnOSFile(EnableRenumFile(szEnable)).Exists()) return 0;
    ReNumFile(szRenum);
    JnFileDesc file;
    if (!file.fOpen(szRenum, "r")) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumMissing, szRenum);
        fFailed = true;
        return 0;
    }
    char sz[256];
    int nLines = 0;
    bool fValid = true;
    while (fValid && file.fGets(sz, sizeof sz)) {
        ++nLines;
        std::vector<std::string> f = ParseLine(sz);
        int64_t al[4] = {};
        bool fNumbers = f.size() >= 4;
        for (size_t i = 0; fNumbers && i < 4; ++i) fNumbers = fNumber(f[i], al[i]);
        // Sizes and upper ends compare as numbers, never as text.
        fValid = fNumbers && al[1] == al[2] && al[1] >= 0 && al[0] >= kNumberLimit;
        // A fourth field other than 0 is logged but does not make the line invalid.
        if (!fValid || al[3] != 0)
            pkRepoCallbacks()->ErrorLog(kMsgRenumInvalidEntry, Path(), f.empty() ? "" : f[0].c_str());
    }
    if (!fValid || nLines == 0) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumCorrupt, szRenum);
        fFailed = true;
        return 0;
    }
    return EnableRenumbering();
}

// Looks for the gap that leaves the least room over. For 10 numbers and gaps of 10, 15 and 40 it
// takes 15: the gap must be larger than the need, so 10 is out. Of equal gaps the first wins, and
// 0 means that none fits.
LONG JnGrpMdl::GetBestFit(LONG lLow)
{
    const int64_t n = -static_cast<int64_t>(lLow);
    char sz[RY_MAX_PATH];
    std::vector<Gap> gaps;
    if (!fReadGaps(ReNumFile(sz), gaps)) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumCannotOpen, sz);
        return 0;
    }
    int64_t llBest = kMaxNumber;
    int64_t llLargest = 0;
    LONG lEnd = 0;
    for (const Gap& gap : gaps) {
        llLargest = std::max<int64_t>(llLargest, gap.lSize2);
        int64_t llRoom = static_cast<int64_t>(gap.lSize2) - n;
        if (gap.lSize2 > n && llRoom < llBest) {
            llBest = llRoom;
            lEnd = gap.lEnd;
        }
    }
    if (lEnd == 0) pkRepoCallbacks()->ErrorLog(kMsgRenumNoGap, static_cast<int>(n), static_cast<int>(llLargest));
    return lEnd;
}

int JnGrpMdl::WriteNewTideFile(LONG lLow)
{
    LONG lEnd = GetBestFit(lLow);
    if (lEnd == 0) return 0;
    char sz[RY_MAX_PATH];
    if (!fGmRewrite(TempTideFile(sz),
                    [lEnd](JnFileDesc& file) { return file.fPrintf("%ld", static_cast<long>(lEnd)); })) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumCannotOpen, sz);
        return 0;
    }
    // The gap must shrink once its end is in use as the tide, or the next update would get the
    // same numbers again.
    return RewriteReNumFile(lEnd, lLow);
}

int JnGrpMdl::RewriteReNumFile(LONG lEnd, LONG lShift)
{
    const int64_t n = -static_cast<int64_t>(lShift);
    char sz[RY_MAX_PATH];
    std::vector<Gap> gaps;
    if (!fReadGaps(ReNumFile(sz), gaps)) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumCannotOpen, sz);
        return 0;
    }
    for (Gap& gap : gaps)
        if (gap.lEnd == lEnd) {
            // Numbers are taken from the top of the gap, below its end. For an end of 16778000, a
            // size of 15 and 10 numbers, 16777990 to 16777999 are used; the gap then ends at
            // 16777990 with size 5. Both sizes shrink together because the validity check wants
            // them equal.
            gap.lEnd = static_cast<LONG>(gap.lEnd - n);
            gap.lSize = static_cast<LONG>(gap.lSize - n);
            gap.lSize2 = static_cast<LONG>(gap.lSize2 - n);
        }
    if (fGmRewrite(sz, [&gaps](JnFileDesc& file) {
            for (const Gap& gap : gaps)
                if (!file.fPrintf("%ld\t%ld\t%ld\t%ld\t%s\n", static_cast<long>(gap.lEnd), static_cast<long>(gap.lSize),
                                  static_cast<long>(gap.lSize2), static_cast<long>(gap.lZero), gap.strLabel.c_str()))
                    return 0;
            return 1;
        }))
        return 1;
    pkRepoCallbacks()->ErrorLog(kMsgRenumCannotOpen, sz);
    return 0;
}
