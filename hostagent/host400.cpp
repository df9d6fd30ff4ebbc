// The AS/400 host programs of the agent.
#include "hostagent/host400.h"

#include "hostagent/check/hostfilecheck.h"
#include "hostagent/hostfile.h"
#include "hostagent/hostserve.h"

#include "platform/ryhost/ryhosttext.h"
#include "platform/ryutil/rytextlines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// The widths of the programs' parameters.
constexpr size_t kTransferLen = 2008, kSubmitLen = 469, kDeleteLen = 24, kRetrieveLen = 124, kChangeLen = 28,
                 kDeleteJobLen = 27, kMessageLen = 141;
// A transfer record holds its lines from byte 8 on, 20 slots of 100 bytes: 8 + 20 * 100 = 2008,
// which is kTransferLen. The three numbers must change together.
constexpr int kTransferLines = 20, kLineSlot = 100;
// Messages kept for one user at most; older ones are dropped.
constexpr size_t kMaxMessages = 200;

// Host fields are filled with blanks to their width, so the blanks and zero bytes at the end are
// not part of the value. A field of blanks alone becomes the empty string; leading blanks stay.
std::string TrimRight(std::string str)
{
    while (!str.empty() && (str.back() == ' ' || str.back() == 0)) str.pop_back();
    return str;
}

// Reads one fixed-width field of a parameter block as trimmed text. Offsets count from 0, and byte
// 0 belongs to the answer, which is why the programs' first input field starts at 1.
std::string Field(const RyHostText& text, const std::vector<unsigned char>& block, size_t iOffset, size_t iLen)
{
    // A field that does not lie wholly inside the block reads as empty, which the callers then
    // treat like a blank field.
    if (iOffset + iLen > block.size()) return std::string();
    std::vector<unsigned char> src(block.begin() + static_cast<long>(iOffset),
                                   block.begin() + static_cast<long>(iOffset + iLen));
    // FromHost is given iLen + 1 as its length, so the source is made one byte longer to match the
    // buffer.
    src.push_back(kRyHostBlank);
    std::vector<char> buf(iLen + 1);
    text.FromHost(src.data(), buf.data(), static_cast<int>(iLen + 1));
    // The buffer is read as a C string, so a zero character inside the field ends the value there.
    return TrimRight(buf.data());
}

// The counterpart of Field: writes str into a field of iLen bytes. A field that would pass the end
// of the block is not written at all, and the caller is not told.
void Put(const RyHostText& text, std::vector<unsigned char>& block, size_t iOffset, size_t iLen, const std::string& str)
{
    if (iOffset + iLen > block.size()) return;
    text.ToHost(str.c_str(), block.data() + iOffset, static_cast<int>(iLen));
}

// The answer's return code in its first two bytes.
void Code(const RyHostText& text, std::vector<unsigned char>& block, int iCode)
{
    // The code also covers byte 1, where the input fields begin. Whatever a program still needs
    // from its first field must be read before this call. The min keeps the write inside a block
    // shorter than two bytes.
    Put(text, block, 0, std::min<size_t>(2, block.size()), std::to_string(iCode));
}

// A path that exists already counts as made. mkdir makes the last level alone, so a caller makes
// the parent first, as Transfer does with the library and then the file.
int fMakeFolder(const std::string& strPath) { return mkdir(strPath.c_str(), 0700) == 0 || errno == EEXIST; }

// Local time as text: the date takes 10 characters and the time 6, the widths RetrieveJob answers
// them in.
void Now(std::string& strDate, std::string& strTime)
{
    const std::time_t t = std::time(nullptr);
    std::tm tmNow{};
    localtime_r(&t, &tmNow);
    char sz[32];
    std::strftime(sz, sizeof sz, "%d/%m/%Y", &tmNow);
    strDate = sz;
    std::strftime(sz, sizeof sz, "%H%M%S", &tmNow);
    strTime = sz;
}

// The job's name in messages and logs: number 42 of user ANNA for object PAY gives
// 000042/ANNA/PAY.
std::string JobId(const Host400Job& job)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%06d/%s/%s", job.iNumber, job.strUser.c_str(), job.strName.c_str());
    return sz;
}

// Tabs separate the fields of the job list and newlines end its records and the attribute lines,
// so free text must hold neither when it is stored.
std::string NoTabs(std::string str)
{
    std::replace(str.begin(), str.end(), '\t', ' ');
    std::replace(str.begin(), str.end(), '\n', ' ');
    return str;
}
} // namespace

// Libraries, files, members and objects follow the rule for user names. The names become parts of
// paths below the root, so they are checked with this before a path is built from them.
int fValidHostObjectName(const std::string& strName) { return fValidUserName(strName); }

// Picks the checker by the member's type, in any case of letters, and returns its findings; an
// empty list means that the member passed. The file is read whole first, and one that cannot be
// opened is checked as empty text.
std::vector<std::string> CheckHostMember(const std::string& strPath, const std::string& strType)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string strText = ss.str();
    const std::string strKind = RyHostUpper(strType);
    if (strKind == "PF") return CheckDdsSource(strText, 0);
    // PF and LF fix the second argument at 0 and 1; for DDS the source text itself decides which
    // of the two kinds of file it describes.
    if (strKind == "DDS") return CheckDdsSource(strText, fDdsLogicalFile(strText));
    if (strKind == "LF") return CheckDdsSource(strText, 1);
    if (strKind == "DSP" || strKind == "DSPF" || strKind == "PRT" || strKind == "PRTF")
        return CheckDdsSource(strText, kDdsDeviceFile);
    // The RPG checks also get the member's bare name, without its folders.
    const std::string strMember = std::filesystem::path(strPath).filename().string();
    if (strKind == "RPG") return CheckRpgSource(strText, 0, strMember);
    if (strKind == "RP4" || strKind == "SR4") return CheckRpgSource(strText, 1, strMember);
    if (strKind == "MSG") return CheckMsgFileSource(strText);
    if (strKind == "VAL") return CheckValueFileSource(strText);
    if (strKind == "UIM" || strKind == "PNL") return CheckUimSource(strText);
    // Any other member: its positions and width.
    const size_t iWidth = strKind == "RP4" || strKind == "SR4" ? 100 : 80;
    std::vector<std::string> findings;
    int iLine = 0;
    for (const std::string& strLine : SplitLines(strText)) {
        ++iLine;
        if (strLine.size() > iWidth)
            findings.push_back("line " + std::to_string(iLine) + ": longer than " + std::to_string(iWidth) +
                               " positions");
        // One finding a line is enough, hence the break. The cast matters where char is signed: a
        // byte such as 0xE9 would be negative there and pass for a control character. A tab, 0x09,
        // does count as one.
        for (const char c : strLine)
            if (static_cast<unsigned char>(c) < 0x20) {
                findings.push_back("line " + std::to_string(iLine) + ": a control character");
                break;
            }
    }
    return findings;
}

Host400::Host400(const std::string& strRoot)
    : m_strRoot(strRoot), m_strJobsFile(strRoot + "/.jobs"), m_strLockFile(strRoot + "/.jobs.lock")
{
    {
        // LoadJobs rewrites the job list and expects its caller to hold m_mutex.
        const std::lock_guard<std::mutex> lock(m_mutex);
        LoadJobs();
    }
    // The thread starts last, when the list is loaded and the paths are set, because Work uses
    // them at once.
    m_worker = std::thread(&Host400::Work, this);
}

// Stops the worker and waits for it. Work looks at m_fStop between jobs, so a job that is running
// is finished first and the join can take that long.
Host400::~Host400()
{
    {
        // The flag is set under the mutex so that it cannot fall between the worker's test of it
        // and its wait, where the notification would be lost.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_fStop = 1;
    }
    m_changed.notify_all();
    m_worker.join();
}

// Runs the program of that name on the block, which carries both the parameters and the answer.
// False means that no program took the call; a program that refuses its input still returns true,
// with code 1 in the block and a message in the session.
bool Host400::fCall(Host400Session& session, const RyHostText& text, const std::string& strProgram,
                    std::vector<unsigned char>& block)
{
    struct Program {
        const char* pszName;
        size_t iLen;
        void (Host400::*pfn)(Host400Session&, const RyHostText&, std::vector<unsigned char>&);
    };
    // Each program is listed with the exact size of its block. The offsets used in the methods
    // below rely on that size having been checked here.
    static const Program kPrograms[] = {
        {"YJNTRFSRCX", kTransferLen, &Host400::Transfer},   {"YJNSBMJOBC", kSubmitLen, &Host400::Submit},
        {"YJNDLTOBJC", kDeleteLen, &Host400::DeleteObject}, {"YJNRTVJOBX", kRetrieveLen, &Host400::RetrieveJob},
        {"YJNCHGJOBC", kChangeLen, &Host400::ChangeJob},    {"YJNDLTJOBX", kDeleteJobLen, &Host400::DeleteJob},
    };
    // The message program stands apart from the table: it takes a block of at least its length,
    // and byte 0 answers whether there is a message, 0 for yes and 1 for none, followed by 140
    // bytes of text.
    if (strProgram == "YJNRTVMSGC" && block.size() >= kMessageLen) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // The worker leaves the messages of ended jobs under the user's name. They move to the
            // session that asks first, behind the messages it already has, and other sessions of
            // that user do not see them.
            auto& pending = m_jobMessages[session.strUser];
            while (!pending.empty()) {
                session.messages.push_back(pending.front());
                pending.pop_front();
            }
        }
        Put(text, block, 0, 1, session.messages.empty() ? "1" : "0");
        Put(text, block, 1, 140, session.messages.empty() ? "" : session.messages.front());
        // One message leaves per call, the oldest first, so a caller repeats the call until byte 0
        // answers 1.
        if (!session.messages.empty()) session.messages.pop_front();
        return true;
    }
    for (const Program& program : kPrograms) {
        if (strProgram != program.pszName) continue;
        // A parameter of another size is not this program's.
        if (block.size() != program.iLen) {
            // The program exists but the call is wrong, so the answer is code 1 and a message, not
            // the false of an unknown program.
            session.messages.push_back("CPD0172 Parameters passed on CALL do not match those required by " +
                                       strProgram);
            Code(text, block, 1);
            return true;
        }
        // The lock ends with this block, before the call: RetrieveJob locks m_mutex itself, and
        // locking a std::mutex twice in one thread is not allowed. ChangeJob and DeleteJob load
        // the list themselves, under the file lock.
        if (program.pfn == &Host400::RetrieveJob) {
            // The list as the root's other processes left it.
            const std::lock_guard<std::mutex> lock(m_mutex);
            LoadJobs();
        }
        (this->*program.pfn)(session, text, block);
        return true;
    }
    return false;
}

// Receives a source member in steps: OPEN names it, each TRNFR adds up to 20 lines, CLOSE writes
// the file. Until CLOSE the lines live in the session alone, so a transfer that is broken off
// leaves the stored member as it was.
void Host400::Transfer(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    const std::string strOperation = Field(text, block, 1, 5);
    // Returns void like the method, so that "return Refuse(...)" can report a failure and leave in
    // one statement.
    auto Refuse = [&](const std::string& strMessage) {
        session.messages.push_back(strMessage);
        HostLog(session.strUser + ": " + strMessage);
        Code(text, block, 1);
    };
    if (strOperation == "OPEN") {
        // An earlier transfer that was not closed is dropped before the new names are checked.
        // After a refused OPEN no transfer is open, and TRNFR and CLOSE are refused too.
        session.fTransferOpen = 0;
        session.lines.clear();
        session.strCounts.clear();
        const std::string strLib = Field(text, block, 8, 10), strFile = Field(text, block, 18, 10),
                          strMember = Field(text, block, 28, 10), strType = Field(text, block, 38, 3);
        for (const std::string& strName : {strLib, strFile, strMember})
            if (!fValidHostObjectName(strName)) return Refuse("CPD0078 Name '" + strName + "' is not valid");
        // The user's own folder must be there already: only the library and the file below it are
        // made, and without their parent the mkdir fails.
        const std::string strArea = m_strRoot + "/" + session.strUser;
        if (!fMakeFolder(strArea + "/" + strLib) || !fMakeFolder(strArea + "/" + strLib + "/" + strFile))
            return Refuse("CPF5813 File " + strFile + " in library " + strLib + " cannot be made");
        session.strMemberPath = strArea + "/" + strLib + "/" + strFile + "/" + strMember;
        // Kept until CLOSE, which writes it beside the member as its .attr file, one key=value a
        // line. NoTabs keeps a newline in the text from starting another line there.
        session.strAttributes = "type=" + RyHostUpper(strType) + "\ndate=" + Field(text, block, 41, 6) +
                                "\ntext=" + NoTabs(Field(text, block, 47, 50)) + "\n";
        session.fTransferOpen = 1;
        Code(text, block, 0);
    } else if (strOperation == "TRNFR") {
        if (!session.fTransferOpen) return Refuse("CPF5149 No member is open for the transfer");
        // The count is two characters. "7 " is trimmed to 7 and " 7" is read as 7, as strtol skips
        // leading blanks, while "7X" leaves pEnd on the X and is refused.
        const std::string strCount = Field(text, block, 6, 2);
        char* pEnd = nullptr;
        const long lCount = std::strtol(strCount.c_str(), &pEnd, 10);
        if (strCount.empty() || *pEnd || lCount < 1 || lCount > kTransferLines) {
            // After a bad count the transfer is closed, so that a CLOSE cannot store a member with
            // lines left out.
            session.fTransferOpen = 0;
            return Refuse("CPF5150 A transfer record counts " + strCount + " lines: 1 to 20 are taken");
        }
        // Line i starts at 8 + i * 100: the first at byte 8, the twentieth at 1908, ending with
        // the block at 2008. The limit on lCount keeps the offsets inside.
        for (long i = 0; i < lCount; ++i)
            session.lines.push_back(Field(text, block, 8 + static_cast<size_t>(i) * kLineSlot, kLineSlot));
        // Only for the log entry at CLOSE: 47 lines may show there as "20, 20, 7".
        session.strCounts += (session.strCounts.empty() ? "" : ", ") + std::to_string(lCount);
        Code(text, block, 0);
    } else if (strOperation == "CLOSE") {
        if (!session.fTransferOpen) return Refuse("CPF5149 No member is open for the transfer");
        // The transfer ends here even if storing fails below; the client then has to begin again
        // with OPEN.
        session.fTransferOpen = 0;
        std::string strContent;
        for (const std::string& strLine : session.lines) strContent += strLine + "\n";
        const size_t nLines = session.lines.size();
        session.lines.clear();
        std::string strReason;
        {
            // The member and its .attr file are written under one lock, so that two sessions
            // storing the same member in this process cannot mix their pairs.
            const std::lock_guard<std::mutex> store(m_storeMutex);
            if (!fHostWriteFile(session.strMemberPath, strContent, strReason) ||
                !fHostWriteFile(session.strMemberPath + ".attr", session.strAttributes, strReason))
                return Refuse("CPF5813 The member cannot be stored: " + strReason);
        }
        // The root and the slash after it are cut off, which leaves the path from the user's
        // folder on.
        HostLog(session.strUser + ": member " + session.strMemberPath.substr(m_strRoot.size() + 1) + " stored, " +
                std::to_string(nLines) + " lines in records of " +
                (session.strCounts.empty() ? std::string("none") : session.strCounts));
        Code(text, block, 0);
    } else {
        Refuse("CPF5151 No transfer operation '" + strOperation + "'");
    }
}

// Queues a job that checks a member and makes an object of it. The names and the member are
// checked first, so a refused request uses up no job number; the work itself is done later by the
// worker thread.
void Host400::Submit(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    Host400Job job;
    job.strUser = session.strUser;
    job.strSourceLib = Field(text, block, 1, 10);
    job.strSourceFile = Field(text, block, 11, 10);
    job.strMember = RyHostUpper(Field(text, block, 21, 10));
    job.strType = RyHostUpper(Field(text, block, 31, 3));
    job.strObject = RyHostUpper(Field(text, block, 34, 10));
    job.strObjectLib = Field(text, block, 44, 10);
    job.strText = Field(text, block, 54, 50);
    job.strName = job.strObject;
    // Five fields of 6 bytes, at 184, 190, 196, 202 and 208, joined with single blanks.
    // RetrieveJob builds its model in the same way and compares the whole string, so the two must
    // stay alike, blanks for empty fields included.
    for (size_t i = 0; i < 5; ++i) job.strModel += Field(text, block, 184 + 6 * i, 6) + (i < 4 ? " " : "");
    for (const std::string& strName :
         {job.strSourceLib, job.strSourceFile, job.strMember, job.strObject, job.strObjectLib})
        if (!fValidHostObjectName(strName)) {
            session.messages.push_back("CPD0078 Name '" + strName + "' is not valid");
            Code(text, block, 1);
            return;
        }
    struct stat st {};
    const std::string strPath =
        m_strRoot + "/" + job.strUser + "/" + job.strSourceLib + "/" + job.strSourceFile + "/" + job.strMember;
    // Only the member's presence is tested. RunJob reads it when the job runs, so a member stored
    // again in between is checked in its newer form.
    if (stat(strPath.c_str(), &st) != 0) {
        session.messages.push_back("CPF9815 Member " + job.strMember + " file " + job.strSourceFile + " in library " +
                                   job.strSourceLib + " not found");
        Code(text, block, 1);
        return;
    }
    Now(job.strDate, job.strTime);
    // Status 3 waits for the worker. Status 5 is passed over by fClaimJob until ChangeJob's action
    // 8 turns it into 3.
    job.iStatus = Field(text, block, 145, 1) == "1" ? 5 : 3;
    {
        // The mutex keeps out the other threads of this process, the file lock the other processes
        // on the same root. They are taken in this order wherever both are needed.
        const std::lock_guard<std::mutex> lock(m_mutex);
        const HostFileLock fileLock(m_strLockFile);
        std::string strReason = "the job list is locked";
        if (fileLock.fHeld()) {
            // Another process may have added jobs since the last load. Reading the list under the
            // file lock makes the next number new for all of them, and as it is the highest,
            // push_back keeps the list sorted.
            LoadJobs();
            job.iNumber = ++m_iLastNumber;
            m_jobs.push_back(job);
        }
        // Without the lock strReason still holds the text set above; otherwise fSaveJobs fills it.
        if (!fileLock.fHeld() || !fSaveJobs(strReason)) {
            // The job is not queued: the list keeps the jobs it had.
            if (fileLock.fHeld()) LoadJobs();
            const std::string strMessage = "CPF1338 Job " + job.strName + " not submitted: " + strReason;
            session.messages.push_back(strMessage);
            HostLog(session.strUser + ": " + strMessage);
            Code(text, block, 1);
            return;
        }
        // The worker waits for this counter to differ from the value it saw, so a notification
        // without the increment would not wake it for good.
        ++m_nChanges;
    }
    m_changed.notify_all();
    HostLog(session.strUser + ": job " + JobId(job) + " submitted");
    Code(text, block, 0);
}

// Removes the .obj file that RunJob writes; the listing of the same name stays. The object's name
// is put in upper case as in Submit, so both reach the same file.
void Host400::DeleteObject(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    const std::string strLib = Field(text, block, 1, 10), strObject = RyHostUpper(Field(text, block, 11, 10));
    for (const std::string& strName : {strLib, strObject})
        if (!fValidHostObjectName(strName)) {
            session.messages.push_back("CPD0078 Name '" + strName + "' is not valid");
            Code(text, block, 1);
            return;
        }
    // An object that is not there is as deleted: the first build finds none.
    const std::string strPath = m_strRoot + "/" + session.strUser + "/" + strLib + "/" + strObject + ".obj";
    // errno is tested straight after the failed remove, before another call can change it.
    if (std::remove(strPath.c_str()) == 0) {
        HostLog(session.strUser + ": object " + strLib + "/" + strObject + " deleted");
    } else if (errno != ENOENT) {
        session.messages.push_back("CPF2117 Object " + strObject + " in library " + strLib + " not deleted");
        Code(text, block, 1);
        return;
    }
    Code(text, block, 0);
}

// Answers one job per call and remembers its number in the session. With jobs 3, 7 and 9 of the
// same user and model, three calls answer them in turn, the fourth answers code 1 and the fifth
// begins again with 3.
void Host400::RetrieveJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    const std::string strUser = RyHostUpper(Field(text, block, 1, 10));
    std::string strModel;
    for (size_t i = 0; i < 5; ++i) strModel += Field(text, block, 11 + 6 * i, 6) + (i < 4 ? " " : "");
    // A user sees their own jobs alone: another user's list answers its end.
    if (strUser != session.strUser) {
        HostLog(session.strUser + ": refused the job list of another user");
        session.iLastJob = 0;
        return Code(text, block, 1);
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The jobs are in the order of their numbers: the list goes on after the last one answered.
    auto it = std::upper_bound(m_jobs.begin(), m_jobs.end(), session.iLastJob,
                               [](int i, const Host400Job& job) { return i < job.iNumber; });
    for (; it != m_jobs.end(); ++it) {
        const Host400Job& job = *it;
        if (job.strUser != strUser || job.strModel != strModel) continue;
        // The number is kept, not a position, so the list may be loaded again or lose jobs between
        // two calls without the next call going astray.
        session.iLastJob = job.iNumber;
        char szNumber[16];
        std::snprintf(szNumber, sizeof szNumber, "%06d", job.iNumber);
        // The answer fills byte 1 to 10 and 41 to 123. The model in bytes 11 to 40 stays as it was
        // sent.
        Put(text, block, 1, 10, job.strUser);
        Put(text, block, 41, 6, szNumber);
        Put(text, block, 47, 10, job.strName);
        Put(text, block, 57, 1, std::to_string(job.iStatus));
        Put(text, block, 58, 10, job.strDate);
        Put(text, block, 68, 6, job.strTime);
        Put(text, block, 74, 50, job.strText);
        // The user starts at byte 1: the code of an answered job takes byte 0 alone.
        Put(text, block, 0, 1, "0");
        return;
    }
    // The end of the list: the next call starts it again.
    session.iLastJob = 0;
    Code(text, block, 1);
}

// Finds a user's job by binary search, which relies on the order by number that LoadJobs sets up.
// The caller holds m_mutex, and the pointer is good only until m_jobs is loaded again or loses a
// job. A number that belongs to another user gives null.
Host400Job* Host400::pkFindJob(const std::string& strUser, int iNumber)
{
    auto it = std::lower_bound(m_jobs.begin(), m_jobs.end(), iNumber,
                               [](const Host400Job& job, int i) { return job.iNumber < i; });
    return it != m_jobs.end() && it->iNumber == iNumber && it->strUser == strUser ? &*it : nullptr;
}

void Host400::ChangeJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    const std::string strUser = RyHostUpper(Field(text, block, 11, 10));
    // atoi gives 0 for a blank or unreadable number, while Submit starts a new list at 1.
    const int iNumber = std::atoi(Field(text, block, 21, 6).c_str());
    const std::string strAction = Field(text, block, 27, 1);
    const std::lock_guard<std::mutex> lock(m_mutex);
    const HostFileLock fileLock(m_strLockFile);
    LoadJobs();
    // A foreign user, a lock that was not obtained and an unknown number all end in the same "not
    // found" answer.
    Host400Job* pJob = strUser == session.strUser && fileLock.fHeld() ? pkFindJob(strUser, iNumber) : nullptr;
    if (!pJob) {
        session.messages.push_back("CPF1321 Job " + Field(text, block, 21, 6) + "/" + strUser + "/" +
                                   Field(text, block, 1, 10) + " not found");
        Code(text, block, 1);
        return;
    }
    int& iStatus = pJob->iStatus;
    int fDone = 1;
    // Action 5 takes a job from status 3 to 5, and 8 takes it back; 8 also succeeds without a
    // change on 2 and 3. Action 9 sets 9 from 3, 4 or 5. Action 6 changes nothing and just answers
    // the status. In the comma expressions the assignment is made and 1 is the result.
    if (strAction == "5")
        fDone = iStatus == 3 ? (iStatus = 5, 1) : 0;
    else if (strAction == "8")
        fDone = iStatus == 5 ? (iStatus = 3, 1) : iStatus == 2 || iStatus == 3;
    else if (strAction == "9")
        fDone = iStatus == 3 || iStatus == 4 || iStatus == 5 ? (iStatus = 9, 1) : 0;
    else if (strAction != "6")
        fDone = 0;
    if (!fDone) {
        session.messages.push_back("CPF1317 Job " + JobId(*pJob) + " cannot take action '" + strAction + "'");
        Code(text, block, 1);
        return;
    }
    // Copied because iStatus refers into m_jobs, which LoadJobs below empties.
    const int iNewStatus = iStatus;
    if (std::string strReason; strAction != "6" && !fSaveJobs(strReason)) {
        LoadJobs();
        // pJob no longer points to a job after the reload, so the message takes the number from
        // the block and not from JobId.
        const std::string strMessage = "CPF1317 Job " + Field(text, block, 21, 6) + " not changed: " + strReason;
        session.messages.push_back(strMessage);
        HostLog(session.strUser + ": " + strMessage);
        Code(text, block, 1);
        return;
    }
    // A job set back to 3 must wake the worker. A running job set to 9 is not interrupted: RunJob
    // finds the new status when it is done and keeps it.
    ++m_nChanges;
    m_changed.notify_all();
    Put(text, block, 27, 1, std::to_string(iNewStatus));
    Code(text, block, 0);
}

// Takes a job off the list unless it is active, status 4, since the worker would still have to
// record its end. The files the job has written stay.
void Host400::DeleteJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block)
{
    const std::string strUser = RyHostUpper(Field(text, block, 1, 10));
    const int iNumber = std::atoi(Field(text, block, 11, 6).c_str());
    const std::lock_guard<std::mutex> lock(m_mutex);
    const HostFileLock fileLock(m_strLockFile);
    LoadJobs();
    Host400Job* pJob = strUser == session.strUser && fileLock.fHeld() ? pkFindJob(strUser, iNumber) : nullptr;
    std::string strReason;
    if (pJob && pJob->iStatus != 4) {
        // The vector is contiguous, so the distance from its first element is the index to erase.
        // From here on pJob must not be used.
        m_jobs.erase(m_jobs.begin() + (pJob - m_jobs.data()));
        if (fSaveJobs(strReason)) {
            Code(text, block, 0);
            return;
        }
        // The file still has the job, so the list in memory gets it back.
        LoadJobs();
        HostLog(session.strUser + ": job " + Field(text, block, 11, 6) + " not removed: " + strReason);
    }
    // The number is read from the block before Code, and the same message serves for a job that
    // was not found, is active or could not be taken off the file.
    session.messages.push_back("CPF1362 Job " + Field(text, block, 11, 6) + "/" + strUser + " not removed");
    Code(text, block, 1);
}

// The worker thread's loop. It holds m_mutex all the time except while a job runs and while it
// waits, so no change can slip in between looking for a job and waiting.
void Host400::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_fStop) return;
        const unsigned nSeen = m_nChanges;
        Host400Job job;
        if (fClaimJob(job)) {
            // RunJob takes the mutex itself at its end, and the sessions must be able to use the
            // list meanwhile. It works on a copy of the job, as the list may be reloaded under it.
            lock.unlock();
            RunJob(job);
            lock.lock();
            continue;
        }
        // The condition also covers wake-ups without cause. A claim that failed, for want of the
        // lock or of a written list, waits here too for the next change instead of trying in a
        // tight loop.
        m_changed.wait(lock, [&] { return m_fStop || m_nChanges != nSeen; });
    }
}

// Marks the next job as active for this process and copies it out. The caller holds m_mutex. The
// list is in number order, so the lowest waiting number goes first.
bool Host400::fClaimJob(Host400Job& job)
{
    // A job waits if its status is 3, or if it is active for another process that no longer runs.
    // Jobs with this process's own mark are left out.
    const auto Waiting = [this]() -> Host400Job* {
        for (Host400Job& candidate : m_jobs)
            if (candidate.iStatus == 3 || (candidate.iStatus == 4 && candidate.strRunner != HostProcessMark() &&
                                           !fHostProcessRuns(candidate.strRunner)))
                return &candidate;
        return nullptr;
    };
    // A first look without the file lock, so that an idle worker does not take it for nothing.
    LoadJobs();
    if (!Waiting()) return false;
    const HostFileLock fileLock(m_strLockFile);
    if (!fileLock.fHeld()) return false;
    // Between the first look and the lock another process may have taken the job, so the list is
    // read and searched again.
    LoadJobs();
    Host400Job* pJob = Waiting();
    if (!pJob) return false;
    if (pJob->iStatus == 4) HostLog("job " + JobId(*pJob) + " was left active: it runs again");
    pJob->iStatus = 4;
    pJob->strRunner = HostProcessMark();
    // The copy is made before saving, as the reload after a failure would leave pJob pointing
    // nowhere.
    job = *pJob;
    // A job that cannot be marked active is not run: another process might take it too.
    if (std::string strReason; !fSaveJobs(strReason)) {
        HostLog("job " + JobId(job) + " cannot start: " + strReason);
        LoadJobs();
        return false;
    }
    return true;
}

// Checks the member, writes a listing in every case and an object only if nothing was found, then
// records the end. The files are handled without m_mutex; it is taken only for the list and the
// messages.
void Host400::RunJob(Host400Job job)
{
    const std::string strArea = m_strRoot + "/" + job.strUser;
    const std::string strMember = strArea + "/" + job.strSourceLib + "/" + job.strSourceFile + "/" + job.strMember;
    const std::vector<std::string> findings = CheckHostMember(strMember, job.strType);
    std::ifstream in(strMember, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string strListing = "Job " + JobId(job) + ": check of member " + job.strSourceLib + "/" + job.strSourceFile +
                             "(" + job.strMember + ") type " + job.strType + "\n\n";
    int iLine = 0;
    char szNumber[16];
    for (const std::string& strLine : SplitLines(ss.str())) {
        std::snprintf(szNumber, sizeof szNumber, "%6d ", ++iLine);
        strListing += szNumber + strLine + "\n";
    }
    strListing += "\n";
    for (const std::string& strFinding : findings) strListing += "*ERROR " + strFinding + "\n";
    strListing += findings.empty() ? "Object " + job.strObject + " made in library " + job.strObjectLib + ".\n"
                                   : std::to_string(findings.size()) + " finding(s): no object made.\n";
    const std::string strLibrary = strArea + "/" + job.strObjectLib;
    // Stands for the case that fMakeFolder fails, as the && then skips fHostWriteFile, which would
    // set the reason.
    std::string strReason = "the library cannot be made";
    int fMade =
        fMakeFolder(strLibrary) && fHostWriteFile(strLibrary + "/" + job.strObject + ".lst", strListing, strReason);
    // No object is written if the listing failed. An .obj from an earlier job is not removed here;
    // that is DeleteObject's part.
    if (fMade && findings.empty())
        fMade = fHostWriteFile(strLibrary + "/" + job.strObject + ".obj",
                               "object " + job.strObject + " of " + job.strSourceLib + "/" + job.strSourceFile + "(" +
                                   job.strMember + ") type " + job.strType + "\n",
                               strReason);
    if (!fMade) HostLog(job.strUser + ": job " + JobId(job) + " cannot write its listing or object: " + strReason);
    const std::lock_guard<std::mutex> lock(m_mutex);
    const HostFileLock fileLock(m_strLockFile);
    // The list may have changed while the job ran, so the job is looked up again by its number. It
    // can be gone: action 9 makes an active job one that DeleteJob accepts.
    LoadJobs();
    Host400Job* pJob = pkFindJob(job.strUser, job.iNumber);
    if (!pJob) return;
    // A job the user ended keeps that status.
    if (pJob->iStatus == 4) pJob->iStatus = fMade && findings.empty() ? 0 : 1;
    auto& pending = m_jobMessages[job.strUser];
    // Status 1 comes from findings or from files that could not be written. The messages wait in
    // memory for the user's next call of the message program.
    if (pJob->iStatus == 1) {
        pending.push_back("CPF9898 Job " + JobId(job) + " failed: see the listing " + job.strObjectLib + "/" +
                          job.strObject);
        for (const std::string& strFinding : findings) pending.push_back(job.strMember + " " + strFinding);
        while (pending.size() > kMaxMessages) pending.pop_front();
    }
    HostLog(job.strUser + ": job " + JobId(job) + " ended with status " + std::to_string(pJob->iStatus));
    // The job is no longer this process's, so its mark goes; fSaveJobs then writes an empty last
    // field.
    pJob->strRunner.clear();
    // Unwritten, the job stays active for this process: the next start runs it again.
    if (!fileLock.fHeld() || !fSaveJobs(strReason))
        HostLog("the end of job " + JobId(job) + " cannot be recorded: " + (fileLock.fHeld() ? strReason : "no lock"));
}

// Writes the whole list, one job a line with tabs between the fields, in the order in which
// LoadJobs reads them. The callers hold m_mutex and the file lock, so that no other process's
// change is overwritten.
bool Host400::fSaveJobs(std::string& strReason)
{
    // The last number has its own line, so the number of a deleted job is not given out again.
    std::string strContent = "last\t" + std::to_string(m_iLastNumber) + "\n";
    for (const Host400Job& job : m_jobs) {
        const std::string fields[] = {std::to_string(job.iNumber),
                                      job.strUser,
                                      job.strName,
                                      std::to_string(job.iStatus),
                                      job.strDate,
                                      job.strTime,
                                      NoTabs(job.strText),
                                      job.strModel,
                                      job.strSourceLib,
                                      job.strSourceFile,
                                      job.strMember,
                                      job.strType,
                                      job.strObject,
                                      job.strObjectLib,
                                      job.strRunner};
        std::string strLine;
        // The first field is the job's number and so not empty, which lets an empty strLine tell
        // where no tab is due.
        for (const std::string& str : fields) strLine += (strLine.empty() ? "" : "\t") + str;
        strContent += strLine + "\n";
    }
    if (fHostWriteFile(m_strJobsFile, strContent, strReason)) return true;
    strReason = "the job list cannot be written: " + strReason;
    HostLog(strReason);
    return false;
}

// Replaces the list in memory with the file's, which also undoes changes that were not saved. A
// missing file gives an empty list with last number 0. Pointers into m_jobs are void afterwards.
void Host400::LoadJobs()
{
    m_jobs.clear();
    m_iLastNumber = 0;
    std::ifstream in(m_strJobsFile, std::ios::binary);
    std::string strLine;
    while (std::getline(in, strLine)) {
        std::vector<std::string> fields;
        std::stringstream ss(strLine);
        std::string strField;
        while (std::getline(ss, strField, '\t')) fields.push_back(strField);
        if (fields.size() == 2 && fields[0] == "last") {
            m_iLastNumber = std::atoi(fields[1].c_str());
            continue;
        }
        // Fields that are not a job's, or names that would leave the user's area, are skipped.
        if (fields.size() != 14 && fields.size() != 15) continue;
        Host400Job job;
        job.iNumber = std::atoi(fields[0].c_str());
        job.strUser = fields[1];
        job.strName = fields[2];
        job.iStatus = std::atoi(fields[3].c_str());
        job.strDate = fields[4];
        job.strTime = fields[5];
        job.strText = fields[6];
        job.strModel = fields[7];
        job.strSourceLib = fields[8];
        job.strSourceFile = fields[9];
        job.strMember = fields[10];
        job.strType = fields[11];
        job.strObject = fields[12];
        job.strObjectLib = fields[13];
        // A job without a runner ends its line with a tab, and getline yields no field after it:
        // such a line has 14 fields, not 15.
        if (fields.size() == 15) job.strRunner = fields[14];
        // One bad name drops the job from the list, and from the file too at the next save. These
        // names later become paths in RunJob.
        int fValid = fValidUserName(job.strUser);
        for (const std::string* p :
             {&job.strSourceLib, &job.strSourceFile, &job.strMember, &job.strObject, &job.strObjectLib})
            fValid = fValid && fValidHostObjectName(*p);
        if (!fValid) continue;
        // Keeps new numbers above all loaded jobs even if the "last" line is absent or too low.
        m_iLastNumber = std::max(m_iLastNumber, job.iNumber);
        m_jobs.push_back(job);
    }
    // pkFindJob and RetrieveJob search by number and need this order. It also puts equal numbers
    // side by side, which std::unique requires to leave one job for each.
    std::sort(m_jobs.begin(), m_jobs.end(),
              [](const Host400Job& a, const Host400Job& b) { return a.iNumber < b.iNumber; });
    m_jobs.erase(std::unique(m_jobs.begin(), m_jobs.end(),
                             [](const Host400Job& a, const Host400Job& b) { return a.iNumber == b.iNumber; }),
                 m_jobs.end());
}
