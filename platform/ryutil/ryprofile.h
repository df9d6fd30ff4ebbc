// Profile files: "[section]" headers and "key=value" lines, as the user's settings file
// and each model's build file keep them.
//
// Section and key names compare without regard to case (Windows-1252 rules). Names and
// values are read with their surrounding blanks removed. Lines starting with ';' are
// comments. The first section of a name and the first key of a name in it count. A write
// changes only the line of its key (or adds one at the end of the section, or the section
// at the end of the file); every other line, its order and its line ending stay as they
// were. A write replaces the whole file in one step (the new content is written beside it
// and renamed over it) and is skipped when the file already holds the value. A file is read
// again only when it changed since it was last read or written here (its size, times or
// inode): what a write put in place is kept as read.
#pragma once

#include <string>

// Copies the value, or the default (null counts as "") when the key is missing, into the
// buffer of iSize bytes, cut to iSize - 1 bytes and terminated; returns the count of bytes
// copied without the terminator.
int RyGetProfileString(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault,
                       char* pszBuf, int iSize);
// The key names of the section, each ended by a terminator and the list by one more, into
// the buffer of iSize bytes; names that do not fit are left out. Returns the count of bytes
// before the list's last terminator (0 for a missing section or file).
int RyGetProfileKeys(const char* pszFile, const char* pszSection, char* pszBuf, int iSize);
// The value read as a decimal number (leading blanks and a sign allowed, reading stops at
// the first other character); the default when the key is missing or its value does not
// begin with a number.
int RyGetProfileInt(const char* pszFile, const char* pszSection, const char* pszKey, int iDefault);
// Writes the key's value, creating the file when needed. A null value removes the key, a
// null key the whole section. Names and values holding a line break, a key holding '=' or
// starting with '[' or ';', and a section name holding ']' are refused, so a value never
// adds lines of its own. Returns 1 on success.
int RyWriteProfileString(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszValue);

// While a session is open on a file (named by the same path), the functions above read and
// change the file's content in memory: the file is read once when the session opens and
// written whole, in one step as a single write is, once when it ends and a write changed
// something. A file that could not be read when the session opened reads as missing and
// refuses writes, as it does without a session. Sessions on one file nest; the outermost
// one's end writes.
class RyProfileSession {
public:
    explicit RyProfileSession(const char* pszFile);
    RyProfileSession(const RyProfileSession&) = delete;
    RyProfileSession& operator=(const RyProfileSession&) = delete;
    // Ends the session when fEnd did not; a failure to write is then lost.
    ~RyProfileSession();
    // Ends the session. 1 when the file holds its content (or it had nothing to write, or an
    // outer session will write); 0 when the write failed, or a write was refused because the
    // file could not be read (errno tells why). Further calls answer 1.
    int fEnd();

private:
    std::string m_strFile;
    bool m_fOpen = false;
};

// How many times a profile file has been read from disk in this process: a read kept from
// before, while the file is unchanged, counts nothing (for the benchmarks and tests).
long long RyGetProfileFileReads();
// How many times the file, by that path, has been read from disk and written whole in this
// process (for the benchmarks).
struct RyProfileFileCounts {
    long long llReads = 0;
    long long llWrites = 0;
};
RyProfileFileCounts RyGetProfileFileCounts(const char* pszFile);

// The system profile: the settings file of the platform ("INTL"/"SLanguage" and the like);
// "" when none is set, and every read of it then gives its default.
const char* RyGetSystemProfileFile();
void RySetSystemProfileFile(const char* pszPath);
